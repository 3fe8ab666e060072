// Several stations over a real Firebird server: the test starts a server of its own, puts the
// project's database on it and points the session at "127.0.0.1/PORT:/path", or, on
// Firebird's own port 3050 when nothing holds it, at "localhost:/path". A second
// station (its own attachment on another thread) changes or holds a row; the integrity
// rule of this station then gives warning 38 (changed) or warning 34 (held, within the lock
// wait, no hang). The login reaches the client from ISC_USER and ISC_PASSWORD only.
#include "common/DbHelpers.h"
#include "common/RecordingFrontend.h"
#include "common/Station.h"
#include "support/FirebirdServer.h"
#include "support/TestDb.h"

#include "common/RI.h"
#include "runtime/db/Connection.h"
#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/records/SPRAV.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <future>

namespace {

using namespace std::chrono_literals;
using testsupport::FirebirdServer;
using testsupport::RecordingFrontend;
using testsupport::Station;
using testsupport::TestDb;

class ServerStations : public testing::Test {
protected:
    static void SetUpTestSuite() { startServer(0); }
    // The server (on `port`, 0 a free one) with the database; the session reaches it by host
    // and port, or for port 3050 by the host alone.
    static void startServer(int port)
    {
        server_ = FirebirdServer::start(port).release();
        if (!server_->ok()) return;  // SetUp tells why
        db_ = new TestDb(TestDb::fromProject(false));
        ASSERT_TRUE(db_->ok()) << db_->log();
        rt::Session::release();
        rt::Session::configure(port == 3050 ? "localhost:" + db_->path()
                                            : server_->connection(db_->path()));
    }
    static void TearDownTestSuite()
    {
        testsupport::releaseSession();
        delete server_;  // stops it first: the file is then removed with its folder
        server_ = nullptr;
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server_ && server_->ok()) << (server_ ? server_->log() : "");
        ASSERT_TRUE(db_ && db_->ok());
        rt::Table& t = rt::Table::of(db::SPRAV);
        ASSERT_TRUE(t.open()) << rt::Table::error().text << " " << rt::Table::error().driverText;
        t.retain();
    }
    void TearDown() override
    {
        rt::Table& t = rt::Table::of(db::SPRAV);
        if (t.release() == 0) t.close();
        EXPECT_FALSE(rt::Table::inTransaction());
    }

    // A committed SPRAV row, read into the buffer with a watch as a form reads it.
    std::string addWatchedRow()
    {
        const std::int32_t id = ++lastId_;
        TestDb::exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (?, 5, 'Ресурс')",
                     {rt::Value(id)});
        rt::Table& t = rt::Table::of(db::SPRAV);
        t.rec().clear();
        t.rec().set("SPR:ID_SPR", id);
        t.watch();
        EXPECT_TRUE(t.get(*db::SPRAV.key("PrimaryKey")));
        return std::to_string(id);
    }

    void loginIsChecked()
    {
        ui.forget();
        EXPECT_TRUE(rt::isServerConnection(rt::Session::connection()));
        EXPECT_EQ(TestDb::scalar("SELECT TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS "
                                 "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
                  "TCPv4");
        EXPECT_EQ(TestDb::scalar("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE"), "SYSDBA");

        // Another password is refused by the server: the login is really checked.
        const std::string good = std::getenv("ISC_PASSWORD");
        auto attempt = [] {
            return std::async(std::launch::async, [] {
                       const bool ok = rt::Session::current().exec("SELECT 1 FROM RDB$DATABASE");
                       rt::Session::release();
                       return ok;
                   }).get();
        };
        ::setenv("ISC_PASSWORD", "not-the-password", 1);
        const bool wrongAccepted = attempt();
        ::setenv("ISC_PASSWORD", good.c_str(), 1);
        EXPECT_FALSE(wrongAccepted);
        EXPECT_TRUE(attempt());
    }

    void changedRowGivesWarning38()
    {
        ui.forget();
        const std::string id = addWatchedRow();
        Station other;
        ASSERT_TRUE(other.change("UPDATE SPRAV SET S_NAME = 'Чужое' WHERE ID_SPR = " + id));

        rt::Table& t = rt::Table::of(db::SPRAV);
        t.rec().set("SPR:S_NAME", "Моё");
        EXPECT_EQ(RIUpdate_SPRAV(1), 2);
        auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Record Was Not Updated");
        EXPECT_EQ(t.rec().clip("SPR:S_NAME"), "Чужое") << "the buffer holds the stored row";

        // The next write, over what is stored now, goes through.
        t.rec().set("SPR:S_NAME", "Моё");
        EXPECT_EQ(RIUpdate_SPRAV(1), 0);
        EXPECT_EQ(TestDb::scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = " + id), "Моё");
    }

    void heldRowGivesWarning34()
    {
        ui.forget();
        const std::string id = addWatchedRow();
        Station other;
        ASSERT_TRUE(other.hold("UPDATE SPRAV SET S_NAME = 'Держу' WHERE ID_SPR = " + id));

        const auto started = std::chrono::steady_clock::now();
        auto done = std::async(std::launch::async, [&] {
            rt::Table& t = rt::Table::of(db::SPRAV);
            t.open();
            t.rec().clear();
            t.rec().set("SPR:ID_SPR", std::stoi(id));
            t.watch();
            int r = -2;
            if (t.get(*db::SPRAV.key("PrimaryKey"))) {
                t.rec().set("SPR:S_NAME", "Моё");
                r = RIUpdate_SPRAV(1);
            }
            t.close();
            rt::Session::release();
            return r;
        });
        ASSERT_EQ(done.wait_for(30s), std::future_status::ready) << "the rule hung on the held row";
        EXPECT_EQ(done.get(), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
        auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Transaction Framing Error");
        EXPECT_NE(boxes[0].text.find("attempting to frame the update transaction on SPRAV"),
                  std::string::npos)
            << boxes[0].text;

        ASSERT_TRUE(other.letGo());
        EXPECT_EQ(TestDb::scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = " + id), "Ресурс");
    }

    static FirebirdServer* server_;
    static TestDb* db_;
    static std::int32_t lastId_;
    RecordingFrontend ui;
};

FirebirdServer* ServerStations::server_ = nullptr;
TestDb* ServerStations::db_ = nullptr;
std::int32_t ServerStations::lastId_ = 70000;

TEST_F(ServerStations, TheSessionReachesTheServerWithTheLoginFromTheEnvironment)
{
    loginIsChecked();
}

TEST_F(ServerStations, ARowChangedByTheOtherStationGivesWarning38) { changedRowGivesWarning38(); }

TEST_F(ServerStations, ARowHeldByTheOtherStationGivesWarning34WithinTheWait)
{
    heldRowGivesWarning34();
}

// The host form, port 3050 by default: the server of the test's own is started there only
// when nothing holds the port (a service of the machine is never touched). One test for all
// cases, so that parallel runs of this program do not contend for the port.
class DefaultPortStations : public ServerStations {
protected:
    static void SetUpTestSuite()
    {
        if (FirebirdServer::portFree(kDefaultPort)) startServer(kDefaultPort);
    }
    void SetUp() override
    {
        if (!server_ || (!server_->ok() && !FirebirdServer::portFree(kDefaultPort)))
            GTEST_SKIP() << "port 3050 is taken on this machine: the host:/path form is not tried";
        ServerStations::SetUp();
    }
    static constexpr int kDefaultPort = 3050;
};

TEST_F(DefaultPortStations, TheHostFormReachesTheServerOnPort3050)
{
    EXPECT_EQ(rt::Session::connection(), "localhost:" + db_->path());
    // The attachment is served by this test's server, not by another listener.
    EXPECT_EQ(TestDb::scalar("SELECT MON$SERVER_PID FROM MON$ATTACHMENTS "
                             "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
              std::to_string(server_->pid()));
    loginIsChecked();
    changedRowGivesWarning38();
    heldRowGivesWarning34();
}

TEST(FirebirdServer, IsGoneOnceStoppedAndLeavesNothing)
{
    auto server = FirebirdServer::start();
    ASSERT_TRUE(server->ok()) << server->log();
    const pid_t pid = server->pid();
    const std::string folder = server->folder();
    ASSERT_EQ(::kill(pid, 0), 0);
    server.reset();
    EXPECT_NE(::kill(pid, 0), 0) << "the server still runs";
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
