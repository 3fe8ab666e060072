// Text pictures and what all pictures share: spelling of a picture, unknown pictures, the
// characters an entry takes, and plain decimal writing of numbers.
#include <gtest/gtest.h>

#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"

namespace {

using rt::pic::format;
using rt::pic::Kind;
using rt::pic::Picture;
using rt::pic::tryDeformat;

TEST(TextPictures, CutAndPadByCharactersNotBytes) {
    EXPECT_EQ(format("abc", "@s5"), "abc  ");
    EXPECT_EQ(format("abcdef", "s5"), "abcde");
    // Five letters but ten bytes; cutting by bytes could split a letter.
    EXPECT_EQ(format("Обозначение", "S5"), "Обозн");
    EXPECT_EQ(format("Ед", "s4"), "Ед  ");
    EXPECT_EQ(rt::utf8::length(format(std::string(300, 'x'), "@s240")), 240u);
    EXPECT_EQ(format("", "s2"), "  ");
    // A number shown through a text picture: plain decimal, then cut and padded.
    EXPECT_EQ(format(12.5, "S15"), "12.5           ");
    // A whole number is shown without a decimal point.
    EXPECT_EQ(format(3.0, "s5"), "3    ");
}

// Showing cuts a long text silently, but typing must not lose characters, so a sixth one is
// refused.
TEST(TextPictures, TypedTextLongerThanThePictureIsRefused) {
    EXPECT_EQ(tryDeformat("abcde", "s5"), rt::pic::Parsed{std::string("abcde")});
    EXPECT_EQ(tryDeformat("абвгд", "s5"), rt::pic::Parsed{std::string("абвгд")});
    // Trailing blanks may be the padding of a shown value, so they are dropped on reading.
    EXPECT_EQ(tryDeformat("abc  ", "s5"), rt::pic::Parsed{std::string("abc")});
    EXPECT_FALSE(tryDeformat("abcdef", "s5"));
    EXPECT_FALSE(rt::pic::accepts("s2", "abc"));
    EXPECT_TRUE(rt::pic::accepts("s2", "ab"));
    // Shown text reads back to the text itself.
    for (const char* t : {"", "a", "Склад", "x y z"})
        EXPECT_EQ(rt::pic::deformatText(format(t, "s30"), "s30"), t);
}

TEST(Pictures, SpellingsOfOnePictureAgree) {
    // Compares what two spellings mean; the text field is cleared on both sides so that it cannot
    // make them differ.
    auto same = [](const char* a, const char* b) {
        Picture x = Picture::parse(a), y = Picture::parse(b);
        x.text = y.text = "";
        return x == y;
    };
    EXPECT_TRUE(same("D6.", "@d6."));
    EXPECT_TRUE(same("@D6.", "  d6. "));
    EXPECT_TRUE(same("n2B", "@n2b"));
    EXPECT_TRUE(same("S15", "@s15"));
    // The leading zero is part of the meaning, not a matter of spelling.
    EXPECT_FALSE(same("D6.", "D06."));
    EXPECT_EQ(Picture::parse("D6.").kind, Kind::Date);
    EXPECT_EQ(Picture::parse("T1").kind, Kind::Time);
    EXPECT_EQ(Picture::parse("n-14").kind, Kind::Number);
    EXPECT_EQ(Picture::parse("s130").kind, Kind::Text);
}

TEST(Pictures, UnknownPicturesShowPlainValues) {
    // A picture that cannot be understood must not hide data: the value is shown unpadded and
    // uncut, and any entry is accepted.
    for (const char* bad : {"", "@", "@X5", "@s", "@s0", "@D99", "@D6.Q", "@n", "@n5.5", "@T3",
                            "@n(10"}) {
        EXPECT_EQ(Picture::parse(bad).kind, Kind::Invalid) << bad;
        EXPECT_EQ(format(12.5, bad), "12.5") << bad;
        EXPECT_EQ(format("text", bad), "text") << bad;
        EXPECT_TRUE(rt::pic::accepts(bad, "anything")) << bad;
    }
}

TEST(Pictures, TextGivenToANumericPictureIsReadAsANumber) {
    EXPECT_EQ(format("1234.5", "@n10.2"), "  1,234.50");
    // Here the picture only describes the output, so a decimal comma is read although n_6.2 shows
    // a point; tryDeformat refuses a comma under such a picture.
    EXPECT_EQ(format(" 12,5 ", "n_6.2"), " 12.50");
    // Text that is no number counts as 0.
    EXPECT_EQ(format("abc", "n2"), " 0");
    // A date picture takes the text as a day number: 82247 is 5 March 2026.
    EXPECT_EQ(format("82247", "D06."), "05.03.2026");
}

TEST(Pictures, EntriesRefuseCharactersTheirPictureCannotShow) {
    // What is allowed follows from what the picture can show: n-14 groups with commas but has no
    // places, so it takes ',' and not '.', and n_10.3 is the reverse. Letters from the text
    // between tildes are allowed too.
    const struct {
        const char* pic;
        char32_t ch;
        bool ok;
    } cases[] = {
        {"n-14", U'5', true},  {"n-14", U'-', true},  {"n-14", U',', true},
        {"n-14", U'a', false}, {"n-14", U'.', false}, {"n2", U'.', false},
        {"n_10.3", U'.', true}, {"n_10.3", U',', false}, {"N_15`6B", U',', true},
        {"@n(10.2)", U'(', true}, {"n2", U'(', false}, {"@n*8", U'*', true},
        {"d6.", U'.', true},   {"d6.", U'1', true},   {"d6.", U'x', false},
        {"D05", U'/', true},   {"T1", U':', true},    {"T1", U'a', false},
        {"s30", U'ж', true},   {"s30", U'!', true},   {"s30", U'\t', false},
        {"s30", U'\n', false}, {"@n10~ р.~", U'р', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::pic::acceptsChar(c.pic, c.ch), c.ok) << c.pic << " U+" << std::hex
                                                           << static_cast<unsigned>(c.ch);
    // Every character here is allowed, but there is no such day: acceptsChar judges one character
    // alone, accepts the whole entry.
    EXPECT_FALSE(rt::pic::accepts("d6.", "31.02.2026"));
    EXPECT_TRUE(rt::pic::accepts("d6.", "28.02.2026"));
    EXPECT_FALSE(rt::pic::accepts("n2", "123"));
}

TEST(Pictures, PlainNumbers) {
    // At most 15 significant digits are written, which hides binary noise: 0.1 + 0.2 is stored as
    // 0.30000000000000004 and gives 0.3. Small and large values appear without an exponent, and
    // -0.0 loses its sign.
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"}, {3, "3"}, {-0.001, "-0.001"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"},
        {1e15, "1000000000000000"}, {123456.789, "123456.789"}, {1.0 / 3, "0.333333333333333"},
        {0, "0"}, {-42, "-42"}, {2.5e-7, "0.00000025"},
    };
    for (const auto& [v, text] : cases) EXPECT_EQ(rt::pic::plainNumber(v), text) << v;
    EXPECT_EQ(rt::pic::deformatNumber("1,234.5", "@n10.2"), 1234.5);
    // Unreadable text gives 0, the same as a typed 0; tryDeformat is the call that tells them
    // apart.
    EXPECT_EQ(rt::pic::deformatNumber("bad", "@n10.2"), 0);
    // A date read as text comes back as its day number, not as the typed date.
    EXPECT_EQ(rt::pic::deformatText("05.03.2026", "D6."), "82247");
}

}  // namespace
