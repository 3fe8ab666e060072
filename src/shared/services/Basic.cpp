// BASIC and ADD_BASIC: one tab-separated line per record, appended to the file in GBASIC.
#include "shared/services/Basic.h"

#include "shared/Globals.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace svc {
namespace {

// Turns the calling thread's record into one tab-separated line and appends it to the export file.
// Callers fill basic(), call ADD_BASIC() and, on false, read basicError() on the same thread,
// because record and error are both thread-local. Writing does not empty the record, so values
// carry over into the next line until clear() is called.
thread_local BasicRecord t_basic;
thread_local std::string t_error;

// Cut to `size` characters (UTF-8), control characters that would break the line blanked.
std::string field(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size() && chars < kBasicFieldSize;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xD0 >> 5 is 6, so two bytes; a stray continuation byte
        // counts as one character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence broken off by the end of the text shrinks to the bytes left.
        if (i + len > text.size()) len = text.size() - i;
        if (len == 1 && (c == '\t' || c == '\r' || c == '\n')) out += ' ';
        else out.append(text, i, len);
        i += len;
        ++chars;
    }
    return out;
}

}  // namespace

void BasicRecord::clear()
{
    for (auto& s : f) s.clear();
}

BasicRecord& basic() { return t_basic; }

const std::string& basicError() { return t_error; }

}  // namespace svc

bool ADD_BASIC()
{
    const std::string path = glo::GBASIC.get();
    if (path.empty()) {
        svc::t_error = "no export file named";
        return false;
    }
    std::string line;
    for (int i = 0; i < svc::kBasicFields; ++i) {
        if (i) line += '\t';
        line += svc::field(svc::t_basic.f[i]);
    }
    line += '\n';
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (out) out.flush();
    if (!out) {
        svc::t_error = path + ": " + std::strerror(errno);
        return false;
    }
    svc::t_error.clear();
    return true;
}

void OPENLOG(int) {}
