// Settings files as lines: read whole each time (they are small and other programs edit
// them), changed line by line, and written beside the old file and renamed over it, so
// readers see the old or the new file, never half of one.
#include "runtime/core/IniFile_p.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "runtime/core/Utf8.h"

namespace fs = std::filesystem;

namespace rt::ini {
namespace {

bool hasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

std::string converted(std::string line, Convert convert) {
    return convert ? convert(line) : line;
}

// One turn a file: writers of the same file wait for each other, writers of other files
// do not. A file's entry lives while someone holds or waits for its turn.
class Turn {
public:
    // The user is counted under the registry lock before waiting, so the slot cannot be erased
    // under a waiting writer. The registry lock is released before the wait, or one busy file
    // would hold up the writers of all others.
    explicit Turn(const std::string& path) : key_(keyOf(path)) {
        {
            std::lock_guard g(registryMutex());
            // Map nodes stay in place when other entries come and go, so the pointer holds until
            // this entry is erased.
            slot_ = &registry()[key_];
            ++slot_->users;
        }
        slot_->mutex.lock();
    }
    // The file's mutex is released while this user is still counted, so nobody can erase the slot
    // during the unlock; the last user then removes it.
    ~Turn() {
        slot_->mutex.unlock();
        std::lock_guard g(registryMutex());
        if (--slot_->users == 0) registry().erase(key_);
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    struct Slot {
        std::mutex mutex;
        int users = 0;
    };
    static std::mutex& registryMutex() {
        static std::mutex m;
        return m;
    }
    static std::map<std::string, Slot>& registry() {
        static std::map<std::string, Slot> slots;
        return slots;
    }
    // "./A.INI", "A.INI" and a link to it are one file.
    static std::string keyOf(const std::string& path) {
        std::error_code ec;
        const fs::path full = fs::absolute(path, ec);
        if (ec) return path;
        // Resolves links in the part of the path that exists, so a file not yet created gets a key
        // too.
        const fs::path real = fs::weakly_canonical(full, ec);
        return ec ? full.lexically_normal().string() : real.string();
    }

    std::string key_;
    Slot* slot_ = nullptr;
};

}  // namespace

std::string failed(const std::string& name, int code) {
    char buf[256];
    // Uses the returned pointer, not buf: the GNU strerror_r may return a fixed text and leave buf
    // untouched.
    return name + ": " + strerror_r(code, buf, sizeof buf);
}

std::optional<Lines> load(const std::string& path, Convert decode, int* error) {
    Lines f;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        // A missing file counts as empty, which lets rewrite create it; other open errors must
        // stay distinct from that.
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
        // A last line without a line end still counts, while a closing line end adds no empty
        // line: "a" and "a\n" both give one line.
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            // One CR LF is enough to mark the whole file, so rewrite gives a file with mixed line
            // ends CR LF throughout.
            f.crlf = true;
        }
        // Decoded before the raw line is moved away. Both vectors grow together, so an index found
        // in text is valid in raw.
        f.text.push_back(converted(line, decode));
        f.raw.push_back(std::move(line));
        start = end + 1;
    }
    return f;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<std::string_view> sectionName(std::string_view line) {
    std::string_view t = trimBlanks(line);
    if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t = trimBlanks(t.substr(3));
    if (t.empty() || t.front() != '[') return std::nullopt;
    // The first ']' ends the name and the rest of the line is ignored: "[A] x" names A.
    const std::size_t close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(t.substr(1, close - 1));
}

std::optional<Entry> entryOf(std::string_view line) {
    const std::string_view t = trimBlanks(line);
    if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return std::nullopt;
    // Split at the first '=', so a value may contain more: "a = b=c" gives key "a" and value
    // "b=c". Both are views into the caller's line, which must outlive them.
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Entry{trimBlanks(t.substr(0, eq)), trimBlanks(t.substr(eq + 1))};
}

std::string_view unquote(std::string_view v) {
    // The length test keeps a lone quote from being taken as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The section runs to the next header line or the end of the file. A later section of the same
// name is not searched.
Span findSection(const std::vector<std::string>& text, std::string_view section) {
    const std::string want = utf8::fold(trimBlanks(section));
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (auto name = sectionName(text[i]); name && utf8::fold(*name) == want) {
            std::size_t end = i + 1;
            while (end < n && !sectionName(text[end])) ++end;
            return {i, end};
        }
    }
    return {n, n};
}

// For a section that was not found the loop does not run, and the result is again text.size().
std::size_t findKey(const std::vector<std::string>& text, Span span, std::string_view key) {
    const std::string want = utf8::fold(trimBlanks(key));
    for (std::size_t i = span.header + 1; i < span.end; ++i)
        if (auto e = entryOf(text[i]); e && utf8::fold(e->key) == want) return i;
    return span.end;
}

std::size_t afterLastEntry(const std::vector<std::string>& text, Span span) {
    // With "[A]", "x=1", "", "[B]" the span of A is 0 to 3 and the result is 2. The header bounds
    // the walk back, so an empty section takes its entry right below it.
    std::size_t at = span.end;
    while (at > span.header + 1 && trimBlanks(text[at - 1]).empty()) --at;
    return at;
}

bool validSection(std::string_view section) {
    const std::string_view s = trimBlanks(section);
    return !s.empty() && !hasBreak(s) && s.find_first_of("[]") == std::string_view::npos;
}

bool validKey(std::string_view key) {
    const std::string_view k = trimBlanks(key);
    // These are the characters that would make entryOf read the line back as another key, a
    // comment or a header.
    return !k.empty() && !hasBreak(k) && k.find_first_of("[]=") == std::string_view::npos &&
           k.front() != ';' && k.front() != '#';
}

std::string headerLine(std::string_view section, Convert encode) {
    return converted("[" + std::string(trimBlanks(section)) + "]", encode);
}

std::string entryLine(std::string_view key, std::string_view value, Convert encode) {
    std::string line = std::string(trimBlanks(key)) + "=" + std::string(value);
    // A line break left in would start a new line, which could be read as another entry or a
    // header.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return converted(std::move(line), encode);
}

std::vector<std::string> withEntries(const Lines& f, std::string_view section,
                                     const Entries& entries, Convert encode) {
    // Places are looked up in f.text and changes made in this copy of the raw lines, so untouched
    // lines keep their original bytes.
    std::vector<std::string> out = f.raw;
    const Span span = findSection(f.text, section);
    if (span.header == f.raw.size()) {
        out.push_back(headerLine(section, encode));
        for (const auto& [k, v] : entries) out.push_back(entryLine(k, v, encode));
        return out;
    }
    // New lines are gathered and inserted in one go at the end; inserting them in the loop would
    // shift the indices that findKey returns.
    std::vector<std::string> added;
    for (const auto& [k, v] : entries) {
        if (const std::size_t i = findKey(f.text, span, k); i != span.end)
            out[i] = entryLine(entryOf(f.text[i])->key, v, encode);
        else
            added.push_back(entryLine(k, v, encode));
    }
    const auto at = static_cast<std::ptrdiff_t>(afterLastEntry(f.text, span));
    out.insert(out.begin() + at, added.begin(), added.end());
    return out;
}

std::string besideName(const std::string& target) {
    static std::atomic<unsigned> serial{0};
    // The process id separates processes and the counter separates calls within one. Staying in
    // the target's directory keeps the later rename within one file system.
    return target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

std::string replaceFile(const std::string& name, std::string_view contents) {
    std::error_code ec;
    std::string path = name;
    // Renaming over a link would replace the link itself, so the work is done on its target.
    if (fs::is_symlink(fs::symlink_status(name, ec))) {
        path = fs::weakly_canonical(name, ec).string();
        if (ec) return name + ": " + ec.message();
    }
    const std::string temp = besideName(path);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return failed(path, errno);
    const bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    int code = written ? 0 : errno;
    // Buffered bytes may reach the disk only here, so a full disk can show up first at the close;
    // an earlier write error keeps precedence.
    if (std::fclose(out) != 0 && code == 0) code = errno;
    if (!written || code != 0) {
        std::remove(temp.c_str());
        return failed(path, code ? code : EIO);
    }
    // Copied before the rename, so the file does not appear under its name with default
    // permissions. A failure here does not stop the replacement.
    if (const auto old = fs::status(path, ec); fs::exists(old))
        fs::permissions(temp, old.permissions(), ec);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first, since removing the temporary file may change errno.
        code = errno;
        std::remove(temp.c_str());
        return failed(path, code);
    }
    return {};
}

std::string rewrite(const std::string& path, Convert decode,
                    const std::function<std::vector<std::string>(const Lines&)>& change) {
    // Held from the read to the rename, so a second writer in this process starts from the first
    // one's result instead of overwriting it.
    const Turn turn(path);
    int code = 0;
    const std::optional<Lines> f = load(path, decode, &code);
    if (!f) return failed(path, code);
    const char* eol = f->crlf ? "\r\n" : "\n";
    std::string contents;
    // Each line gets an end, including a last one that had none; a new or empty file gets LF.
    for (const auto& line : change(*f)) contents.append(line).append(eol);
    return replaceFile(path, contents);
}

}  // namespace rt::ini
