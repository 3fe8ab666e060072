/*
 * Starts external programs for the tests and collects what they print. runLogged joins the
 * helpers: it takes an environment from environmentWith unless given one, turns both string lists
 * into null-ended arrays with pointers, spawns the program and blocks until it ends. Its log can
 * then be read back with readFile.
 */
#include "support/Program.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

std::vector<std::string> environmentWith(const std::vector<std::string>& set)
{
    auto replaced = [&](std::string_view entry) {
        // The prefix compared includes the '=': "PATH=/x" replaces the entry starting "PATH=" but
        // leaves "PATHEXT=". Each string needs its '=', since without one the prefix is empty and
        // matches every entry.
        for (const std::string& s : set)
            if (entry.starts_with(std::string_view(s).substr(0, s.find('=') + 1))) return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!replaced(*e)) env.emplace_back(*e);
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    // The pointers lead into the strings' own buffers, so `strings` must outlive the result and
    // stay unchanged meanwhile.
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

int runLogged(std::vector<std::string> args, const std::string& logFile,
              std::vector<std::string> env)
{
    if (env.empty()) env = environmentWith({});
    auto argv = pointers(args);
    auto envp = pointers(env);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Comes after the open of 1, so that errors land in the same log.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    // A signal may interrupt the wait; only other errors give up.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testsupport
