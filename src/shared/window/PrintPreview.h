// The standard print preview: a report's pages one at a time in an image control, paged
// with the first/previous/next/last buttons (and PgUp, PgDn, Ctrl+Home, Ctrl+End), the
// page shown as "N из M", zoomed in steps, and the user's choice: "Печать" answers 1, the
// close button (or closing the window) answers 2. The answer is also left in GLOBALRESPONSE.
//
// @code
//   rpt::Pages pages = report.finish();
//   if (wnd::printPreview(pages) == 1) rt::frontend().print(pages);
//   // or at once: wnd::previewAndPrint(pages);
// @endcode
#pragma once

#include "runtime/report/Pages.h"

#include <string>
#include <string_view>
#include <vector>

namespace wnd {

inline constexpr std::string_view kPreviewTitle = "Предварительный просмотр";
// The zoom steps of the preview's page, from the smallest.
inline const std::vector<double> kPreviewZooms{0.5, 0.75, 1, 1.2, 1.5, 2, 3};

// The page counter's text: "2 из 5".
std::string pageOfPages(int page, int pages);

// Shows the pages and waits for the user's choice: 1 print, 2 close. Runs on the calling
// procedure thread, over its windows.
int printPreview(const rpt::Pages& pages, std::string_view title = kPreviewTitle);

// The preview, then, when the user chose to print, the pages to the front end's printer.
// Returns the preview's answer.
int previewAndPrint(const rpt::Pages& pages, std::string_view title = kPreviewTitle);

}  // namespace wnd
