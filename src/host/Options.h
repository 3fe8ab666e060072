// Command line of the `mirta` host: where the database is, who the user is, which site.
// Parsing is kept apart from the program so that tests can run it on plain argument lists.
#pragma once

#include <string>
#include <vector>

namespace host {

struct Options {
    std::string db = "mirta.fdb";  // a plain path (embedded engine) or "host:/path" (a server)
    bool dbGiven = false;          // false: the default file in the working folder
    long user = 1;                 // the employee put into IDSOTR; 1 is the demo administrator
    long site = 0;                 // N_PRED
    bool help = false;
};

// Reads `--db PATH|host:/path`, `--user ID`, `--site N` (also as `--opt=value`) and
// `--help`. Answers false with `error` set for an unknown option, a missing or a
// non-numeric value; `out` is then unspecified.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

std::string usage();

}  // namespace host
