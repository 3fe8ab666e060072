// UTF-8 helpers: counting and cutting at character boundaries, also in damaged text, and the
// case fold used for names in settings files.
#include <gtest/gtest.h>

#include "runtime/core/Utf8.h"

namespace {

using namespace rt::utf8;

TEST(Utf8, CountsAndCutsCharacters) {
    EXPECT_EQ(length("abc"), 3u);
    EXPECT_EQ(length("Склад"), 5u);
    EXPECT_EQ(length("a€𝄞"), 3u);
    EXPECT_EQ(left("Склад", 3), "Скл");
    EXPECT_EQ(left("a€𝄞b", 3), "a€𝄞");
    EXPECT_EQ(left("ab", 5), "ab");
    EXPECT_EQ(fit("Ёж", 4), "Ёж  ");
    EXPECT_EQ(fit("Ёжик", 2), "Ёж");
}

TEST(Utf8, DamagedBytesCountAsOneCharacterEach) {
    const std::string broken = std::string("a\xD0") + "b\xE2\x82";  // cut sequences
    EXPECT_EQ(length(broken), 5u);
    EXPECT_EQ(left(broken, 2), std::string("a\xD0"));
    EXPECT_EQ(left(broken, 10), broken);
}

// Code points both ways, with the cut bytes of a damaged text kept as characters of their own.
TEST(Utf8, DecodesAndEncodesCharacters) {
    struct Case {
        std::string text;
        std::u32string chars;
        std::size_t bytesOfTwo;
        bool whole;  // encoding the characters gives the text back
    } cases[] = {
        {"ab", U"ab", 2, true},
        {"Жук", U"Жук", 4, true},
        {"€𝄞x", U"€𝄞x", 7, true},
        {std::string("\xD0") + "b", U"\u00D0b", 2, false},         // a lead byte without its follower
        {std::string("a\xE2\x82"), U"a\u00E2\u0082", 2, false},  // a sequence cut at the end
        {"", U"", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode(c.text), c.chars);
        EXPECT_EQ(decode(c.text).size(), length(c.text));
        EXPECT_EQ(prefixBytes(c.text, 2), c.bytesOfTwo);
        if (c.whole) {
            EXPECT_EQ(encode(c.chars), c.text);
        }
    }
}

TEST(Utf8, FoldsLatinAndCyrillicCase) {
    EXPECT_EQ(fold("TARIF_New"), "tarif_new");
    EXPECT_EQ(fold("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), "абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_TRUE(equalNoCase("Ключ", "КЛЮЧ"));
    EXPECT_FALSE(equalNoCase("Ключ", "Ключи"));
    EXPECT_EQ(fold("1.€"), "1.€");
}

TEST(Utf8, ClipAndTrimBlanks) {
    EXPECT_EQ(clip("  a b  "), "  a b");
    EXPECT_EQ(trim("  a b  "), "a b");
    EXPECT_EQ(trim("   "), "");
}

}  // namespace
