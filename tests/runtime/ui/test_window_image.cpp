// An image control in the window model: a picture file or a page of a page list, the page
// kept within the list, the fit and the zoom, as a front end reads them.
#include "runtime/report/Report.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

namespace {

rpt::Pages twoPages()
{
    rpt::Report r;
    r.setBand("D", 6000);
    r.add({.number = 1, .kind = rpt::Kind::Box, .band = "D", .at = {0, 0, 100, 6000}});
    r.print("D");
    r.print("D");
    return r.finish();
}

TEST(WindowImage, HoldsAFileOrAPageOfAPageList)
{
    rt::Window w("Рисунок", {0, 0, 200, 100});
    w.addImage("?Pic", {0, 0, 100, 60}, "~pics\\PLAN.JPG");
    EXPECT_EQ(w.control("?Pic")->fit, rt::ImageFit::Stretch);
    rpt::Pages pages = twoPages();
    ASSERT_EQ(pages->size(), 2u);

    struct Case { int asked, shown; };
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{0, 1}, Case{-3, 1}}) {
        w.setPage("?Pic", pages, c.asked);
        auto img = w.control("?Pic");
        EXPECT_EQ(img->page, c.shown) << c.asked;
        EXPECT_EQ(img->pages, pages);
        EXPECT_EQ(img->value, "");  // the file is let go
    }
    w.setPage("?Pic", std::make_shared<rpt::PageList>(), 3);
    EXPECT_EQ(w.control("?Pic")->page, 0);

    w.setImageFit("?Pic", rt::ImageFit::Real);
    w.setZoom("?Pic", 1.5);
    w.setPicture("?Pic", "sketch.pcx");
    auto img = w.control("?Pic");
    EXPECT_EQ(img->value, "sketch.pcx");
    EXPECT_EQ(img->pages, nullptr);
    EXPECT_EQ(img->page, 0);
    EXPECT_EQ(img->fit, rt::ImageFit::Real);
    EXPECT_DOUBLE_EQ(img->zoom, 1.5);
    w.setZoom("?Pic", 0);
    EXPECT_DOUBLE_EQ(w.control("?Pic")->zoom, 0.1);
    // A page's natural size in window units.
    EXPECT_EQ(pages->pages[0].naturalWidth(), 540);
    EXPECT_EQ(pages->pages[0].naturalHeight(), 764);
}

}  // namespace
