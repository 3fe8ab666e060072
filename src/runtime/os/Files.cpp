// File services over std::filesystem and POSIX calls; errors become "NAME: text" once here.
#include "runtime/os/Files.h"

#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "runtime/core/IniFile_p.h"
#include "runtime/core/Settings.h"

namespace fs = std::filesystem;

namespace rt::os {
namespace {

using ini::failed;
// Carries out file operations on names first taken through localPath and returns failures as text.
// Replacing by copy goes through copyOver(), which completes a file beside the destination before
// renaming it; renameOver() turns to it only when a plain rename cannot cross file systems. Error
// codes are saved before any clean-up, which could overwrite them.
std::string failed(const std::string& name, const std::error_code& ec) {
    return name + ": " + ec.message();
}

}  // namespace

using ini::besideName;

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(localPath(path), ec);
}

std::string removeFile(const std::string& path) {
    const std::string p = localPath(path);
    std::error_code ec;
    // std::remove would also delete an empty folder. symlink_status does not follow links, so a
    // link to a folder is removed as a link.
    if (fs::is_directory(fs::symlink_status(p, ec))) return failed(p, EISDIR);
    if (std::remove(p.c_str()) != 0) return failed(p, errno);
    return {};
}

std::string copyOver(const std::string& from, const std::string& to) {
    const std::string src = localPath(from), dst = localPath(to);
    std::error_code ec;
    if (!fs::is_regular_file(src, ec)) return failed(src, ec ? ec.value() : ENOENT);
    if (fs::is_directory(dst, ec)) return failed(dst, EISDIR);
    const std::string temp = besideName(dst);
    if (!fs::copy_file(src, temp, fs::copy_options::overwrite_existing, ec)) {
        // fs::remove below resets ec, so the cause is kept first.
        const std::error_code why = ec;
        fs::remove(temp, ec);
        return failed(dst, why);
    }
    if (const auto old = fs::status(dst, ec); fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    if (std::rename(temp.c_str(), dst.c_str()) != 0) {
        const int code = errno;
        std::remove(temp.c_str());
        return failed(dst, code);
    }
    return {};
}

std::string renameOver(const std::string& from, const std::string& to) {
    const std::string src = localPath(from), dst = localPath(to);
    if (std::rename(src.c_str(), dst.c_str()) == 0) return {};
    const int code = errno;
    // ENOENT can also mean that the destination's folder is missing; the source is named only when
    // it is really absent.
    if (code != EXDEV) return failed(code == ENOENT && !exists(src) ? src : dst, code);
    if (std::string e = copyOver(src, dst); !e.empty()) return e;
    // By now TO holds the new content, so a failure here leaves both files.
    if (std::remove(src.c_str()) != 0) return failed(src, errno);
    return {};
}

std::vector<Entry> list(const std::string& pattern, std::string* error) {
    const std::string p = localPath(pattern);
    const std::size_t slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : p.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? p : p.substr(slash + 1);
    std::vector<Entry> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) {
        if (error) *error = failed(folder, ec);
        return out;
    }
    for (; it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // FNM_PERIOD keeps names with a leading dot out unless the pattern has the dot itself: "*"
        // skips ".profile".
        if (::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
        Entry e{name, it->is_directory(ec), 0};
        if (!e.folder) e.size = it->file_size(ec);
        out.push_back(std::move(e));
    }
    // A failed step ends the loop, so the list may hold the entries read before the error.
    if (error) *error = ec ? failed(folder, ec) : std::string();
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

std::string workingFolder() {
    std::error_code ec;
    std::string cwd = fs::current_path(ec).string();
    if (ec) return {};
    // The root is already "/" and gets no second slash.
    if (cwd.empty() || cwd.back() != '/') cwd += '/';
    return cwd;
}

}  // namespace rt::os
