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

class ProcRun {
public:
    ProcRun(void (*procedure)(), int request, int mode = 0, std::function<void()> prepare = {})
        : state_(std::make_shared<State>())
    {
        auto state = state_;
        thread_ = rt::start([state, procedure, request, mode, prepare] {
            if (prepare) prepare();
            glo::GLOBALREQUEST = request;
            glo::PRIZ = mode;
            procedure();
            Result r;
            r.ended = true;
            r.response = glo::GLOBALRESPONSE;
            r.vcr = glo::VCRREQUEST;
            r.kts = rt::Table::of(db::KTS).rec().values();
            rt::Session::release();
            std::lock_guard lock(state->m);
            state->out = std::move(r);
        });
    }
    // A window the test left open is closed first.
    ~ProcRun()
    {
        if (rt::threadRunning(thread_)) rt::postClose(thread_);
        rt::waitThreadEnd(thread_, 10s);
    }
    ProcRun(const ProcRun&) = delete;
    ProcRun& operator=(const ProcRun&) = delete;

    bool wait(std::chrono::milliseconds timeout = 10s) { return rt::waitThreadEnd(thread_, timeout); }
    Result result()
    {
        std::lock_guard lock(state_->m);
        return state_->out;
    }

private:
    struct State {
        std::mutex m;
        Result out;
    };
    std::shared_ptr<State> state_;
    int thread_ = 0;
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
    // Waits until the window's procedure is back in its accept loop (or the window closed):
    // after an answered popup or message box the driver may return before the procedure
    // has woken up.
    void calm(const rt::headless::Win& w)
    {
        ASSERT_TRUE(ui().waitUntil([&] { return !w.isOpen() || w.model()->idle(); }));
    }
};

}  // namespace objtest
