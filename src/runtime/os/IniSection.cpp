// Section writes over a file kept as its raw lines: only the lines of the section written
// are made anew (encoded in the file's charset); every other line goes back as it was read.
#include "runtime/os/IniSection.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <optional>

#include "runtime/core/Settings.h"
#include "runtime/core/Utf8.h"
#include "runtime/os/Cp1251.h"
#include "runtime/os/Files_p.h"

namespace rt::os {
namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

struct Lines {
    std::vector<std::string> raw;   // as in the file, without line ends
    std::vector<std::string> text;  // the same in UTF-8
    bool crlf = false;
};

// Nothing (and *error set) when the file is there but cannot be read; no lines when missing.
std::optional<Lines> load(const std::string& path, Charset charset, int* error = nullptr) {
    Lines f;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        if (errno == ENOENT) return f;
        if (error) *error = errno;
        return std::nullopt;
    }
    std::string all;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) all.append(buf, n);
    const bool bad = std::ferror(in);
    std::fclose(in);
    if (bad) {
        if (error) *error = EIO;
        return std::nullopt;
    }
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            f.crlf = true;
        }
        f.text.push_back(charset == Charset::Cp1251 ? fromCp1251(line) : line);
        f.raw.push_back(std::move(line));
        start = end + 1;
    }
    return f;
}

std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trimBlanks(line);
    if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t = trimBlanks(t.substr(3));
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(t.substr(1, close - 1));
}

struct Entry {
    std::string_view key, value;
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

// [first, end) of the section's lines, header included; first == size when missing.
std::pair<std::size_t, std::size_t> findSection(const Lines& f, std::string_view section) {
    const std::string want = utf8::fold(trimBlanks(section));
    const std::size_t n = f.text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (auto name = sectionName(f.text[i]); name && utf8::fold(*name) == want) {
            std::size_t end = i + 1;
            while (end < n && !sectionName(f.text[end])) ++end;
            return {i, end};
        }
    }
    return {n, n};
}

bool hasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string refusal(std::string_view section, const IniEntries& entries) {
    const std::string_view s = trimBlanks(section);
    if (s.empty() || hasBreak(s) || s.find_first_of("[]") != std::string_view::npos)
        return "invalid settings section name \"" + std::string(section) + "\"";
    for (const auto& [key, value] : entries) {
        const std::string_view k = trimBlanks(key);
        if (k.empty() || hasBreak(k) || k.find_first_of("[]=") != std::string_view::npos ||
            k.front() == ';' || k.front() == '#')
            return "invalid settings key \"" + key + "\"";
    }
    return {};
}

std::string lineOf(std::string_view key, std::string_view value, Charset charset) {
    std::string line = std::string(trimBlanks(key)) + "=" + std::string(value);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return charset == Charset::Cp1251 ? toCp1251(line) : line;
}

// Writers of this process take turns over read, change and replace.
std::mutex writeMutex;

template <class Change>
std::string rewrite(std::string_view file, std::string_view section, const IniEntries& entries,
                    Charset charset, Change change) {
    if (std::string why = refusal(section, entries); !why.empty()) return why;
    const std::string path = localPath(file);
    std::lock_guard lock(writeMutex);
    int code = 0;
    std::optional<Lines> f = load(path, charset, &code);
    if (!f) return path + ": " + std::strerror(code);
    std::vector<std::string> out = change(*f);
    std::string contents;
    const char* eol = f->crlf ? "\r\n" : "\n";
    for (const auto& line : out) contents.append(line).append(eol);
    return detail::replaceFile(path, contents);
}

}  // namespace

IniEntries readIniSection(std::string_view file, std::string_view section, Charset charset) {
    IniEntries out;
    const auto f = load(localPath(file), charset);
    if (!f) return out;
    const auto [first, end] = findSection(*f, section);
    for (std::size_t i = first + 1; i < end; ++i)
        if (auto e = entryOf(f->text[i]))
            out.emplace_back(std::string(e->key), std::string(unquote(e->value)));
    return out;
}

std::string writeIniSection(std::string_view file, std::string_view section,
                            const IniEntries& entries, Charset charset) {
    return rewrite(file, section, entries, charset, [&](const Lines& f) {
        auto [first, end] = findSection(f, section);
        // A blank line before the next section stays where it was.
        while (end > first + 1 && trimBlanks(f.text[end - 1]).empty()) --end;
        std::vector<std::string> out(f.raw.begin(), f.raw.begin() + first);
        const std::string header = "[" + std::string(trimBlanks(section)) + "]";
        out.push_back(charset == Charset::Cp1251 ? toCp1251(header) : header);
        for (const auto& [k, v] : entries) out.push_back(lineOf(k, v, charset));
        out.insert(out.end(), f.raw.begin() + end, f.raw.end());
        return out;
    });
}

std::string putIniEntries(std::string_view file, std::string_view section,
                          const IniEntries& entries, Charset charset) {
    return rewrite(file, section, entries, charset, [&](const Lines& f) {
        std::vector<std::string> out = f.raw;
        auto [first, end] = findSection(f, section);
        if (first == f.raw.size()) {
            const std::string header = "[" + std::string(trimBlanks(section)) + "]";
            out.push_back(charset == Charset::Cp1251 ? toCp1251(header) : header);
            for (const auto& [k, v] : entries) out.push_back(lineOf(k, v, charset));
            return out;
        }
        std::size_t at = end;  // after the section's last non-blank line
        while (at > first + 1 && trimBlanks(f.text[at - 1]).empty()) --at;
        std::vector<std::string> added;
        for (const auto& [k, v] : entries) {
            const std::string want = utf8::fold(trimBlanks(k));
            bool replaced = false;
            for (std::size_t i = first + 1; i < end && !replaced; ++i) {
                if (auto e = entryOf(f.text[i]); e && utf8::fold(e->key) == want) {
                    out[i] = lineOf(e->key, v, charset);
                    replaced = true;
                }
            }
            if (!replaced) added.push_back(lineOf(k, v, charset));
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
        return out;
    });
}

}  // namespace rt::os
