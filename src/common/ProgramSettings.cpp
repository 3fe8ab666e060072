// The settings file of the programs for file types: reading both layouts, writing the
// current one whole, and the command line split into an argument vector.
#include "common/ProgramSettings.h"

#include "runtime/core/Utf8.h"
#include "runtime/os/Files.h"
#include "runtime/os/IniSection.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace files {

namespace {

// Reads the numbered entries of the settings section as raw strings, cuts them into Program fields
// by character position, and writes a list of programs back in fixed widths. isEarlierLayout
// judges the whole list that readEntries returned and so tells which of the two layout functions
// fits its entries. entryText builds the string that save stores under each number. Positions
// count UTF-8 characters, not bytes, so Cyrillic names keep their columns.
std::string cutRight(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Characters from `from` (0-based), at most n (n npos: to the end).
std::string part(const std::string& s, std::size_t from, std::size_t n = std::string::npos)
{
    const std::size_t len = rt::utf8::length(s);
    if (from >= len) return {};
    // The character position is turned into a byte offset first, because substr counts bytes and
    // could otherwise cut a Cyrillic letter in half.
    const std::size_t start = rt::utf8::prefixBytes(s, from);
    const std::string rest = s.substr(start);
    return n == std::string::npos ? rest : rt::utf8::left(rest, n);
}

}  // namespace

std::string upper(const std::string& s)
{
    // Both alphabets keep capitals 32 code points below the small letters, but ё lies outside а..я
    // and needs its own case.
    std::u32string cs = rt::utf8::decode(s);
    for (char32_t& c : cs) {
        if (c >= U'a' && c <= U'z') c -= 32;
        else if (c >= U'а' && c <= U'я') c -= 32;
        else if (c == U'ё') c = U'Ё';
    }
    return rt::utf8::encode(cs);
}

std::vector<std::string> readEntries(const std::string& file)
{
    const rt::os::IniEntries section = rt::os::readIniSection(file, "FILES");
    auto find = [&](const std::string& key) -> std::string {
        for (const auto& [k, v] : section)
            if (rt::utf8::equalNoCase(k, key)) return v;
        return {};
    };
    long n = std::strtol(find("FILES").c_str(), nullptr, 10);
    // A missing or non-numeric count reads as 0 and gives an empty list; a negative one is raised
    // to 0 and a huge one held at 10000.
    n = std::clamp(n, 0L, 10000L);
    std::vector<std::string> out;
    // A missing key still adds an empty string, so element i - 1 stays the entry of key i.
    for (long i = 1; i <= n; ++i) out.push_back(find(std::to_string(i)));
    return out;
}

Program currentLayout(const std::string& entry)
{
    return {cutRight(part(entry, kTypesWidth, kNameWidth)), cutRight(part(entry, 0, kTypesWidth)),
            cutRight(part(entry, kTypesWidth + kNameWidth, kCommandWidth))};
}

Program earlierLayout(const std::string& entry)
{
    return {cutRight(part(entry, 5, 20)), cutRight(part(entry, 0, 5)), cutRight(part(entry, 25))};
}

// One entry of 120 characters or more rules out the earlier layout for the whole list; short
// entries with nothing after character 25 also give false.
bool isEarlierLayout(const std::vector<std::string>& entries)
{
    if (entries.empty()) return false;
    // Every current entry holds its padded types and name, also without a command line.
    for (const std::string& e : entries)
        if (rt::utf8::length(e) >= kTypesWidth + kNameWidth) return false;
    // Only an entry with a command counts: an entry that is empty or blank says nothing.
    return std::any_of(entries.begin(), entries.end(),
                       [](const std::string& e) { return !cutRight(part(e, 25)).empty(); });
}

std::string entryText(const Program& p)
{
    // The command is cut to 300 characters but not padded, so a three-character command makes an
    // entry of 123 characters.
    return rt::utf8::fit(upper(p.types), kTypesWidth) + rt::utf8::fit(p.name, kNameWidth) +
           rt::utf8::left(cutRight(p.command), kCommandWidth);
}

std::string save(std::vector<Program> programs, const std::string& file)
{
    // The list is a copy, so the caller's order is untouched; programs with equal commands keep
    // their relative order.
    std::stable_sort(programs.begin(), programs.end(),
                     [](const Program& a, const Program& b) { return a.command < b.command; });
    std::string text = "[FILES]\r\nFILES=" + std::to_string(programs.size()) + "\r\n";
    for (std::size_t i = 0; i < programs.size(); ++i)
        text += std::to_string(i + 1) + "=\"" + entryText(programs[i]) + "\"\r\n";
    const std::string apart = file + ".new";
    std::FILE* f = std::fopen(apart.c_str(), "wb");
    if (!f) return apart + ": " + std::strerror(errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // errno is taken before fclose, which may overwrite the reason of a failed write. The close is
    // checked too, since buffered data may fail to reach the disk only then.
    const int err = errno;
    if (std::fclose(f) != 0 || !written) {
        std::remove(apart.c_str());
        return apart + ": " + std::strerror(written ? errno : err);
    }
    return rt::os::renameOver(apart, file);
}

std::vector<std::string> splitCommand(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            // A quote toggles the mode and also starts a word, so "" yields an empty word and a"b
            // c"d yields the single word ab cd. An unclosed quote runs to the end of the line.
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

}  // namespace files
