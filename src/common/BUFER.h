// BUFER, window "Сохраненные документы": the current user's saved-documents list, kept in
// the settings file .\<IDSOTR>.ini, section DOK, by the document modules. Started by the
// host on a thread of its own (THREAD_BUFER); event 1024 reads the file again, event 4095
// hands the selected document's id over in PRIZ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bufer {

inline constexpr const char* kTitle = "Сохраненные документы";
inline constexpr const char* kSection = "DOK";
inline constexpr int kReadEvent = 1024;
inline constexpr int kHandOverEvent = 4095;
inline constexpr int kIdChars = 32;     // characters 1-32 of an entry: the document's id
inline constexpr int kTextChars = 150;  // from character 33: the text shown

struct Entry {
    std::int32_t id = 0;  // 0 when characters 1-32 hold no number
    std::string text;     // characters 33-182, trailing blanks cut
    std::string raw;      // the value as stored, written back as it was
};

// The list file of the employee: ".\<id>.ini".
std::string listFile(std::int32_t employee);

// One entry from its stored value.
Entry parseEntry(std::string_view value);

// The value of a new entry: the id as a 32-character field, then the text.
std::string entryValue(std::int32_t id, std::string_view text);

// The entries of the list file in key order, keys 1 .. REC; empty values and keys past the
// file's last numbered key are passed over. A missing file is an empty list.
std::vector<Entry> readList(std::string_view file);

// Writes `entries` as keys 1 .. n and REC = n, replacing the section at once (written beside
// the file, renamed over it). Answers "" when written, else the reason.
std::string writeList(std::string_view file, const std::vector<Entry>& entries);

}  // namespace bufer

// GLOBALRESPONSE of its thread: 2.
void BUFER();
