// Parsing of the popup menus' text form and the look-up of items by number and by text.
#include "runtime/ui/Popup.h"

namespace rt {

namespace {

// Splits at '|' outside braces.
std::vector<std::string_view> split(std::string_view s)
{
    // The pieces are views into `s`, so the text must outlive them. "a|b{c|d}|e" gives "a",
    // "b{c|d}" and "e".
    std::vector<std::string_view> out;
    int depth = 0;
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '{') ++depth;
        else if (s[i] == '}' && depth > 0) --depth;
        else if (s[i] == '|' && depth == 0) {
            out.push_back(s.substr(from, i - from));
            from = i + 1;
        }
    }
    // The last piece has no '|' after it. Empty text therefore yields one empty piece, which
    // parseItems() skips.
    out.push_back(s.substr(from));
    return out;
}

// `number` is shared by reference with the recursive calls, so counting runs on through submenus:
// in "A|S{b|c}|D", A is 1, b 2, c 3 and D 4.
std::vector<PopupItem> parseItems(std::string_view text, int& number)
{
    std::vector<PopupItem> items;
    for (std::string_view part : split(text)) {
        if (part.empty()) continue;  // "a||b" and a trailing '|' add nothing
        PopupItem it;
        if (part == "-") {
            it.separator = true;
            items.push_back(std::move(it));
            continue;
        }
        // The marks are read in this order only: "~+x" is disabled and checked, while "+~x" is a
        // checked item with the text "~x".
        if (part.front() == '~') {
            it.disabled = true;
            part.remove_prefix(1);
        }
        if (!part.empty() && part.front() == '+') {
            it.checked = true;
            part.remove_prefix(1);
        }
        auto brace = part.find('{');
        if (brace != std::string_view::npos) {
            std::string_view inner = part.substr(brace + 1);
            // The closing brace is optional at the end, so "S{a|b" parses like "S{a|b}".
            if (!inner.empty() && inner.back() == '}') inner.remove_suffix(1);
            it.text = std::string(part.substr(0, brace));
            it.children = parseItems(inner, number);
            if (it.disabled)
                for (auto& c : it.children) c.disabled = true;
            // A submenu with items is stored without a number. Empty braces fall through, so "S{}"
            // becomes an ordinary numbered item "S".
            if (!it.children.empty()) {
                items.push_back(std::move(it));
                continue;
            }
        } else {
            it.text = std::string(part);
        }
        it.number = ++number;
        items.push_back(std::move(it));
    }
    return items;
}

const PopupItem* byNumber(const std::vector<PopupItem>& items, int n)
{
    for (auto& it : items) {
        // Separators and submenu names carry 0, so without the second test item(0) would return
        // one of them.
        if (it.number == n && n != 0) return &it;
        if (auto* c = byNumber(it.children, n)) return c;
    }
    return nullptr;
}

int byText(const std::vector<PopupItem>& items, std::string_view text)
{
    for (auto& it : items) {
        // A submenu's name has no number and cannot match, but its items are still searched.
        if (it.number != 0 && it.text == text) return it.number;
        if (int n = byText(it.children, text)) return n;
    }
    return 0;
}

}  // namespace

PopupMenu PopupMenu::parse(std::string_view text)
{
    PopupMenu m;
    // The running number starts at the menu's count of 0 and is left there as the total of
    // numbered items.
    m.items = parseItems(text, m.count);
    return m;
}

const PopupItem* PopupMenu::item(int number) const { return byNumber(items, number); }

int PopupMenu::find(std::string_view text) const { return byText(items, text); }

bool PopupMenu::choosable(int number) const
{
    // A dismissed popup's 0 and numbers beyond the count find no item and so give false.
    auto* it = item(number);
    return it && !it->disabled;
}

}  // namespace rt
