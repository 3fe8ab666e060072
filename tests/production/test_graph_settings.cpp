// The chart settings RAS_FACT reads at entry from .\RAS_FACT.INI, section "GRAPH".
#include "production/RAS_FACT.h"
#include "runtime/core/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(GraphSettings, ZoomAtLeastEightAndEdtNeverZero)
{
    struct Case {
        const char* zoom;  // nullptr: key missing
        const char* edt;
        int wantZoom, wantEdt;
    };
    // One test walks the table: the cases share the file.
    for (const Case& c : {Case{nullptr, nullptr, 8, 1}, Case{"12", "3", 12, 3},
                          Case{"7", "0", 8, 1}, Case{"8", "1", 8, 1}, Case{"-4", "2", 8, 2}}) {
        std::remove("RAS_FACT.INI");
        if (c.zoom) {
            ASSERT_TRUE(rt::putIni(".\\RAS_FACT.INI", "GRAPH", "ZOOM", c.zoom));
        }
        if (c.edt) {
            ASSERT_TRUE(rt::putIni(".\\RAS_FACT.INI", "GRAPH", "EDT", c.edt));
        }
        const production::GraphSettings g = production::readGraphSettings();
        EXPECT_EQ(g.zoom, c.wantZoom) << (c.zoom ? c.zoom : "missing");
        EXPECT_EQ(g.edt, c.wantEdt) << (c.edt ? c.edt : "missing");
    }
    std::remove("RAS_FACT.INI");
}

}  // namespace
