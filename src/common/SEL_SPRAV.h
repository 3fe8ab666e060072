// SEL_SPRAV, window "Спр.ед.измерения" / "Спр.типов ДСЕ": the matching of an outside value
// to a SPRAV row of kind 2 (units) or 15 (types of parts); called by the host. OK records
// the match in COORD and answers the picked row's short name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// GLOBALRESPONSE 1 and the short name after OK (the name also when nothing was matched: an
// empty list or a blank name); 2 and "" after Cancel, the frame, or a match that failed
// (told by SQLERR, nothing written).
std::string SEL_SPRAV(std::uint8_t kind, std::string_view value);
