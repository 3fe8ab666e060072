// The host menu's COMMENTAR entry: a small window that asks for the text's kind, owner and
// second owner and for the request (1 insert, 2 change), the demo note's keys proposed, then
// opens the comment editor on the menu's thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace comments {

inline constexpr const char* kAskTitle = "COMMENTAR";

struct Call {
    std::uint8_t kind = 0;
    std::int32_t owner = 0;
    std::int32_t second = 0;
    int request = 0;
};

// The call the four texts name; nullopt with `error` set and `field` the 0-based number of
// the text that does not read (a kind is 0..255, the ids are LONGs, the request 1 or 2).
std::optional<Call> readCall(std::string_view kind, std::string_view owner,
                             std::string_view second, std::string_view request,
                             std::string& error, int& field);

}  // namespace comments

void COMMENTAR_MENU();
