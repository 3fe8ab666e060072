// Popup menus from their text form: numbering, separators, disabled items, submenus.
#include "runtime/ui/Popup.h"

#include <gtest/gtest.h>

namespace {

// The menu flattened to "n:text" for numbered items, "-" for separators, "~" before a
// disabled item and "name{...}" for submenus.
std::string shape(const std::vector<rt::PopupItem>& items)
{
    // Numbers are printed as the parser gave them and never counted here, so a wrong count in the
    // parser shows up in the string.
    std::string out;
    for (auto& it : items) {
        if (!out.empty()) out += " ";
        if (it.separator) {
            out += "-";
            continue;
        }
        // A submenu prints its name with no number, and its own disabled flag is not printed:
        // "~Dead{x|y}" shows the flag only through its children, "Dead{1:~x 2:~y}".
        if (it.submenu()) {
            out += it.text + "{" + shape(it.children) + "}";
            continue;
        }
        out += std::to_string(it.number) + ":" + (it.disabled ? "~" : "") + it.text;
    }
    return out;
}

struct ParseCase {
    const char* text;
    const char* shape;
    // Disabled items and items inside submenus count; separators and submenu names do not.
    int count;
};

class PopupParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PopupParse, NumbersItemsOnly)
{
    auto m = rt::PopupMenu::parse(GetParam().text);
    EXPECT_EQ(shape(m.items), GetParam().shape);
    EXPECT_EQ(m.count, GetParam().count);
}

// Numbering runs depth first through the submenus: in "a|Sub{x|-|~y}|b" x takes 2, y takes 3 and b
// goes on with 4. Empty pieces vanish without using a number, so "a||b|" has two items.
INSTANTIATE_TEST_SUITE_P(
    Texts, PopupParse,
    ::testing::Values(
        ParseCase{"Добавить|Изменить|Удалить|-|~Выбор",
                  "1:Добавить 2:Изменить 3:Удалить - 4:~Выбор", 4},
        ParseCase{"Добавить|~Изменить|~Удалить|-|~Выбор",
                  "1:Добавить 2:~Изменить 3:~Удалить - 4:~Выбор", 4},
        ParseCase{"a|Sub{x|-|~y}|b", "1:a Sub{2:x - 3:~y} 4:b", 4},
        ParseCase{"Outer{In{p|q}|r}|s", "Outer{In{1:p 2:q} 3:r} 4:s", 4},
        ParseCase{"-|a|-|-|b", "- 1:a - - 2:b", 2},
        ParseCase{"a||b|", "1:a 2:b", 2},
        ParseCase{"~Dead{x|y}|z", "Dead{1:~x 2:~y} 3:z", 3},
        ParseCase{"", "", 0}));

TEST(PopupMenu, FindsItemsByNumberAndText)
{
    auto m = rt::PopupMenu::parse("Добавить|Изменить|-|~Выбор|Ещё{Копия|Печать}");
    // The numbers are 1 and 2, then 3 for the disabled item, then 4 and 5 inside the submenu; 6 is
    // the first one past the end.
    ASSERT_NE(m.item(5), nullptr);
    EXPECT_EQ(m.item(5)->text, "Печать");
    EXPECT_EQ(m.item(0), nullptr);
    EXPECT_EQ(m.item(6), nullptr);
    EXPECT_EQ(m.find("Копия"), 4);
    EXPECT_EQ(m.find("Выбор"), 3);
    EXPECT_EQ(m.find("Ещё"), 0);  // a submenu's name is not an item
    EXPECT_EQ(m.find("-"), 0);
    EXPECT_TRUE(m.choosable(1));
    EXPECT_FALSE(m.choosable(3));  // disabled
    EXPECT_FALSE(m.choosable(0));
    EXPECT_FALSE(m.choosable(9));
}

}  // namespace
