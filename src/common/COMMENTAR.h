// COMMENTAR, window "Новая запись" / "Изменение записи": the comment editor of one long text
// of COMMENT (kind CM_TAB, owner CM_ID, second owner CM_MTP), read and written through
// GET_COMMENT only. Called by the host with the request in GLOBALREQUEST (1 insert, 2 change).
#pragma once

#include <cstdint>

namespace comments {
inline constexpr const char* kNewTitle = "Новая запись";
inline constexpr const char* kChangeTitle = "Изменение записи";
// The kind whose new text first gets an owner node of its own in RELTP, and that node's kind.
inline constexpr int kNodeOwnedKind = 4;
inline constexpr int kOwnerNodeKind = 7;
}  // namespace comments

// GLOBALRESPONSE: 1 after a successful save, 2 otherwise.
void COMMENTAR(std::uint8_t cmTab, std::int32_t cmId, std::int32_t cmMtp);
