// Picture names to files: "~" names under resources/, by whole name, any letter case.
#include "runtime/report/Resources.h"

#include "runtime/core/Utf8.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace rpt {

std::string resourcesDir()
{
    if (const char* env = std::getenv("MIRTA_SOURCE_DIR"); env && *env) return std::string(env) + "/resources";
#ifdef MIRTA_SOURCE_DIR
    return MIRTA_SOURCE_DIR "/resources";
#else
    return "resources";
#endif
}

namespace {

// Walks `rel` (parts split at / or \) down from `base`, each part matched without case.
std::string walk(const fs::path& base, std::string_view rel)
{
    fs::path at = base;
    std::size_t i = 0;
    while (i <= rel.size()) {
        std::size_t j = rel.find_first_of("/\\", i);
        if (j == std::string_view::npos) j = rel.size();
        std::string_view part = rel.substr(i, j - i);
        i = j + 1;
        if (part.empty() || part == ".") {
            if (j == rel.size()) break;
            continue;
        }
        std::error_code ec;
        fs::path exact = at / std::string(part);
        if (fs::exists(exact, ec)) {
            at = exact;
        } else {
            bool found = false;
            for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
                if (rt::utf8::equalNoCase(it->path().filename().string(), part)) {
                    at = it->path();
                    found = true;
                    break;
                }
            }
            if (!found) return {};
        }
        if (j == rel.size()) break;
    }
    std::error_code ec;
    return fs::is_regular_file(at, ec) ? at.string() : std::string();
}

}  // namespace

std::string findPicture(std::string_view name)
{
    std::string_view n = rt::utf8::trim(rt::utf8::clip(name));
    if (n.empty()) return {};
    if (n.front() == '~') {
        // Icons live in a folder of their own; their names carry no folder.
        for (const char* sub : {"", "icons"})
            if (std::string found = walk(fs::path(resourcesDir()) / sub, n.substr(1)); !found.empty())
                return found;
        return {};
    }
    std::string path(n);
    for (char& ch : path)
        if (ch == '\\') ch = '/';
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    // The Parts' paths come from a system without case in file names.
    if (!path.empty() && path.front() == '/') return walk("/", path.substr(1));
    return walk(".", path);
}

std::string noPictureFile() { return findPicture(kNoPicture); }

}  // namespace rpt
