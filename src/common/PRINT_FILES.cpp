// PRINT_FILES: the sheet by the node's ESKIZ format code, one band holding every element
// in TIPF order (pictures under texts under lines), then the standard preview and printer.
#include "common/PRINT_FILES.h"

#include "runtime/report/Report.h"
#include "shared/Globals.h"
#include "shared/book/SideRead.h"
#include "shared/window/PrintPreview.h"

#include <string>

namespace sketch {

// Turns the stored elements of one sketch into numbered controls of a single report band, prints
// that band and passes the finished pages to the preview. Each row's coordinates go through
// placeOf, and a text's size code through pointsOf. One counter numbers all the controls, starting
// at kFirstControl, and its final value bounds the controls that are removed once the band is
// printed.
Place placeOf(int x, int y, int w, int h)
{
    // Integer arithmetic keeps the factors exact: 16.5 = 165/10, 16.5×0.932 = 15378/1000.
    const auto cut = [](long long num, long long den) { return static_cast<int>(num / den); };
    // The left offset of 300 enters as 3000 before the division, so the sum is cut only once: x =
    // 10 gives (1650 + 3000) / 10 = 465. A width of 100 gives 1537800 / 1000 = 1537.
    return {cut(x * 165LL + 3000, 10), cut(y * 165LL, 10), cut(w * 15378LL, 1000),
            cut(h * 165LL, 10)};
}

// Any other character, including the 0 passed for an empty EXT, gives 10 points, the same as '2'.
double pointsOf(char code)
{
    switch (code) {
    case '1': return 8;
    case '2': return 10;
    case '3': return 12;
    case '4': return 14;
    case '5': return 16;
    case '6': return 18;
    case '7': return 22;
    case '8': return 26;
    case '9': return 36;
    default: return 10;
    }
}

}  // namespace sketch

namespace {

constexpr const char* kBand = "SKETCH";
constexpr int kFirstControl = 1000;

std::string cutRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A style is off for '0', for a blank and for an EXT too short to reach the position, which
// happens because trailing blanks are cut beforehand.
bool styleOn(const std::string& ext, std::size_t at)
{
    return ext.size() > at && ext[at] >= '1' && ext[at] <= '9';
}

}  // namespace

void PRINT_FILES(std::int32_t node)
{
    rpt::Report r;
    r.setFont({"Times New Roman", 10});
    r.setBand(kBand, 0);
    r.setMargins(0, 0, 0, 0);  // the stored places already hold the left margin

    const rt::Value format =
        book::sideValue("SELECT FILES FROM ESKIZ WHERE ID_RTP = ?", {rt::Value(node)});
    // A null format becomes an empty code and so falls through to A4 portrait.
    const std::string code = format.isNull() ? std::string() : cutRight(format.toString());
    if (code == "1") r.setPaper(rpt::Paper::A4, rpt::Orientation::Landscape);
    else if (code == "2") r.setPaper(rpt::Paper::A3, rpt::Orientation::Landscape);
    else r.setPaper(rpt::Paper::A4, rpt::Orientation::Portrait);  // 0, 3, -3 and the rest

    const std::string folder = cutRight(glo::PATH_GRAF.get());
    int number = kFirstControl;
    book::sideRead(
        "SELECT ID_FLE, EXT, XPOSF, YPOSF, XSIZEF, YSIZEF, TIPF, TXTF FROM FILEESK "
        "WHERE TABL = 2 AND ID_TABL = ? ORDER BY TIPF, ID_FLE",
        {rt::Value(node)}, [&](rt::Row& row) {
            const auto& c = row.cols;
            const std::int64_t kind = c[6].toInt();
            // A row of any other kind is passed over before it takes a control number.
            if (kind < 1 || kind > 3) return true;
            const std::string ext = cutRight(c[1].toString());
            const sketch::Place p = sketch::placeOf(static_cast<int>(c[2].toInt()),
                                                    static_cast<int>(c[3].toInt()),
                                                    static_cast<int>(c[4].toInt()),
                                                    static_cast<int>(c[5].toInt()));
            rpt::Control ctl;
            ctl.number = number++;
            ctl.band = kBand;
            ctl.at = {p.left, p.top, p.width, p.height};
            if (kind == 1) {
                ctl.kind = rpt::Kind::Image;
                // Nothing is put between folder and id, so PATH_GRAF must end with its own
                // separator; id 57 with EXT "bmp" gives the folder followed by "57.bmp".
                ctl.text = folder + std::to_string(c[0].toInt()) + "." + ext;
            } else if (kind == 2) {
                ctl.kind = rpt::Kind::Text;
                ctl.text = cutRight(c[7].toString());
                ctl.font = rpt::Font{"Times New Roman", sketch::pointsOf(ext.empty() ? 0 : ext[0]),
                                     styleOn(ext, 1), styleOn(ext, 2)};
            } else {
                ctl.kind = rpt::Kind::Line;
            }
            r.add(ctl);
            // The fourth character asks for a frame and counts only when it is '1', unlike the
            // style digits. EXT "3101" gives 12 points, the first style on, the second off, and a
            // box at the text's own place under the next number.
            if (kind == 2 && ext.size() > 3 && ext[3] == '1') {
                rpt::Control box;
                box.number = number++;
                box.kind = rpt::Kind::Box;
                box.band = kBand;
                box.at = ctl.at;
                r.add(box);
            }
            return true;
        });
    r.print(kBand);
    // Here number is one past the last control given out, boxes included; it still equals
    // kFirstControl when the sketch had no elements.
    r.remove(kFirstControl, number);
    const rpt::Pages pages = r.finish();
    wnd::previewAndPrint(pages);
}
