// Playing a reference book as a user: a fresh demo database per test, the headless driver,
// and a book procedure started on a thread of its own with a request and a prepared SPRAV
// buffer; what it answers (GLOBALRESPONSE and the buffer) is kept when its thread ends.
#pragma once

#include "support/ProcRun.h"
#include "support/TestDb.h"

#include "runtime/db/Value.h"
#include "runtime/ui/Headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace booktest {

using namespace std::chrono_literals;

// What a book left when its thread ended.
struct Outcome {
    bool ended = false;
    int response = -1;
    int vcr = -1;
    std::vector<rt::Value> sprav;  // the thread's SPRAV buffer
    std::int64_t id() const;       // its ID_SPR (0 when null)
    std::string name() const;      // its S_NAME
    std::int64_t unit() const;     // its KOD_SPR
};

// A book on its own thread (testsupport::ProcRun keeping SPRAV): `prepare` runs there first
// (to fill the SPRAV buffer).
class BookRun : public testsupport::ProcRun {
public:
    BookRun(void (*procedure)(), int request, std::function<void()> prepare = {});
    Outcome outcome();
};

class BookTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first column of the first row, as text ("<none>" without a row).
    std::string scalar(const std::string& sql, const std::vector<rt::Value>& params = {});
    bool exec(const std::string& sql, const std::vector<rt::Value>& params = {});
    // The list's first column, page by page as shown.
    static std::vector<std::string> names(const rt::headless::Win& w, int column = 1);

    std::unique_ptr<testsupport::TestDb> db_;
    std::unique_ptr<rt::headless::Driver> ui_;
    std::filesystem::path home_, work_;
};

}  // namespace booktest
