// Playing the objects book: the book fixture's database and driver, MASTEROK.INI removed
// before each test, and OBJECT (or U_OBJECT) run on a thread of its own with the request,
// the mode in PRIZ and a prepared KTS buffer; its answer and KTS buffer kept at its end.
#pragma once

#include "refbooks/BookFixture.h"

#include "refbooks/OBJECT.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"
#include "shared/records/KTS.h"

#include <filesystem>
#include <mutex>
#include <string>

#include <unistd.h>

namespace objtest {

using namespace std::chrono_literals;

struct Result {
    bool ended = false;
    int response = -1;
    int vcr = -1;
    std::vector<rt::Value> kts;
    std::int64_t id() const { return kts.empty() ? 0 : kts[0].toInt(); }
};

// OBJECT or U_OBJECT on its own thread (testsupport::ProcRun keeping KTS, the mode in PRIZ).
class ProcRun : public testsupport::ProcRun {
public:
    ProcRun(void (*procedure)(), int request, int mode = 0, std::function<void()> prepare = {})
        : testsupport::ProcRun(procedure, request, db::KTS, mode, std::move(prepare))
    {
    }
    Result result()
    {
        auto e = end();
        return {e.ended, e.response, e.vcr, std::move(e.buffer)};
    }
};

inline constexpr const char* kTitle = " Справочник конструкторско-технологических объектов";

class ObjectTest : public booktest::BookTest {
protected:
    // Each test works in a folder of its own: the settings files (MASTEROK.INI, MIRTA.INI)
    // of tests run side by side must not meet.
    void SetUp() override
    {
        home_ = std::filesystem::current_path();
        work_ = std::filesystem::temp_directory_path() /
                ("object-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial()));
        std::filesystem::create_directories(work_);
        std::filesystem::current_path(work_);
        booktest::BookTest::SetUp();
    }
    void TearDown() override
    {
        booktest::BookTest::TearDown();
        std::filesystem::current_path(home_);
        std::error_code ignored;
        std::filesystem::remove_all(work_, ignored);
    }
    static int& serial()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path home_, work_;
    int count(const std::string& sql, const std::vector<rt::Value>& params = {})
    {
        return std::stoi(scalar(sql, params));
    }
    // Counts the updates of KTS rows from here on.
    void countUpdates()
    {
        ASSERT_TRUE(db_->run("CREATE TABLE UPD_LOG (ID INTEGER);\n"
                             "SET TERM ^ ;\n"
                             "CREATE TRIGGER KTS_UPD_LOG FOR KTS AFTER UPDATE AS BEGIN "
                             "INSERT INTO UPD_LOG VALUES (NEW.ID_KTS); END^\n"
                             "SET TERM ; ^\n"))
            << db_->log();
    }
    int updates() { return count("SELECT COUNT(*) FROM UPD_LOG"); }
    rt::headless::Driver& ui() { return *ui_; }
};

}  // namespace objtest
