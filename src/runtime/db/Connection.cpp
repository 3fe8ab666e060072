// Telling a server connection from a file path, as Firebird's client reads the string:
// something before the first ':' names a host, unless it looks like a folder or a drive.
#include "runtime/db/Connection.h"

#include <cctype>

namespace rt {

namespace {

bool isServiceName(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

bool isServerConnection(std::string_view c)
{
    for (std::string_view scheme : {"inet://", "inet4://", "inet6://"})
        if (c.substr(0, scheme.size()) == scheme) return c.size() > scheme.size();
    if (!c.empty() && c.front() == '[') {  // an IPv6 address in brackets, then ':' or '/port:'
        auto close = c.find(']');
        return close != std::string_view::npos && c.find(':', close) != std::string_view::npos;
    }
    auto colon = c.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == c.size()) return false;
    std::string_view head = c.substr(0, colon);
    if (head.size() == 1 && std::isalpha(static_cast<unsigned char>(head[0]))) return false;  // C:
    if (head.front() == '/' || head.front() == '.' || head.front() == '~') return false;
    if (head.find('\\') != std::string_view::npos) return false;
    auto slash = head.find('/');
    if (slash == std::string_view::npos) return true;
    // "host/port": one slash, a host before it and a port number or service name after it.
    return slash > 0 && isServiceName(head.substr(slash + 1));
}

}  // namespace rt
