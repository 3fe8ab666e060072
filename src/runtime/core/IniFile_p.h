// Inside the runtime: the one reading of settings files that runtime/core/Settings.h and
// runtime/os/IniSection.h share. A file is kept as its lines (bytes as read, and the same as
// UTF-8 text for comparing names); writes go through one turn per file for the whole process
// and replace the file at once. Code pages are the caller's: it passes the conversions.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::ini {

using Entries = std::vector<std::pair<std::string, std::string>>;  // key, value
using Convert = std::string (*)(std::string_view);                // nullptr: bytes are UTF-8

struct Lines {
    std::vector<std::string> raw;   // as in the file, without line ends
    std::vector<std::string> text;  // the same lines as UTF-8
    bool crlf = false;              // the file ends its lines with CR LF
};

// Reads PATH, TEXT made by DECODE. A missing file has no lines; a file that is there but
// cannot be read gives nothing, with *error (when given) set to the errno.
std::optional<Lines> load(const std::string& path, Convert decode = nullptr,
                          int* error = nullptr);

std::string_view trimBlanks(std::string_view s);  // spaces and tabs at both ends

// The name of a "[NAME]" line (a UTF-8 byte-order mark before it allowed); nothing otherwise.
std::optional<std::string_view> sectionName(std::string_view line);

struct Entry {
    std::string_view key, value;  // blanks cut around both; quotes still on the value
};
// The "KEY=VALUE" of a line; nothing for comments, headers and lines without '='.
std::optional<Entry> entryOf(std::string_view line);

// One pair of enclosing quotes ("..." or '...') taken off.
std::string_view unquote(std::string_view v);

// Lines [header, end) of the first section named SECTION (without case, blanks cut), header
// line included; header == end == text.size() when there is none.
struct Span {
    std::size_t header, end;
};
Span findSection(const std::vector<std::string>& text, std::string_view section);

// The line of the first entry KEY (without case) inside SPAN; SPAN.end when there is none.
std::size_t findKey(const std::vector<std::string>& text, Span span, std::string_view key);

// Where a new entry of SPAN goes: after its last non-blank line, so a blank line before the
// next section stays where it was.
std::size_t afterLastEntry(const std::vector<std::string>& text, Span span);

// Names the format can carry: not empty once trimmed, no line break, no '[' ']'; a key also
// no '=' and no comment start.
bool validSection(std::string_view section);
bool validKey(std::string_view key);

// The "[SECTION]" and "KEY=VALUE" lines, ENCODE-d; a line break in a value becomes a blank.
std::string headerLine(std::string_view section, Convert encode = nullptr);
std::string entryLine(std::string_view key, std::string_view value, Convert encode = nullptr);

// F's raw lines with ENTRIES set in SECTION: a key's line replaced in place (keeping the
// file's spelling of the key), new keys after the section's last entry, a missing section
// added at the end. Names must be valid.
std::vector<std::string> withEntries(const Lines& f, std::string_view section,
                                     const Entries& entries, Convert encode = nullptr);

// "NAME: text of the errno CODE", as the runtime reports a file it could not use.
std::string failed(const std::string& name, int code);

// A name beside TARGET that no other writer of this or another process picks.
std::string besideName(const std::string& target);

// Replaces the file PATH (through a symbolic link, its target) by CONTENTS: written beside
// it, given the old file's permissions, renamed over it. "" or "PATH: error text".
std::string replaceFile(const std::string& path, std::string_view contents);

// Read, change and replace PATH while no other writer of this process holds the same file:
// CHANGE gets the lines as loaded and returns the raw lines to write, each ended as the file
// ends its lines. "" or "PATH: error text", the file left as it was (also when it cannot be
// read, so that it is never replaced by the changed lines alone).
std::string rewrite(const std::string& path, Convert decode,
                    const std::function<std::vector<std::string>(const Lines&)>& change);

}  // namespace rt::ini
