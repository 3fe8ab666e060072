// GRAF_SPR of the reference-book library: the assembly-object picker that the aircraft
// picker calls with GLOBALREQUEST 4.
#pragma once

// Stand-in for the library's picker: a select-mode list of the KTS rows that MODUL rows name.
// Answers 1 in GLOBALRESPONSE when the user chose an object, its row then in this thread's
// KTS buffer (ID_KTS, NAME_KTS); 2 otherwise, the buffer as it was.
void GRAF_SPR();
