// Finding and making the host's database.
#include "host/Database.h"

#include "runtime/db/Connection.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace host {

namespace fs = std::filesystem;

std::string sourceDir()
{
    // A variable that is set but empty counts as unset and falls through to the built-in folder.
    if (const char* env = std::getenv("MIRTA_SOURCE_DIR"); env && *env) return env;
#ifdef MIRTA_SOURCE_DIR
    return MIRTA_SOURCE_DIR;
#else
    return ".";
#endif
}

std::string prepareDatabase(const std::string& connection, std::string& error,
                            const std::string& mkdb)
{
    if (rt::isServerConnection(connection)) return connection;
    std::error_code ec;
    fs::path file = fs::absolute(connection, ec);
    if (ec) {
        error = "cannot resolve " + connection + ": " + ec.message();
        return {};
    }
    // The tool runs only when nothing exists at the path, so an existing file is never rebuilt.
    if (fs::exists(file, ec)) return file.string();

    std::string tool = mkdb.empty() ? sourceDir() + "/db/mkdb" : mkdb;
    std::string target = file.string();
    // argv needs writable char pointers, hence the local strings, which must outlive the spawn
    // call.
    char* argv[] = {tool.data(), target.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so the message uses rc and not errno.
    if (int rc = posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ); rc != 0) {
        error = "cannot start " + tool + ": " + std::strerror(rc);
        return {};
    }
    int status = 0;
    // A signal can interrupt the wait; EINTR just waits again, while any other failure gives up.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = "lost " + tool + ": " + std::strerror(errno);
            return {};
        }
    }
    // Success takes a normal exit, code 0 and the file in place.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(file, ec)) {
        error = "could not make the database " + target + " with " + tool;
        return {};
    }
    return target;
}

}  // namespace host
