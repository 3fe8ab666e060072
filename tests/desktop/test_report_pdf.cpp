// Report pages drawn by the desktop's renderer: the sample report as a PDF read back with
// poppler's tools (pages, sizes, texts, and each line where the layout put it), the paper
// formats, a save that fails, and pictures of every kind the system keeps (JPG, PNG, PCX,
// WMF), missing or unreadable ones showing the placeholder.
#include "desktop/report/PageRenderer.h"
#include "desktop/report/Pictures.h"
#include "runtime/report/Fonts.h"
#include "runtime/report/Report.h"
#include "support/SampleReport.h"

#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A command's standard output.
std::string run(const std::string& cmd)
{
    std::string out;
    // An empty string comes back when the command cannot be started. The exit status is not looked
    // at, so callers judge by the printed text.
    FILE* f = ::popen(cmd.c_str(), "r");
    if (!f) return out;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), f)) out.append(buf.data(), n);
    ::pclose(f);
    return out;
}

class ReportPdf : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name keep parallel runs out of each other's folder; two tests count
        // the folder's entries, so it has to start empty.
        dir_ = fs::temp_directory_path() /
               ("rpt_pdf_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(ReportPdf, TheSampleReadsBackPageByPage)
{
    rpt::Pages pages = testsupport::sampleReport(90);
    ASSERT_GE(pages->size(), 3u);
    const std::string pdf = file("sample.pdf");
    std::string error;
    ASSERT_TRUE(desktop::savePdf(*pages, pdf, &error)) << error;
    std::string info = run("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(pages->size()) + "\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595 x 842 pts \\(A4\\)"))) << info;
    for (std::size_t p = 1; p <= pages->size(); ++p) {
        // The same number as first and last page limits the text to this page; heading, sheet
        // number and signature must stand on each one.
        std::string text = run("pdftotext -layout -f " + std::to_string(p) + " -l " + std::to_string(p) + " '" +
                               pdf + "' -");
        EXPECT_NE(text.find("Результат поиска по: 12-3456 Кронштейн"), std::string::npos) << "page " << p;
        EXPECT_TRUE(std::regex_search(text, std::regex("Лист\\s+" + std::to_string(p) + "\\b"))) << text;
        EXPECT_NE(text.find("Ведущий технолог"), std::string::npos);
    }
    std::string all = run("pdftotext -layout '" + pdf + "' -");
    for (int n : {1, 45, 90}) EXPECT_NE(all.find(testsupport::sampleProcess(n)), std::string::npos) << n;
    // The note's last line: nothing cut off.
    const std::vector<std::string> last = pages->lines(pages->size() - 1);
    EXPECT_NE(all.find(last.back()), std::string::npos) << last.back();
    EXPECT_TRUE(last.back().ends_with("12.")) << last.back();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
    // Drawn in the files the layout measured with.
    std::string fonts = run("pdffonts '" + pdf + "'");
    for (const char* f : {"LiberationSans-Bold", "LiberationSans", "LiberationSerif-Italic"})
        EXPECT_NE(fonts.find(f), std::string::npos) << f << "\n" << fonts;
}

// Every line of the page list stands in the PDF where the layout placed it: its first
// word starts at the line's left edge, and its last word ends within the measured width.
TEST_F(ReportPdf, LinesStandWhereTheLayoutPutThem)
{
    rpt::Pages pages = testsupport::sampleReport(10);
    const std::string pdf = file("lines.pdf");
    ASSERT_TRUE(desktop::savePdf(*pages, pdf));
    std::string html = run("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    struct Word { double x0, y0, x1, y1; std::string text; };
    std::vector<Word> words;
    std::regex re("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
    for (std::sregex_iterator it(html.begin(), html.end(), re), end; it != end; ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
    ASSERT_FALSE(words.empty());
    // Layout units are thousandths of an inch: a line at x 1000 stands at 72 points.
    const double pt = 72.0 / 1000.0;
    int checked = 0;
    for (const rpt::Item& it : pages->pages[0].items) {
        for (const rpt::Line& l : it.lines) {
            // A line without a space is taken whole, since find gives npos. Lines that begin with
            // a space are skipped, and so are words with &, which the tool writes as an entity and
            // which would not compare equal.
            std::string first = l.text.substr(0, l.text.find(' '));
            if (first.empty() || first.find('&') != std::string::npos) continue;
            // A line's y is its top, so the ascent leads to the baseline: y 1000 with an ascent of
            // 150 gives 1150 * 0.072 = 82.8 points.
            const double baseline = (l.y + rpt::metrics(it.font).ascent) * pt;
            const Word* w = nullptr;
            // A word may recur on the page, so the box must also start within a point of the
            // line's left edge and span the baseline, with 2 points of slack at its bottom.
            for (const Word& c : words)
                if (c.text == first && std::abs(c.x0 - l.x * pt) < 1.0 && c.y0 < baseline && c.y1 > baseline - 2) w = &c;
            ASSERT_NE(w, nullptr) << "no \"" << first << "\" at " << l.x * pt << ", " << baseline;
            // The line ends where the layout measured it.
            std::string last = l.text.substr(l.text.rfind(' ') + 1);
            // For a one-word line rfind gives npos, plus one is 0, and last equals first, so the
            // word found above is checked against its own line's width.
            for (const Word& c : words)
                if (c.text == last && std::abs(c.y0 - w->y0) < 0.5 && c.x0 >= w->x0) {
                    EXPECT_NEAR(c.x1, (l.x + l.width) * pt, 1.0) << l.text;
                }
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST_F(ReportPdf, TheFourFormatsKeepTheirPaper)
{
    // The size is part of a regular expression: the dots around A4 and A3 stand for the
    // parentheses pdfinfo prints. Landscape swaps the two sides.
    struct Case { rpt::Paper paper; rpt::Orientation o; const char* size; };
    for (Case c : {Case{rpt::Paper::A4, rpt::Orientation::Portrait, "595 x 842 pts .A4."},
                   Case{rpt::Paper::A4, rpt::Orientation::Landscape, "842 x 595 pts .A4."},
                   Case{rpt::Paper::A3, rpt::Orientation::Portrait, "842 x 1191 pts .A3."},
                   Case{rpt::Paper::A3, rpt::Orientation::Landscape, "1191 x 842 pts .A3."}}) {
        rpt::Report r;
        r.setPaper(c.paper, c.o);
        r.add({.number = 1, .kind = rpt::Kind::Text, .band = "D", .at = {0, 0, 3000, 200}, .text = "Формат"});
        r.print("D");
        const std::string pdf = file("format.pdf");
        ASSERT_TRUE(desktop::savePdf(*r.finish(), pdf));
        std::string info = run("pdfinfo '" + pdf + "'");
        EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page size:\\s+") + c.size))) << info;
        EXPECT_NE(run("pdftotext '" + pdf + "' -").find("Формат"), std::string::npos);
    }
}

TEST_F(ReportPdf, AFailedSaveNamesTheFileAndLeavesNothingPartial)
{
    rpt::Pages pages = testsupport::sampleReport(3);
    std::string error;
    const std::string missing = file("no/such/folder/out.pdf");
    EXPECT_FALSE(desktop::savePdf(*pages, missing, &error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(missing));

    // The old file stays as it was when the new one cannot take its place.
    const fs::path taken = dir_ / "taken.pdf";
    // A directory with something in it cannot be replaced by a file, which makes the save fail
    // although the folder around it is writable.
    fs::create_directories(taken / "inside");
    error.clear();
    EXPECT_FALSE(desktop::savePdf(*pages, taken.string(), &error));
    EXPECT_NE(error.find(taken.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(taken / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);  // no leftovers

    error.clear();
    EXPECT_FALSE(desktop::savePdf(rpt::PageList{}, file("empty.pdf"), &error));
    EXPECT_NE(error.find("empty.pdf"), std::string::npos);
    EXPECT_FALSE(fs::exists(file("empty.pdf")));

    // A good save over an old file replaces it whole.
    std::ofstream(file("old.pdf")) << "old";
    ASSERT_TRUE(desktop::savePdf(*pages, file("old.pdf")));
    EXPECT_EQ(run("head -c 5 '" + file("old.pdf") + "'"), "%PDF-");
}

// A printer takes the pages the renderer draws, each fitted to its paper; a range prints
// only its pages.
TEST_F(ReportPdf, PrintersTakeThePagesOrARange)
{
    rpt::Pages pages = testsupport::sampleReport(90);
    ASSERT_EQ(pages->size(), 3u);
    struct Case { int from, to; int count; const char* firstTitle; };
    // From and to of 0 mean all pages, and a range past the end is cut off: 3 to 9 prints page 3
    // alone. The titles step by 38 a page, 1001, 1039, 1077, which leaves 14 of the 90 for the
    // last.
    for (Case c : {Case{0, 0, 3, "ТП 12-1001"}, Case{2, 3, 2, "ТП 12-1039"}, Case{3, 9, 1, "ТП 12-1077"}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file("printed.pdf")));
        ASSERT_TRUE(desktop::printPages(printer, *pages, c.from, c.to));
        std::string info = run("pdfinfo '" + file("printed.pdf") + "'");
        EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(c.count) + "\n"))) << info;
        std::string text = run("pdftotext -f 1 -l 1 '" + file("printed.pdf") + "' -");
        EXPECT_NE(text.find(c.firstTitle), std::string::npos) << c.from;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file("none.pdf")));
    EXPECT_FALSE(desktop::printPages(printer, rpt::PageList{}));
}

// A 3 x 2 picture, red on top and blue below, as a 24-bit PCX.
std::string pcx()
{
    std::string h(128, '\0');
    h[0] = 10; h[1] = 5; h[2] = 1; h[3] = 8;
    h[8] = 2; h[10] = 1;            // xmax 2, ymax 1
    h[12] = 72; h[14] = 72;
    // Three pixels need 3 bytes in a plane, but PCX keeps the line length even, so plane() writes
    // 4 and the last is padding.
    h[65] = 3; h[66] = 4; h[68] = 1;  // 3 planes, 4 bytes a line, colour
    auto plane = [](unsigned char v) {
        std::string s;
        for (int i = 0; i < 4; ++i) {
            // Values from 0xC0 up would be read as a run count, so 255 is written as a run of one,
            // 0xC1 0xFF, while 0 goes out as it is.
            if (v >= 0xC0) s += static_cast<char>(0xC1);
            s += static_cast<char>(v);
        }
        return s;
    };
    // Planes follow in the order red, green, blue for each row: 255, 0, 0 makes the top row red,
    // then 0, 0, 255 the bottom one blue.
    return h + plane(255) + plane(0) + plane(0) + plane(0) + plane(0) + plane(255);
}

// A placeable WMF of two inches by one with a red filled rectangle.
std::string wmf()
{
    std::string body;
    auto u16 = [](std::string& s, unsigned v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>((v >> 8) & 0xFF); };
    auto u32 = [&](std::string& s, unsigned v) { u16(s, v & 0xFFFF); u16(s, v >> 16); };
    auto rec = [&](unsigned fn, std::vector<unsigned> params) {
        // Record sizes count 16-bit words: two for the size itself, one for the function, then the
        // parameters. The window extent with its 2 parameters has size 5.
        u32(body, 3 + static_cast<unsigned>(params.size()));
        u16(body, fn);
        for (unsigned p : params) u16(body, p);
    };
    rec(0x020B, {0, 0});                     // window origin
    // WMF stores parameters last to first, so height comes before width here and the rectangle
    // below reads bottom, right, top, left.
    rec(0x020C, {1440, 2880});                 // window extent
    rec(0x02FC, {0, 0x00FF, 0x0000, 0});     // a solid red brush
    rec(0x012D, {0});                        // selected
    rec(0x041B, {1300, 2700, 140, 180});          // rectangle
    rec(0x0000, {});
    std::string head;
    u16(head, 1); u16(head, 9); u16(head, 0x0300);
    // The file size is in words too, with 18 bytes for this header. The six records make 62 bytes,
    // so it is (18 + 62) / 2 = 40; the 7 below is the longest record, the brush or the rectangle.
    u32(head, static_cast<unsigned>((18 + body.size()) / 2));
    u16(head, 1); u32(head, 7); u16(head, 0);
    std::string ph;
    u32(ph, 0x9AC6CDD7u); u16(ph, 0); u16(ph, 0); u16(ph, 0); u16(ph, 2880); u16(ph, 1440); u16(ph, 1440); u32(ph, 0);
    unsigned sum = 0;
    // The checksum is the XOR of the ten 16-bit words before it, so the loop must run before it is
    // appended. The casts to unsigned char stop bytes such as 0xD7 from being sign-extended.
    for (std::size_t i = 0; i < ph.size(); i += 2)
        sum ^= static_cast<unsigned char>(ph[i]) | (static_cast<unsigned char>(ph[i + 1]) << 8);
    u16(ph, sum);
    return ph + head + body;
}

TEST_F(ReportPdf, PicturesOfEveryKindOrThePlaceholder)
{
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are written
        // out before the path is handed to a reader.
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    };
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::green);
    ASSERT_TRUE(png.save(QString::fromStdString(file("green.png"))));
    ASSERT_TRUE(png.save(QString::fromStdString(file("green.jpg")), "JPG"));
    for (const char* f : {"BMP", "TIFF", "ICO"})
        ASSERT_TRUE(png.save(QString::fromStdString(file(std::string("green.") + f)), f)) << f;
    // Qt writes no GIF: a one-pixel red one, byte by byte.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B};
    const QImage placeholder = desktop::placeholderPicture();
    ASSERT_FALSE(placeholder.isNull());
    ASSERT_GT(placeholder.width(), 100);  // our own picture from resources/, not a stand-in

    // A positive w gives the exact size; 0 means a picture whose size is not checked, as for the
    // WMF; -1 means the file cannot be read and the placeholder is expected.
    struct Case { std::string file; int w, h; QColor top; };
    const std::vector<Case> cases{
        {file("green.png"), 4, 4, Qt::green},
        {file("green.jpg"), 4, 4, Qt::green},
        {file("green.BMP"), 4, 4, Qt::green},
        {file("green.TIFF"), 4, 4, Qt::green},
        {file("green.ICO"), 4, 4, Qt::green},
        {write("red.gif", std::string(reinterpret_cast<const char*>(gif), sizeof gif)), 1, 1, Qt::red},
        {write("red.pcx", pcx()), 3, 2, Qt::red},
        {write("plan.wmf", wmf()), 0, 0, Qt::red},
        {file("missing.jpg"), -1, -1, {}},
        {write("broken.jpg", "not a picture at all"), -1, -1, {}},
    };
    for (const Case& c : cases) {
        QImage img = desktop::loadPicture(QString::fromStdString(c.file));
        ASSERT_FALSE(img.isNull()) << c.file;
        // For an unreadable file loadPicture falls back to the placeholder, while readPicture
        // reports the failure as a null image.
        if (c.w < 0) {
            EXPECT_EQ(img, placeholder) << c.file;
            EXPECT_TRUE(desktop::readPicture(QString::fromStdString(c.file)).isNull());
            continue;
        }
        EXPECT_NE(img.size(), placeholder.size()) << c.file;
        if (c.w > 0) {
            EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.file;
        }
        // Samples a quarter of the way down for pictures of known size: the PCX is 2 high, 2 / 4 =
        // 0, its red row. The WMF is sampled in the middle, inside its rectangle.
        QColor centre = img.pixelColor(img.width() / 2, img.height() / (c.w ? 4 : 2));
        EXPECT_LT(std::abs(centre.red() - c.top.red()) + std::abs(centre.green() - c.top.green()) +
                      std::abs(centre.blue() - c.top.blue()), 60)
            << c.file << " " << centre.name().toStdString();
    }

    // On a page the missing and the broken picture both draw the placeholder.
    rpt::Report r;
    int pcxAt = 0, missingAt = 0, brokenAt = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string& f = cases[k].file;
        if (f.ends_with("red.pcx")) pcxAt = static_cast<int>(k);
        if (f.ends_with("missing.jpg")) missingAt = static_cast<int>(k);
        if (f.ends_with("broken.jpg")) brokenAt = static_cast<int>(k);
        // Five pictures to a row, in cells of 1200 by 900 units. The missing file is k = 8, so it
        // goes to column 3, row 1, at (3600, 900).
        r.add({.number = static_cast<int>(k) + 1, .kind = rpt::Kind::Image, .band = "D",
               .at = {static_cast<int>(k % 5) * 1200, static_cast<int>(k / 5) * 900, 1000, 750}, .text = f});
    }
    r.print("D");
    rpt::Pages pages = r.finish();
    QImage page = desktop::pageImage(pages->pages[0], 827);  // 100 dpi: 1200 units are 120 pixels
    // Adds a 50 pixel page offset, the cell, half of the 100 pixel width and 18 pixels down, which
    // is in the upper half of the picture. For the PCX, k = 6, that is (220, 158), where red is
    // expected.
    auto at = [&](int k) { return page.pixelColor(50 + (k % 5) * 120 + 50, 50 + (k / 5) * 90 + 18); };
    EXPECT_EQ(at(missingAt), at(brokenAt));
    EXPECT_NE(at(missingAt), QColor(Qt::white));  // the placeholder, not nothing
    EXPECT_GT(at(pcxAt).red(), 200);
    EXPECT_LT(at(pcxAt).green(), 60);
}

}  // namespace
