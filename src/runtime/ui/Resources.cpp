// Resource and file names to existing files, matched without case one folder at a time.
#include "runtime/ui/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Changes A to Z alone, independent of the locale, and leaves the bytes of non-Latin UTF-8 names
// as they are.
std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// `rel` (with '/' or '\' between its parts) under `base`, each part matched without case
// (Latin letters: the names are ASCII).
std::string under(const fs::path& base, std::string_view rel)
{
    // `at` moves down one existing entry at a time; the first part that cannot be found ends the
    // search with "".
    fs::path at = base;
    std::string part;
    auto step = [&](const std::string& want) -> bool {
        // Empty parts stay where they are, so a doubled separator as in "a//b" does no harm.
        if (want.empty() || want == ".") return true;
        std::error_code ec;
        // The exact spelling goes first: it spares the folder scan and wins when two names differ
        // in case alone.
        if (fs::exists(at / want, ec)) {
            at /= want;
            return true;
        }
        // If `at` cannot be opened as a folder, the error code form gives an end iterator, so the
        // loop is skipped and the part counts as not found.
        for (auto& e : fs::directory_iterator(at, ec)) {
            if (lower(e.path().filename().string()) == lower(want)) {
                at = e.path();
                return true;
            }
        }
        return false;
    };
    for (char c : rel) {
        if (c == '/' || c == '\\') {
            if (!step(part)) return {};
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no separator behind it, so it is walked here.
    if (!step(part)) return {};
    std::error_code ec;
    return fs::is_regular_file(at, ec) ? at.string() : std::string();
}

}  // namespace

std::string resourcesDir()
{
    // A variable that is set but empty counts as unset.
    if (const char* src = std::getenv("MIRTA_SOURCE_DIR"); src && *src) return std::string(src) + "/resources";
    return "resources";
}

std::string findResource(std::string_view name)
{
    if (name.empty()) return {};
    if (name.front() == '~') {
        name.remove_prefix(1);
        // The resources folder itself is tried before icons, so its file wins when both have the
        // name.
        for (const char* sub : {"", "icons"}) {
            std::string found = under(fs::path(resourcesDir()) / sub, name);
            if (!found.empty()) return found;
        }
        return {};
    }
    // The leading '/' is dropped because the walk already starts at the root.
    bool absolute = name.front() == '/';
    return under(absolute ? fs::path("/") : fs::current_path(), absolute ? name.substr(1) : name);
}

}  // namespace rt
