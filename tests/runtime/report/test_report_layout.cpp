// Reports laid out into placed items: bands that fit, bands that start a page under the
// repeated header, texts and images taller than a page, growing and cut texts, page numbers,
// the paper formats, controls made and removed by number range, and pictures found or not.
#include "runtime/report/Fonts.h"
#include "runtime/report/Report.h"
#include "runtime/report/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using rpt::Kind;

// A report with a header band "HEAD" (a title and the page number) and a detail band "DET".
rpt::Report headed()
{
    rpt::Report r;
    r.setFont({"Arial", 10});
    r.setHeader("HEAD");
    r.setBand("HEAD", 400);
    r.add({.number = 1, .kind = Kind::Text, .band = "HEAD", .at = {0, 0, 5000, 200}, .text = "Шапка отчёта"});
    r.add({.number = 2, .kind = Kind::PageNumber, .band = "HEAD", .at = {6000, 0, 1000, 200},
           .align = rpt::Align::Right});
    return r;
}

// The items of a page that came from texts, as their first lines.
std::vector<std::string> firstLines(const rpt::Page& p)
{
    std::vector<std::string> out;
    for (auto& it : p.items)
        if (it.kind == rpt::ItemKind::Text && !it.lines.empty()) out.push_back(it.lines.front().text);
    return out;
}

TEST(ReportLayout, BandsFollowEachOtherAndStartAPageWhenTheyDoNotFit)
{
    rpt::Report r = headed();
    r.add({.number = 10, .kind = Kind::Field, .band = "DET", .at = {0, 0, 3000, 200}, .picture = "@n6"});
    r.setBand("DET", 1000);
    // A4 portrait, half-inch margins: 11693 - 1000 = 10693 for bands, 400 of them the header.
    const int perPage = (11693 - 1000 - 400) / 1000;  // 10 bands a page
    for (int i = 1; i <= 25; ++i) {
        r.setText(10, std::to_string(i));
        r.print("DET");
    }
    rpt::Pages pages = r.finish();
    ASSERT_EQ(pages->size(), 3u);
    int row = 1;
    for (std::size_t p = 0; p < pages->size(); ++p) {
        auto texts = firstLines(pages->pages[p]);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Шапка отчёта") << "page " << p + 1;   // the header on every page
        EXPECT_EQ(texts[1], std::to_string(p + 1));                   // with its page number
        std::vector<const rpt::Item*> fields;
        for (auto& it : pages->pages[p].items)
            if (it.box.y >= 900 && it.kind == rpt::ItemKind::Text) fields.push_back(&it);
        EXPECT_EQ(static_cast<int>(fields.size()), p < 2 ? perPage : 25 - 2 * perPage);
        for (std::size_t k = 0; k < fields.size(); ++k, ++row) {
            std::string shown = fields[k]->lines.front().text;
            EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), std::to_string(row));
            EXPECT_EQ(fields[k]->box.y, 900 + static_cast<int>(k) * 1000);  // one under the other
        }
    }
    EXPECT_EQ(row, 26);
}

TEST(ReportLayout, FieldsShowTheirPicture)
{
    rpt::Report r;
    struct Case { const char* value; const char* picture; const char* shown; };
    int n = 1;
    std::vector<Case> cases{{"1234.5", "@n10.2", "1,234.50"}, {"75000", "@d06.", "02.05.2006"},
                            {"Сталь 45", "@s30", "Сталь 45"}, {"12", "", "12"}};
    for (auto& c : cases)
        r.add({.number = n++, .kind = Kind::Field, .band = "D", .at = {0, n * 300, 3000, 200},
               .text = c.value, .picture = c.picture, .align = rpt::Align::Right});
    r.print("D");
    rpt::Pages p = r.finish();
    ASSERT_EQ(p->size(), 1u);
    auto& items = p->pages[0].items;
    ASSERT_EQ(items.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_EQ(items[i].lines.size(), 1u);
        std::string shown = items[i].lines[0].text;
        shown.erase(0, shown.find_first_not_of(' '));
        EXPECT_EQ(shown, cases[i].shown);
        // Right-aligned: the line ends at the box's right edge.
        EXPECT_EQ(items[i].lines[0].x + items[i].lines[0].width, items[i].box.x + items[i].box.w);
    }
}

TEST(ReportLayout, TextsGrowToTheirLinesOrAreCutAtTheirBox)
{
    const std::string text = "Первая строка текста\r\nвторая строка\r\nтретья строка\r\nчетвёртая";
    rpt::Report r;
    const int lh = rpt::metrics(r.font()).height;
    r.add({.number = 1, .kind = Kind::Text, .band = "G", .at = {0, 0, 4000, 100}, .text = text, .grow = true});
    r.add({.number = 2, .kind = Kind::Text, .band = "C", .at = {0, 0, 4000, 2 * lh + 10}, .text = text});
    r.print("G");
    r.print("C");
    rpt::Pages p = r.finish();
    auto& items = p->pages[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].lines.size(), 4u);
    EXPECT_EQ(items[0].box.h, 4 * lh);
    EXPECT_FALSE(items[0].clip);
    EXPECT_EQ(items[1].lines.size(), 2u);
    EXPECT_EQ(items[1].box.h, 2 * lh + 10);
    EXPECT_TRUE(items[1].clip);
    EXPECT_EQ(items[1].box.y, items[0].box.y + 4 * lh);  // the grown band pushed the next one
    for (std::size_t i = 0; i < items[0].lines.size(); ++i)
        EXPECT_EQ(items[0].lines[i].y, items[0].box.y + static_cast<int>(i) * lh);
}

TEST(ReportLayout, ATextWithoutASizeTakesItsNaturalSize)
{
    rpt::Report r;
    const rpt::Font big{"Times New Roman", 14, true};
    r.add({.number = 1, .kind = Kind::Text, .band = "D", .at = {300, 200, 0, 0}, .text = "12345\r\nВС",
           .font = big, .colour = 0x000080});
    r.print("D");
    rpt::Pages p = r.finish();
    const rpt::Item& it = p->pages[0].items.at(0);
    EXPECT_EQ(it.box.w, rpt::advance(big, "12345"));
    EXPECT_EQ(it.box.h, 2 * rpt::metrics(big).height);
    EXPECT_EQ(it.lines.size(), 2u);
    EXPECT_EQ(it.colour, 0x000080u);
}

TEST(ReportLayout, ATextTallerThanAPageRunsOnWithNothingCutOff)
{
    rpt::Report r = headed();
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "Строка " + std::to_string(i) + "\r\n";
    r.add({.number = 1001, .kind = Kind::Text, .band = "DET2", .at = {200, 100, 6000, 15000},
           .text = text, .grow = true});
    r.print("DET2");
    r.add({.number = 1002, .kind = Kind::Text, .band = "DET1", .at = {200, 100, 6000, 200}, .text = "После"});
    r.print("DET1");
    rpt::Pages p = r.finish();
    ASSERT_GE(p->size(), 3u);
    std::vector<std::string> body;
    for (std::size_t k = 0; k < p->size(); ++k) {
        auto lines = p->lines(k);
        EXPECT_EQ(lines.at(0), "Шапка отчёта");
        EXPECT_EQ(lines.at(1), std::to_string(k + 1));
        body.insert(body.end(), lines.begin() + 2, lines.end());
        for (auto& it : p->pages[k].items)
            for (auto& l : it.lines) {
                EXPECT_GE(l.y, 500);
                EXPECT_LE(l.y + rpt::metrics(it.font).height, 11693 - 500) << l.text;
            }
    }
    ASSERT_EQ(body.size(), 151u);
    for (int i = 1; i <= 150; ++i) EXPECT_EQ(body[i - 1], "Строка " + std::to_string(i));
    EXPECT_EQ(body.back(), "После");
}

TEST(ReportLayout, MarginsThatLeaveNoRoomStillEndInFewPages)
{
    rpt::Report r;
    r.setPageSize(3000, 3000);
    r.setMargins(0, 1600, 0, 1600);
    std::string text;
    for (int i = 0; i < 40; ++i) text += "строка\r\n";
    r.add({.number = 1, .kind = Kind::Text, .band = "D", .at = {0, 0, 2000, 100}, .text = text, .grow = true});
    r.print("D");
    rpt::Pages p = r.finish();
    std::size_t lines = 0;
    for (std::size_t k = 0; k < p->size(); ++k) lines += p->lines(k).size();
    EXPECT_EQ(lines, 40u);
    EXPECT_LE(p->size(), 40u);
}

TEST(ReportLayout, AnImageTallerThanAPageShrinksToIt)
{
    rpt::Report r;
    r.setPaper(rpt::Paper::A4, rpt::Orientation::Landscape);
    r.add({.number = 1, .kind = Kind::Image, .band = "D", .at = {0, 0, 6000, 12000}, .text = "~NOPICT.JPG"});
    r.print("D");
    rpt::Pages p = r.finish();
    ASSERT_EQ(p->size(), 1u);
    const rpt::Item& img = p->pages[0].items.at(0);
    const int room = 8268 - 1000;
    EXPECT_EQ(img.box.h, room);
    EXPECT_EQ(img.box.w, 6000 * room / 12000);
}

TEST(ReportLayout, PaperFormatsAndNaturalSize)
{
    struct Case { rpt::Paper paper; rpt::Orientation o; int w, h; };
    for (Case c : {Case{rpt::Paper::A4, rpt::Orientation::Portrait, 8268, 11693},
                   Case{rpt::Paper::A4, rpt::Orientation::Landscape, 11693, 8268},
                   Case{rpt::Paper::A3, rpt::Orientation::Portrait, 11693, 16535},
                   Case{rpt::Paper::A3, rpt::Orientation::Landscape, 16535, 11693}}) {
        rpt::Report r;
        r.setPaper(c.paper, c.o);
        r.print("EMPTY");  // a band with no controls still makes its page
        rpt::Pages p = r.finish();
        ASSERT_EQ(p->size(), 1u);
        EXPECT_EQ(p->pages[0].width, c.w);
        EXPECT_EQ(p->pages[0].height, c.h);
        EXPECT_TRUE(p->pages[0].items.empty());
        EXPECT_EQ(p->pages[0].naturalWidth(), static_cast<int>(c.w / 15.3));
        EXPECT_EQ(p->pages[0].naturalHeight(), static_cast<int>(c.h / 15.3));
    }
    rpt::Report r;
    r.setPageSize(5000, 3000);
    r.print("X");
    EXPECT_EQ(r.finish()->pages[0].width, 5000);
}

TEST(ReportLayout, FifteenHundredControlsMadeAndRemovedByRange)
{
    rpt::Report r;
    r.add({.number = 1, .kind = Kind::Text, .band = "D", .at = {0, 0, 2000, 200}, .text = "Своя"});
    for (int n = 1001; n <= 2500; ++n)
        r.add({.number = n, .kind = Kind::Line, .band = "D", .at = {n - 1000, 300, 0, 100}});
    EXPECT_EQ(r.controlCount(), 1501u);
    r.hide(1001, 1500);
    r.print("D");
    r.remove(1000, 2000);
    EXPECT_EQ(r.controlCount(), 501u);
    EXPECT_NE(r.control(1), nullptr);
    EXPECT_EQ(r.control(1500), nullptr);
    EXPECT_NE(r.control(2001), nullptr);
    r.remove(2001, 2500);
    r.print("D");
    rpt::Pages p = r.finish();
    ASSERT_EQ(p->size(), 1u);
    // The first band: the text and lines 1501..2500; the second: the text alone.
    EXPECT_EQ(p->pages[0].items.size(), 1u + 1000u + 1u);
    EXPECT_EQ(r.controlCount(), 1u);
}

TEST(ReportLayout, PicturesAreFoundByWholeNameOrShowThePlaceholder)
{
    namespace fs = std::filesystem;
    const fs::path home = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("rpt_pics_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Pics");
    fs::current_path(dir);
    std::ofstream(dir / "Pics" / "Plan.jpg") << "x";
    rpt::Report r;
    struct Case { const char* name; std::string file; };
    const std::string placeholder = rpt::noPictureFile();
    ASSERT_FALSE(placeholder.empty());
    std::vector<Case> cases{{"pics\\PLAN.JPG", "Pics/Plan.jpg"}, {"Pics/Plan.jpg", "Pics/Plan.jpg"},
                            {"pics\\NONE.JPG", ""}, {"~nopict.jpg", placeholder}, {"", ""}};
    int n = 1;
    for (auto& c : cases)
        r.add({.number = n++, .kind = Kind::Image, .band = "D", .at = {0, 0, 100, 100}, .text = c.name});
    r.print("D");
    rpt::Pages p = r.finish();
    fs::current_path(home);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string& got = p->pages[0].items.at(i).file;
        if (cases[i].file.empty() || cases[i].file == placeholder) {
            EXPECT_EQ(got, placeholder) << cases[i].name;
        } else {
            EXPECT_TRUE(got.ends_with(cases[i].file)) << cases[i].name << " -> " << got;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
