// The CP1251 code page both ways: every byte round trips but the unassigned one, Cyrillic
// and the typographic signs map to their letters, what has no code becomes "?".
#include <gtest/gtest.h>

#include "runtime/os/Cp1251.h"

namespace os = rt::os;

namespace {

TEST(Cp1251, EveryAssignedByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    const std::string text = os::fromCp1251(all);
    EXPECT_EQ(os::toCp1251(text), all);
}

TEST(Cp1251, KnownTexts) {
    struct Case {
        std::string utf8, cp1251;
    } cases[] = {
        {"Привет, мир", "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"},
        {"АЯаяЁё", "\xC0\xDF\xE0\xFF\xA8\xB8"},
        {"№ 5 — «Велтар» €", "\xB9 5 \x97 \xAB\xC2\xE5\xEB\xF2\xE0\xF0\xBB \x88"},
        {"ЇїІіЎў", "\xAF\xBF\xB2\xB3\xA1\xA2"},
        {"plain ASCII ~", "plain ASCII ~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::toCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(os::fromCp1251(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, WhatDoesNotMapBecomesAQuestionMark) {
    EXPECT_EQ(os::fromCp1251("a\x98z"), "a?z");
    EXPECT_EQ(os::toCp1251("日本 Ω é"), "?? ? ?");
    EXPECT_EQ(os::toCp1251("x\xFFy\xD0"), "x?y?");          // invalid and cut-off UTF-8
    EXPECT_EQ(os::toCp1251("\xC0\xAF\xED\xA0\x80"), "?????");  // overlong, surrogate
    EXPECT_EQ(os::toCp1251("😀"), "?");
}

}  // namespace
