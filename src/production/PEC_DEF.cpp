// PEC_DEF (see PEC_DEF.h). The type header is looked up by the type's own SPRAV row (kind 15,
// ID_SPR = the type); a type without its row prints no header.
#include "production/PEC_DEF.h"

#include "production/OperationKit.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Session.h"
#include "runtime/report/Report.h"
#include "shared/book/Request.h"
#include "shared/records/KTS.h"
#include "shared/records/MODUL.h"
#include "shared/records/OPER.h"
#include "shared/records/PARTIA.h"
#include "shared/records/PassThrough.h"
#include "shared/records/RELTP.h"
#include "shared/records/TEXPR.h"
#include "shared/records/TREBOV.h"
#include "shared/records/UMASS.h"
#include "shared/services/Messages.h"
#include "shared/services/Technology.h"
#include "shared/window/PrintPreview.h"
#include "shared/window/ReportProgress.h"

#include <optional>
#include <string>
#include <vector>

namespace production {

namespace {

constexpr const char* kHead = "HEAD";
constexpr const char* kTitle = "TITLE";
constexpr const char* kType = "TYPE";
constexpr const char* kDetail = "DETAIL";
constexpr int kTypeKind = 15;

// Columns of the statement: left edge and width (thousandths of an inch, landscape A4).
struct Col {
    int x, w;
};
// Each column starts 50 after the right edge of the one before: 0 + 3600 + 50 = 3650, 3650 + 600 +
// 50 = 4300. The last ends at 10700, the width the title and type lines use, so widening one
// column means moving those after it.
constexpr Col kDesignation{0, 3600}, kUnit{3650, 600}, kByProcess{4300, 900},
    kRequired{5250, 900}, kKitted{6200, 900}, kDeficit{7150, 900}, kIssued{8100, 900},
    kOnHand{9050, 900}, kNote{10000, 700};

// Builds a text control placed by its column and by a height within its band. The number is the
// handle by which setText later fills it, so it must be unique in the report.
rpt::Control text(int number, const char* band, Col c, int y, int h, std::string t,
                  rpt::Align a = rpt::Align::Left)
{
    rpt::Control ctl;
    ctl.number = number;
    ctl.kind = rpt::Kind::Text;
    ctl.band = band;
    ctl.at = {c.x, y, c.w, h};
    ctl.text = std::move(t);
    ctl.align = a;
    return ctl;
}

// The short name of the type's row, or nothing when there is none.
std::optional<std::string> typeHeader(std::int32_t type)
{
    const std::string sql = "SELECT S_NAME FROM SPRAV WHERE PRIZ_SPR = ? AND ID_SPR = ?";
    std::optional<std::string> name;
    rt::Session& s = rt::Session::current();
    if (!s.exec(sql, {rt::Value(kTypeKind), rt::Value(type)}, [&](rt::Row& r) {
            // A type row with a null name gives an empty string, which prints a blank header; a
            // missing row leaves the optional empty, and no header is printed.
            name = r.cols[0].isNull() ? std::string()
                                      : std::string(rt::utf8::clip(r.cols[0].toString()));
            return false;
        }))
        svc::reportSqlFailure(s.error(), sql);
    // When the statement fails before giving a row the name is still unset, so after the message
    // the statement goes on without that header.
    return name;
}

}  // namespace

}  // namespace production

void PEC_DEF()
{
    using namespace production;
    book::Procedure p{&db::FSTR,  &db::KTS,    &db::MODUL,  &db::OPER, &db::PARTIA,
                      &db::RELTP, &db::TEXPR,  &db::TREBOV, &db::UMASS};
    if (!p.ok()) return;
    // A copy taken once: the row count given to the progress window and the rows printed stay in
    // step even if the card reloads the kit meanwhile.
    const std::vector<KitRow> rows = Kit::shared().rows();
    if (rows.empty()) return;

    rpt::Report r;
    r.setPaper(rpt::Paper::A4, rpt::Orientation::Landscape);
    // The heights must hold the controls placed below: the second title line ends at 260 + 220 =
    // 480 of 500, the lower captions at 210 + 200 = 410 of 450.
    r.setBand(kTitle, 500);
    r.setBand(kHead, 450);
    r.setBand(kType, 250);
    r.setBand(kDetail, 420);
    // The column captions are registered as the header, which is why no print call for this band
    // appears below, unlike the title.
    r.setHeader(kHead);
    const auto q = [](double v) { return svc::shortestDecimal(v); };

    r.add(text(1, kTitle, {0, 10700}, 0, 250,
               "Обеспеченность ДСЕ на " +
                   rt::pic::format(static_cast<double>(rt::today()), "@d6."),
               rpt::Align::Centre));
    r.add(text(2, kTitle, {0, 10700}, 260, 220, "Паспорт " + Kit::shared().passport(),
               rpt::Align::Centre));
    // The caption controls take 10 to 21, clear of the title's 1 and 2, the type line's 100 and
    // the detail cells from 200.
    int n = 10;
    r.add(text(n++, kHead, kDesignation, 0, 420, "Обозначение/\r\nНаименование"));
    r.add(text(n++, kHead, kUnit, 0, 420, "Ед. изм."));
    // One caption spans the six quantity columns: it starts at 4300 and is 9050 + 900 - 4300 =
    // 5650 wide. The single captions sit under it at 210.
    r.add(text(n++, kHead, {kByProcess.x, kOnHand.x + kOnHand.w - kByProcess.x}, 0, 200,
               "Количество", rpt::Align::Centre));
    r.add(text(n++, kHead, kByProcess, 210, 200, "По ТП", rpt::Align::Centre));
    r.add(text(n++, kHead, kRequired, 210, 200, "Требуется", rpt::Align::Centre));
    r.add(text(n++, kHead, kKitted, 210, 200, "Обеспечено", rpt::Align::Centre));
    r.add(text(n++, kHead, kDeficit, 210, 200, "Дефицит", rpt::Align::Centre));
    r.add(text(n++, kHead, kIssued, 210, 200, "Отпущено", rpt::Align::Centre));
    r.add(text(n++, kHead, kOnHand, 210, 200, "На складе", rpt::Align::Centre));
    r.add(text(n++, kHead, kNote, 210, 200, "Примечание"));
    {
        rpt::Control page;
        page.number = n++;
        page.kind = rpt::Kind::PageNumber;
        page.band = kHead;
        page.at = {10450, 0, 250, 200};
        r.add(page);
        r.add(text(n++, kHead, {10000, 400}, 0, 200, "Лист"));
    }
    // Empty here; the loop writes the type's name into control 100 before each print of the band.
    r.add(text(100, kType, {0, 10700}, 0, 220, {}));
    // The detail cells are numbered 200 to 207 and filled by the same offsets in the loop, so a
    // cell added in the middle shifts both places.
    const int d = 200;
    // Twice the height of the other cells, because it takes two lines: the designation and, below
    // it, the name.
    r.add(text(d, kDetail, kDesignation, 0, 400, {}));
    r.add(text(d + 1, kDetail, kUnit, 0, 200, {}));
    r.add(text(d + 2, kDetail, kByProcess, 0, 200, {}, rpt::Align::Right));
    r.add(text(d + 3, kDetail, kRequired, 0, 200, {}, rpt::Align::Right));
    r.add(text(d + 4, kDetail, kKitted, 0, 200, {}, rpt::Align::Right));
    r.add(text(d + 5, kDetail, kDeficit, 0, 200, {}, rpt::Align::Right));
    r.add(text(d + 6, kDetail, kIssued, 0, 200, {}, rpt::Align::Right));
    r.add(text(d + 7, kDetail, kOnHand, 0, 200, {}, rpt::Align::Right));

    r.print(kTitle);
    // Types 5, 5, 9 give two lookups, at the first row and at the third. Since 0 is the starting
    // value, leading rows of type 0 print without a header.
    std::int32_t previous = 0;
    bool done = false;
    {
        // The inner block ends the progress object's life before the preview is opened.
        wnd::ReportProgress progress(static_cast<int>(rows.size()), kStatementProcedure);
        done = progress.run([&](int i) {
            // The step number counts from 1, the vector from 0.
            const KitRow& k = rows[static_cast<std::size_t>(i - 1)];
            if (k.tip != previous) {
                // Set before the lookup, so a type without a row is asked for once and not again
                // on each of its lines.
                previous = k.tip;
                if (const auto header = typeHeader(k.tip)) {
                    r.setText(100, *header);
                    r.print(kType);
                }
            }
            r.setText(d, k.obozn + "\r\n" + k.nam);
            r.setText(d + 1, k.ediz);
            r.setText(d + 2, q(k.koltp));
            // This column is what is still to be issued, not the process quantity beside it: 10 by
            // process with 4 issued prints 6.
            r.setText(d + 3, q(k.kolvo));
            r.setText(d + 4, q(k.obes));
            // Already text from readKit, so it is printed as it is and stays blank when there is
            // no deficit.
            r.setText(d + 5, k.mesto);
            r.setText(d + 6, q(k.otp));
            r.setText(d + 7, q(k.nalic));
            r.print(kDetail);
        });
    }
    // A run that did not complete is dropped here, so a partly filled statement is not previewed
    // or printed.
    if (!done) return;
    wnd::previewAndPrint(r.finish());
}
