// The font layer: one table of faces, measured advances, lines broken at blanks and CR LF.
#include "runtime/report/Fonts.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportFonts, FacesMapOntoOneTable)
{
    struct Case { const char* face; const char* family; };
    for (Case c : {Case{"Times New Roman", "Liberation Serif"}, Case{"Arial", "Liberation Sans"},
                   Case{"MS Sans Serif", "DejaVu Sans"}, Case{"Verdana", "DejaVu Sans"},
                   Case{"Courier New", "Liberation Sans"}, Case{"times new roman", "Liberation Serif"}}) {
        EXPECT_EQ(rpt::familyFor(c.face), c.family) << c.face;
        rpt::FontFile f = rpt::fontFile({c.face, 10});
        EXPECT_EQ(f.family, c.family) << c.face << " found " << f.path;
        EXPECT_FALSE(f.path.empty());
    }
    rpt::FontFile bi = rpt::fontFile({"Times New Roman", 12, true, true});
    EXPECT_TRUE(bi.bold && bi.italic) << bi.path;
}

TEST(ReportFonts, AdvancesScaleWithSizeAndDifferByFace)
{
    rpt::Font ten{"Arial", 10}, twenty{"Arial", 20};
    int a = rpt::advance(ten, "Обозначение детали");
    EXPECT_GT(a, 0);
    EXPECT_NEAR(rpt::advance(twenty, "Обозначение детали"), 2 * a, 2);
    EXPECT_NE(rpt::advance({"Times New Roman", 10}, "Обозначение детали"), a);
    EXPECT_GT(rpt::advance({"Arial", 10, true}, "Обозначение детали"), a);
    rpt::Metrics m = rpt::metrics(ten);
    EXPECT_GT(m.height, 139);  // a 10-point line is taller than the 10 points themselves
    EXPECT_LT(m.height, 200);
}

TEST(ReportFonts, WrapsAtBlanksAndLineBreaks)
{
    rpt::Font f{"Arial", 10};
    const int w = rpt::advance(f, "один два");
    struct Case { const char* text; std::vector<std::string> lines; };
    for (const Case& c : std::vector<Case>{
             {"один два три четыре", {"один два", "три", "четыре"}},
             {"один\r\nдва", {"один", "два"}},
             {"один\nдва\rтри", {"один", "два", "три"}},
             {"один\r\n\r\nдва\r\n", {"один", "", "два"}},
             {"", {}},
             {"один   два", {"один", "два"}},
         }) {
        EXPECT_EQ(rpt::wrap(f, c.text, w), c.lines) << c.text;
    }
    // A word wider than the line is broken between its characters, nothing lost.
    auto lines = rpt::wrap(f, "ОченьДлинноеСловоБезПробелов", w);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (auto& l : lines) {
        EXPECT_LE(rpt::advance(f, l), w) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "ОченьДлинноеСловоБезПробелов");
}

}  // namespace
