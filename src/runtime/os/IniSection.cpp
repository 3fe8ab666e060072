// Section writes over the file lines of runtime/core/IniFile_p.h, which runtime/core/Settings.h
// shares: only the lines of the section written are made anew (encoded in the file's
// charset); every other line goes back as it was read.
#include "runtime/os/IniSection.h"

#include "runtime/core/IniFile_p.h"
#include "runtime/core/Settings.h"
#include "runtime/os/Cp1251.h"

namespace rt::os {
namespace {

// A null converter stands for UTF-8; only CP1251 text gets a conversion function.
ini::Convert decoder(Charset charset) { return charset == Charset::Cp1251 ? fromCp1251 : nullptr; }
ini::Convert encoder(Charset charset) { return charset == Charset::Cp1251 ? toCp1251 : nullptr; }

// Gives the first reason the names cannot be written, or "" when they all pass. Values are not
// checked here.
std::string refusal(std::string_view section, const IniEntries& entries) {
    if (!ini::validSection(section))
        return "invalid settings section name \"" + std::string(section) + "\"";
    for (const auto& entry : entries)
        if (!ini::validKey(entry.first)) return "invalid settings key \"" + entry.first + "\"";
    return {};
}

// Both writes go through here: the names are checked before the file is touched, so a refused name
// changes nothing. CHANGE then turns the loaded lines into the list that replaces them.
template <class Change>
std::string rewrite(std::string_view file, std::string_view section, const IniEntries& entries,
                    Charset charset, Change change) {
    if (std::string why = refusal(section, entries); !why.empty()) return why;
    return ini::rewrite(localPath(file), decoder(charset), change);
}

}  // namespace

IniEntries readIniSection(std::string_view file, std::string_view section, Charset charset) {
    IniEntries out;
    // When nothing could be loaded the answer is the same empty list as for a missing section, so
    // a caller cannot tell the two apart.
    const auto f = ini::load(localPath(file), decoder(charset));
    if (!f) return out;
    const ini::Span span = ini::findSection(f->text, section);
    // Starts after the header line. A line that is no entry is skipped, and a key that stands
    // twice comes out twice.
    for (std::size_t i = span.header + 1; i < span.end; ++i)
        if (auto e = ini::entryOf(f->text[i]))
            out.emplace_back(std::string(e->key), std::string(ini::unquote(e->value)));
    return out;
}

std::string writeIniSection(std::string_view file, std::string_view section,
                            const IniEntries& entries, Charset charset) {
    const ini::Convert encode = encoder(charset);
    // Positions are found in f.text but the lines are copied from f.raw, so the two must match
    // index for index.
    return rewrite(file, section, entries, charset, [&](const ini::Lines& f) {
        const ini::Span span = ini::findSection(f.text, section);
        const std::size_t end = ini::afterLastEntry(f.text, span);
        std::vector<std::string> out(f.raw.begin(), f.raw.begin() + span.header);
        // Only the new lines are encoded; the raw ones around them are still in the file's own
        // bytes.
        out.push_back(ini::headerLine(section, encode));
        for (const auto& [k, v] : entries) out.push_back(ini::entryLine(k, v, encode));
        out.insert(out.end(), f.raw.begin() + end, f.raw.end());
        return out;
    });
}

std::string putIniEntries(std::string_view file, std::string_view section,
                          const IniEntries& entries, Charset charset) {
    return rewrite(file, section, entries, charset, [&](const ini::Lines& f) {
        return ini::withEntries(f, section, entries, encoder(charset));
    });
}

}  // namespace rt::os
