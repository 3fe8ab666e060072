// Command line of the `mirta` host.
#include "host/Options.h"

#include <charconv>
#include <cstdint>

namespace host {

namespace {

// Turns the argument list into Options in one pass from left to right, stopping at the first error
// with a message for the caller. parseOptions restores the defaults, splits off an inline value or
// takes the next argument, then checks and stores it; numbers go through toLong.
bool toLong(const std::string& text, long& out)
{
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: 12x parses as 12 but leaves p short of the end, while a number too
    // big for long sets ec.
    return ec == std::errc() && p == end;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error)
{
    out = Options{};
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (name == "--help" || name == "-h") {
            out.help = true;
            continue;
        }
        // The split is at the first equals sign, so --db=a=b gives the value a=b.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        if (name != "--db" && name != "--user" && name != "--site") {
            error = "unknown option: " + args[i];
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + name;
                return false;
            }
            // The next argument is the value whatever it looks like: --user --site fails as not a
            // number, not as missing.
            value = args[++i];
        }
        if (name == "--db") {
            if (value.empty()) {
                error = "empty value for --db";
                return false;
            }
            out.db = value;
            out.dbGiven = true;
        } else {
            long& target = name == "--user" ? out.user : out.site;
            // IDSOTR is a LONG, N_PRED a BYTE.
            long lo = name == "--user" ? INT32_MIN : 0, hi = name == "--user" ? INT32_MAX : 255;
            // applyStartup narrows both numbers with plain casts; without the range test --site
            // 256 would arrive there as 0.
            if (!toLong(value, target) || target < lo || target > hi) {
                error = "not a valid number for " + name + ": " + value;
                return false;
            }
        }
    }
    return true;
}

std::string usage()
{
    return "usage: mirta [--db PATH|host:/path|host/port:/path] [--user ID] [--site N]\n"
           "  --db    database file (embedded engine; default ./mirta.fdb, made from the schema\n"
           "          and demo data when missing) or a database on a Firebird server, the\n"
           "          login taken from ISC_USER and ISC_PASSWORD\n"
           "  --user  employee id put into IDSOTR (default 1)\n"
           "  --site  site number put into N_PRED (default 0)\n";
}

}  // namespace host
