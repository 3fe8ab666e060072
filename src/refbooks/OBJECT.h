// OBJECT, the exported book of design-technological objects (KTS rows of kind-15 and kind-11
// types): browse by type, search, sort, marks; a picker in select mode; and two technology
// modes that write the marked objects into the process tree. Called by the host and by
// the replacements window (select mode).
#pragma once

// GLOBALREQUEST 4 asks for select mode. The low byte of PRIZ is the mode (0 browse,
// 1 and 3 technology modes; another value counts as 0); PRIZ is cleared. Answers 1 only
// for a pick in mode 0, with the object in the thread's KTS buffer; 2 otherwise.
void OBJECT();

// The settings file and section where the book keeps the chosen type between calls.
inline constexpr const char* kObjectIni = ".\\MASTEROK.INI";
inline constexpr const char* kObjectSection = "OBJECT";
