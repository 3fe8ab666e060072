// A Firebird server of the test's own, so that several stations meet over a real server:
// the installed engine run from a private root folder (its own firebird.conf, port and
// security database, with links to the installed plugins, intl, lib and messages), on a
// free port of 127.0.0.1, with a random SYSDBA password. No system service, file or port
// is touched. The server is a child of this process and dies with it even when the test
// crashes; the destructor stops it (SIGTERM, then SIGKILL by its pid) and removes the folder.
//
// While it runs, ISC_USER and ISC_PASSWORD of this process hold its login, which is where
// the client (rt::Session) takes it from; the destructor puts the old values back.
//
// @code
//   auto server = testsupport::FirebirdServer::start();
//   ASSERT_TRUE(server->ok()) << server->log();
//   rt::Session::configure(server->connection(db.path()));   // "127.0.0.1/PORT:/tmp/.../x.fdb"
//   // On Firebird's own port the host form reaches it: "localhost:/tmp/.../x.fdb".
//   if (FirebirdServer::portFree(3050)) server = FirebirdServer::start(3050);
// @endcode
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace testsupport {

class FirebirdServer {
public:
    // Starts it and waits (at most 30 s) until it takes connections. Call from the thread
    // that will also destroy it (the server is bound to that thread's life). `port` 0: a
    // free one; another port is tried alone (see portFree first).
    static std::unique_ptr<FirebirdServer> start(int port = 0);
    // True when nothing holds `port` of 127.0.0.1 now (it could be bound).
    static bool portFree(int port);
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    bool ok() const { return ok_; }
    const std::string& log() const { return log_; }  // why it did not start; its output
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::string& folder() const { return root_; }
    // The connection string of a database file on this server.
    std::string connection(const std::string& path) const;
    // Stops the server now; true when it ended (it is killed when it does not end on its own).
    bool stop();

private:
    FirebirdServer() = default;
    bool launch(int port);
    void writeConf(int port);
    bool spawnServer();
    bool loginWorks(const std::string& password, const std::string& logFile);

    bool ok_ = false;
    std::string log_;
    std::string root_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::string oldUser_, oldPassword_;
    bool hadUser_ = false, hadPassword_ = false;
};

}  // namespace testsupport
