// The programs tests run (isql-fb, gfix, a server): their output into a log file, their
// environment this process's with some entries set.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// This process's environment with each of `set` ("NAME=value") in place of its name's entry.
std::vector<std::string> environmentWith(const std::vector<std::string>& set);

// The strings' pointers, ended by a null, as the exec family takes them.
std::vector<char*> pointers(std::vector<std::string>& strings);

// Runs a program found on PATH with no input and its output appended to `logFile`, in `env`
// (empty: this process's environment). Its exit status; -1 when it did not start or exit.
int runLogged(std::vector<std::string> args, const std::string& logFile,
              std::vector<std::string> env = {});

// A file's whole text ("" when it cannot be read).
std::string readFile(const std::string& path);

}  // namespace testsupport
