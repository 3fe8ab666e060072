// Popup menus from their text form: items between '|', "-" a separator, a leading '~' a
// disabled item, a leading '+' a checked one (after the '~' when both), "Name{a|b}" a submenu. Items are numbered from 1 in reading order,
// counting items only: separators and submenu names have no number; disabled items keep
// theirs. "Добавить|Изменить|-|~Выбор|Ещё{a|b}" numbers Добавить 1, Изменить 2, Выбор 3,
// a 4, b 5. The answer to a popup is the chosen item's number, 0 when dismissed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct PopupItem {
    std::string text;   // without the '~'
    int number = 0;     // 0 for separators and submenu names
    bool separator = false;
    bool disabled = false;
    bool checked = false;
    std::vector<PopupItem> children;  // a submenu's items
    bool submenu() const { return !children.empty(); }
};

struct PopupMenu {
    std::vector<PopupItem> items;
    int count = 0;  // numbered items, disabled ones included

    static PopupMenu parse(std::string_view text);
    // The item with this number, nullptr when there is none.
    const PopupItem* item(int number) const;
    // The number of the first item with this text (submenus searched too), 0 when none.
    int find(std::string_view text) const;
    // Whether `number` may be chosen: it exists and is not disabled.
    bool choosable(int number) const;
};

}  // namespace rt
