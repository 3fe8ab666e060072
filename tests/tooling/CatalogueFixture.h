// Playing the catalogue: the book fixture's demo database and driver, OSNASTKA run with a
// mode in PRIZ and a request, and the demo's stock database made beside it when a test asks.
#pragma once

#include "refbooks/BookFixture.h"
#include "support/ProcRun.h"
#include "support/TestDb.h"

#include "shared/Globals.h"
#include "shared/records/VOBOR.h"
#include "tooling/OSNASTKA.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tooltest {

using namespace std::chrono_literals;

class Catalogue : public booktest::BookTest {
protected:
    // OSNASTKA on its own thread with PRIZ `priz` and GLOBALREQUEST `request`.
    std::unique_ptr<testsupport::ProcRun> start(int priz, int request = 0)
    {
        return std::make_unique<testsupport::ProcRun>(OSNASTKA, request, db::VOBOR, priz);
    }
    // The stock database of db/stock in the working folder, as `name`.
    void makeStock(const std::string& name = "stock.fdb")
    {
        const std::string src = std::getenv("MIRTA_SOURCE_DIR") ? std::getenv("MIRTA_SOURCE_DIR") : "";
        const std::string cmd = src + "/db/mkdb " + (work_ / name).string() + " " + src + "/db/stock";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static constexpr const char* kTooling = "Справочник оснащения";
    static constexpr const char* kMaterials = "Справочник вспомогательных материалов";
};

}  // namespace tooltest
