// Reading and writing settings files. The file is read line by line each time (the files are
// small and other programs edit them); a write rewrites the whole file beside the old one and
// renames it over, so readers see either the old or the new file, never half of one.
#include "runtime/core/Settings.h"

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/core/Utf8.h"

namespace rt {
namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct IniFile {
    std::vector<std::string> lines;  // without line ends
    bool crlf = false;
};

std::optional<IniFile> load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    IniFile f;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            f.crlf = true;
        }
        f.lines.push_back(std::move(line));
        start = end + 1;
    }
    return f;
}

// The section name of a "[NAME]" line; nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trimBlanks(line);
    if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t = trimBlanks(t.substr(3));  // BOM
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(t.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

std::optional<Entry> entryOf(std::string_view line) {
    const std::string_view t = trimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{trimBlanks(t.substr(0, eq)), trimBlanks(t.substr(eq + 1))};
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Index of the first line of the section, or lines.size() when it is missing.
std::size_t findSection(const IniFile& f, std::string_view section) {
    const std::string want = utf8::fold(section);
    for (std::size_t i = 0; i < f.lines.size(); ++i)
        if (auto name = sectionName(f.lines[i]); name && utf8::fold(*name) == want) return i;
    return f.lines.size();
}

// One past the section's last line: the next section header or the end of the file.
std::size_t sectionEnd(const IniFile& f, std::size_t header) {
    std::size_t i = header + 1;
    while (i < f.lines.size() && !sectionName(f.lines[i])) ++i;
    return i;
}

std::optional<std::string> lookUp(std::string_view file, std::string_view section,
                                  std::string_view key) {
    const auto f = load(localPath(file));
    if (!f) return std::nullopt;
    const std::size_t header = findSection(*f, trimBlanks(section));
    if (header == f->lines.size()) return std::nullopt;
    const std::string want = utf8::fold(trimBlanks(key));
    const std::size_t end = sectionEnd(*f, header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (auto e = entryOf(f->lines[i]); e && utf8::fold(e->key) == want)
            return std::string(unquote(e->value));
    return std::nullopt;
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The new text goes beside the file the name leads to (through a symbolic link, if it is
// one), takes over the old file's permissions, and is renamed over it.
bool writeWhole(const std::string& name, const IniFile& f) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path = name;
    if (fs::is_symlink(fs::symlink_status(name, ec))) {
        path = fs::weakly_canonical(name, ec).string();
        if (ec) return false;
    }
    static std::atomic<unsigned> serial{0};
    const std::string temp = path + ".~" + std::to_string(::getpid()) + "-" +
                             std::to_string(serial.fetch_add(1));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        const char* eol = f.crlf ? "\r\n" : "\n";
        for (const auto& line : f.lines) out << line << eol;
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    if (const auto old = fs::status(path, ec); fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// Writers of this process take turns: each one reads, changes and replaces the whole file.
std::mutex writeMutex;

}  // namespace

std::string localPath(std::string_view name) {
    std::string out(utf8::clip(name));
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string getIni(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view defaultValue) {
    if (auto v = lookUp(file, section, key)) return std::move(*v);
    return std::string(defaultValue);
}

std::int64_t getIniInt(std::string_view file, std::string_view section, std::string_view key,
                       std::int64_t defaultValue) {
    const auto v = lookUp(file, section, key);
    if (!v) return defaultValue;
    std::string_view s = trimBlanks(*v);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    std::uint64_t n = 0;
    const auto r = std::from_chars(s.data(), s.data() + digits, n);
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (r.ec == std::errc::result_out_of_range || n > kMax) n = kMax;
    const auto value = static_cast<std::int64_t>(n);
    return negative ? -value : value;
}

bool putIni(std::string_view file, std::string_view section, std::string_view key,
            std::string_view value) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key) ||
        section.find_first_of("[]") != std::string_view::npos ||
        key.find_first_of("[]=") != std::string_view::npos || key.front() == ';' ||
        key.front() == '#')
        return false;
    std::string text(value);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string line = std::string(key) + "=" + text;

    const std::string path = localPath(file);
    std::lock_guard lock(writeMutex);
    std::optional<IniFile> loaded = load(path);
    if (!loaded) {
        // A file that is there but cannot be read would be replaced by this one entry.
        std::error_code ec;
        if (std::filesystem::exists(path, ec) || ec) return false;
    }
    IniFile f = std::move(loaded).value_or(IniFile{});
    const std::size_t header = findSection(f, section);
    if (header == f.lines.size()) {
        f.lines.push_back("[" + std::string(section) + "]");
        f.lines.push_back(line);
        return writeWhole(path, f);
    }
    const std::string want = utf8::fold(key);
    const std::size_t end = sectionEnd(f, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (auto e = entryOf(f.lines[i]); e && utf8::fold(e->key) == want) {
            f.lines[i] = std::string(e->key) + "=" + text;
            return writeWhole(path, f);
        }
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    std::size_t at = end;
    while (at > header + 1 && trimBlanks(f.lines[at - 1]).empty()) --at;
    f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    return writeWhole(path, f);
}

bool putIni(std::string_view file, std::string_view section, std::string_view key,
            std::int64_t value) {
    return putIni(file, section, key, std::string_view(std::to_string(value)));
}

}  // namespace rt
