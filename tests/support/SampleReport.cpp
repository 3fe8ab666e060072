// The sample where-used statement.
#include "support/SampleReport.h"

namespace testsupport {

using rpt::Kind;

// Row 1 gives "ТП 12-1001".
std::string sampleProcess(int n) { return "ТП 12-" + std::to_string(1000 + n); }

// Control numbers carry the link to sampleReport: the fields of the ROW band are 20 to 24, and
// sampleReport fills them by number before each print. All numbers here stay below 1000, out of
// the range it removes at the end.
void designSample(rpt::Report& r)
{
    r.setPaper(rpt::Paper::A4, rpt::Orientation::Portrait);
    r.setFont({"Arial", 10});
    r.setHeader("HEAD");
    r.setBand("HEAD", 700);
    r.setBand("ROW", 260);
    r.add({.number = 1, .kind = Kind::Text, .band = "HEAD", .at = {0, 0, 5600, 250}, .text = kSampleTitle,
           .font = rpt::Font{"Arial", 12, true}});
    r.add({.number = 2, .kind = Kind::Text, .band = "HEAD", .at = {6300, 0, 600, 250}, .text = "Лист",
           .align = rpt::Align::Right});
    r.add({.number = 3, .kind = Kind::PageNumber, .band = "HEAD", .at = {6950, 0, 300, 250}});
    const char* titles[] = {"Техпроцесс", "Произв. участок", "Ведущий технолог", "Опер.", "Кол-во"};
    const int xs[] = {0, 1800, 3800, 5800, 6600}, ws[] = {1800, 2000, 2000, 800, 650};
    for (int i = 0; i < 5; ++i)
        r.add({.number = 10 + i, .kind = Kind::Text, .band = "HEAD", .at = {xs[i], 350, ws[i], 300},
               .text = titles[i], .align = rpt::Align::Centre, .frame = true});
    // Fields sit 30 inside their column on both sides: the second runs from 1830 to 3770 in a
    // column from 1800 to 3800. Only the last one, the quantity, has a picture and is set to the
    // right.
    for (int i = 0; i < 5; ++i)
        r.add({.number = 20 + i, .kind = Kind::Field, .band = "ROW", .at = {xs[i] + 30, 20, ws[i] - 60, 200},
               .picture = i == 4 ? "@n8.2" : "", .align = i == 4 ? rpt::Align::Right : rpt::Align::Left});
    r.add({.number = 30, .kind = Kind::Line, .band = "ROW", .at = {0, 250, 7250, 0}, .colour = 0x808080});
}

rpt::Pages sampleReport(int rows)
{
    rpt::Report r;
    designSample(r);
    // With `rows` of 0 or less no process row is printed, only the note.
    for (int n = 1; n <= rows; ++n) {
        r.setText(20, sampleProcess(n));
        r.setText(21, n % 3 ? "Цех 12, участок сборки" : "Цех 7");
        // Even rows set an empty text explicitly, so the name of the odd row before is not left in
        // the field.
        r.setText(22, n % 2 ? "Иванов И.И." : "");
        r.setText(23, std::to_string(5 * n));
        // to_string writes six decimals, "1.500000" for row 1; the field's picture is "@n8.2".
        r.setText(24, std::to_string(n * 1.5));
        r.print("ROW");
    }
    // Controls made while printing, numbered from 1001 and destroyed after their band.
    std::string note = "Примечание.";
    // Twelve numbered sentences make the text far longer than the 900 high control it starts in,
    // which is why that control is set to grow.
    for (int i = 1; i <= 12; ++i)
        note += " Отдельные позиции комплектации выдаются по требованию мастера участка, пункт " +
                std::to_string(i) + ".";
    r.add({.number = 1001, .kind = Kind::Text, .band = "NOTE", .at = {0, 100, 5000, 900}, .text = note,
           .font = rpt::Font{"Times New Roman", 12, false, true}, .colour = 0x000080, .grow = true});
    r.add({.number = 1002, .kind = Kind::Image, .band = "NOTE", .at = {5300, 100, 1900, 1400}, .text = "~NOPICT.JPG"});
    r.add({.number = 1003, .kind = Kind::Box, .band = "NOTE", .at = {5250, 50, 2000, 1500}});
    r.print("NOTE");
    // Runs only after NOTE is printed, as the band needs its controls until then. The range covers
    // 1001 to 1003 and spares the designed controls, 1 to 30.
    r.remove(1000, 2000);
    return r.finish();
}

}  // namespace testsupport
