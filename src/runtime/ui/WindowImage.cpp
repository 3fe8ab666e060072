// Image controls of a window: a picture file or a page of a report's page list, and how
// it is fitted and zoomed. The front ends draw what these leave in the control.
#include "runtime/ui/Window.h"

#include <algorithm>

namespace rt {

void Window::setPicture(std::string_view use, std::string file)
{
    update(use, [&](Control& c) {
        c.value = std::move(file);
        c.pages.reset();
        c.page = 0;
    });
}

void Window::setPage(std::string_view use, rpt::Pages pages, int page)
{
    update(use, [&](Control& c) {
        const int count = pages ? static_cast<int>(pages->size()) : 0;
        c.page = count == 0 ? 0 : std::clamp(page, 1, count);
        c.pages = std::move(pages);
        c.value.clear();
    });
}

void Window::setImageFit(std::string_view use, ImageFit fit)
{
    update(use, [&](Control& c) { c.fit = fit; });
}

void Window::setZoom(std::string_view use, double zoom)
{
    update(use, [&](Control& c) { c.zoom = std::max(zoom, 0.1); });
}

}  // namespace rt
