// The standard print preview window over a report's page list.
#include "shared/window/PrintPreview.h"

#include "runtime/ui/Frontend.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/window/Resizer.h"

#include <algorithm>
#include <cmath>

namespace wnd {

std::string pageOfPages(int page, int pages) { return std::to_string(page) + " из " + std::to_string(pages); }

namespace {

constexpr int kBar = 20;  // the button row above the page

// The zoom step after (up) or before (down) z; z itself when there is none that way. A
// zoom between the steps goes to the nearest step that way.
double stepZoom(double z, bool up)
{
    // Both searches need kPreviewZooms in ascending order: the first larger step is the nearest
    // one up, and the first smaller from the back the nearest one down. The 1e-9 keeps a zoom that
    // differs from a step by rounding alone from finding that same step again.
    if (up) {
        for (double s : kPreviewZooms)
            if (s > z + 1e-9) return s;
    } else {
        for (auto it = kPreviewZooms.rbegin(); it != kPreviewZooms.rend(); ++it)
            if (*it < z - 1e-9) return *it;
    }
    return z;
}

// Rounds instead of cutting: 0.29 * 100 is slightly below 29 in a double and would show as 28%.
std::string zoomText(double z) { return std::to_string(static_cast<int>(std::lround(z * 100))) + "%"; }

}  // namespace

int printPreview(const rpt::Pages& pages, std::string_view title)
{
    const int count = pages ? static_cast<int>(pages->size()) : 0;
    // Pages count from 1; 0 means there is none, for a null list as well as an empty one.
    int page = count ? 1 : 0;
    double zoom = 1;

    rt::Window w(std::string(title), {0, 0, 440, 330}, "~PREVIEW");
    w.addButton("?First", {2, 2, 16, 14}, "", "first");
    w.setTip("?First", "Первая страница");
    w.addButton("?Prior", {19, 2, 16, 14}, "", "prior");
    w.setTip("?Prior", "Предыдущая страница");
    w.addPrompt("?Pages", {38, 5, 44, 10}, pageOfPages(page, count));
    w.addButton("?Next", {84, 2, 16, 14}, "", "next");
    w.setTip("?Next", "Следующая страница");
    w.addButton("?Last", {101, 2, 16, 14}, "", "last");
    w.setTip("?Last", "Последняя страница");
    w.addButton("?ZoomOut", {124, 2, 16, 14}, "-");
    w.setTip("?ZoomOut", "Уменьшение размера изображения");
    w.addButton("?Zoom1", {141, 2, 28, 14}, "1:1");
    w.setTip("?Zoom1", "Без масштабирования");
    w.addButton("?ZoomIn", {170, 2, 16, 14}, "+");
    w.setTip("?ZoomIn", "Увеличение размера изображения");
    w.addPrompt("?ZoomText", {190, 5, 30, 10}, zoomText(zoom));
    w.addButton("?Print", {300, 2, 66, 14}, "Печать", "print");
    w.addButton("?Close", {370, 2, 66, 14}, "Закрыть", "exit");
    w.addImage("?Page", {2, kBar, 436, 330 - kBar - 2});
    w.setImageFit("?Page", rt::ImageFit::Real);
    w.alert(rt::keys::PgUp);
    w.alert(rt::keys::PgDn);
    w.alert(rt::keys::CtrlHome);
    w.alert(rt::keys::CtrlEnd);

    // Brings the window in line with `page` and `zoom`; whatever changes either must call it. With
    // no pages, 0 of 0, the four paging buttons and Print are off.
    auto show = [&] {
        if (count) w.setPage("?Page", pages, page);
        w.setZoom("?Page", zoom);
        w.setCaption("?Pages", pageOfPages(page, count));
        w.setCaption("?ZoomText", zoomText(zoom));
        w.enable("?First", page > 1);
        w.enable("?Prior", page > 1);
        w.enable("?Next", page < count);
        w.enable("?Last", page < count);
        // stepZoom() gives back its argument unchanged at the end of the steps, so the exact
        // comparison is enough.
        w.enable("?ZoomOut", stepZoom(zoom, false) != zoom);
        w.enable("?ZoomIn", stepZoom(zoom, true) != zoom);
        w.enable("?Zoom1", zoom != 1);
        w.enable("?Print", count > 0);
        // A button that pages or zooms no further gives the focus up to the close button.
        if (std::string f = w.focus(); !f.empty() && !w.enabled(f)) w.select("?Close");
    };
    // The alert keys are not switched off at the ends, so the limits are kept here: PgDn on page 5
    // of 5 asks for 6, gets 5 and redraws nothing. Without pages the lower bound must be 0, since
    // std::clamp needs it not above the upper.
    auto go = [&](int to) {
        to = std::clamp(to, count ? 1 : 0, count);
        if (to != page) {
            page = to;
            show();
        }
    };
    auto fitToWindow = [&] {
        rt::Rect at = w.position();
        auto c = w.control("?Page");
        // The same margins as at creation: a 440 by 330 window gives 436 by 308. The floor of 20
        // keeps the size positive in a very small window.
        const int width = std::max(20, at.w - 4), height = std::max(20, at.h - kBar - 2);
        if (c && (c->at.w != width || c->at.h != height))
            w.update("?Page", [&](rt::Control& c) {
                c.at.w = width;
                c.at.h = height;
            });
    };

    // Stays 2 however the window is closed, unless Print sets 1.
    int answer = 2;
    // Sets captions and button states before the window opens.
    show();
    Resizer resizer(w);
    w.open();
    w.select("?Close");
    while (auto e = w.accept()) {
        switch (e.kind) {
        case rt::EventKind::Accepted:
            if (e.control == "?First") go(1);
            else if (e.control == "?Prior") go(page - 1);
            else if (e.control == "?Next") go(page + 1);
            else if (e.control == "?Last") go(count);
            else if (e.control == "?ZoomIn" || e.control == "?ZoomOut" || e.control == "?Zoom1") {
                zoom = e.control == "?Zoom1" ? 1 : stepZoom(zoom, e.control == "?ZoomIn");
                // Calls show() directly, since go() does nothing while the page stays the same.
                show();
            } else if (e.control == "?Print" && count > 0) {
                // Only notes the choice: the printing is left to the caller, and the loop ends
                // when accept() has no more events.
                answer = 1;
                w.close();
            } else if (e.control == "?Close") {
                w.close();
            }
            break;
        case rt::EventKind::AlertKey:
            if (e.key == rt::keys::PgUp) go(page - 1);
            else if (e.key == rt::keys::PgDn) go(page + 1);
            else if (e.key == rt::keys::CtrlHome) go(1);
            else if (e.key == rt::keys::CtrlEnd) go(count);
            break;
        case rt::EventKind::Resize:
            fitToWindow();
            break;
        default:
            break;
        }
    }
    glo::GLOBALRESPONSE = answer;
    return answer;
}

int previewAndPrint(const rpt::Pages& pages, std::string_view title)
{
    int answer = printPreview(pages, title);
    // Runs after the preview has returned. Answer 1 needs at least one page, so `pages` is not
    // null here.
    if (answer == 1) rt::frontend().print(pages);
    // Stored again after print(), so the caller finds the preview's answer there whatever printing
    // left in it.
    glo::GLOBALRESPONSE = answer;
    return answer;
}

}  // namespace wnd
