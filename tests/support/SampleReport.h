// A small sample report for the tests and the benchmark: a where-used statement with a page
// header (title, framed column titles, page number), one process band per row, a long note
// that runs over a page and the placeholder picture. Each page holds the header again.
#pragma once

#include "runtime/report/Report.h"

namespace testsupport {

// The report with `rows` process rows, designed and not yet printed.
void designSample(rpt::Report& r);
// Prints `rows` rows and the closing note, and hands out the pages.
rpt::Pages sampleReport(int rows = 40);

// The title the sample's header starts with, and the text of process row n.
inline constexpr const char* kSampleTitle = " Результат поиска по: 12-3456 Кронштейн";
std::string sampleProcess(int n);

}  // namespace testsupport
