// Which connection strings reach a server and which name a file for the embedded engine:
// the session sets up the engine and the host makes a missing file by this one answer.
#include "runtime/db/Connection.h"

#include <gtest/gtest.h>

namespace {

struct ConnectionCase {
    const char* connection;
    bool server;
};

class ServerConnection : public testing::TestWithParam<ConnectionCase> {};

TEST_P(ServerConnection, IsToldFromAFile)
{
    EXPECT_EQ(rt::isServerConnection(GetParam().connection), GetParam().server)
        << GetParam().connection;
}

INSTANTIATE_TEST_SUITE_P(
    Strings, ServerConnection,
    testing::Values(
        // servers
        ConnectionCase{"localhost:/db/m.fdb", true}, ConnectionCase{"srv/3051:/db/m.fdb", true},
        ConnectionCase{"srv/gds_db:/db/m.fdb", true}, ConnectionCase{"srv:m", true},
        ConnectionCase{"192.168.0.7:/data/m.fdb", true}, ConnectionCase{"[::1]:/db/m.fdb", true},
        ConnectionCase{"[::1]/3051:/db/m.fdb", true}, ConnectionCase{"inet://srv/db/m.fdb", true},
        ConnectionCase{"srv:C:\\data\\m.fdb", true},  // a Windows server's own path
        // files
        ConnectionCase{"/db/m.fdb", false}, ConnectionCase{"m.fdb", false},
        ConnectionCase{"", false}, ConnectionCase{":m.fdb", false}, ConnectionCase{"srv:", false},
        ConnectionCase{"./a:b.fdb", false}, ConnectionCase{"/x/y:z.fdb", false},
        ConnectionCase{"~/a:b.fdb", false}, ConnectionCase{"work/sub/a:b", false},
        ConnectionCase{"/srv/3051:/x", false}, ConnectionCase{"srv/:/x", false},
        ConnectionCase{"C:/data/m.fdb", false}, ConnectionCase{"c:\\data\\m.fdb", false},
        ConnectionCase{"D:m.fdb", false}, ConnectionCase{"dir\\sub:m.fdb", false},
        ConnectionCase{"inet://", false}));

}  // namespace
