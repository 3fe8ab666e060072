// EDIZM of the reference-book library: the picker of a unit of measure (the kind-2 rows of
// SPRAV), called by the objects book with GLOBALREQUEST 4. Stand-in for the outside
// library, built on the page-loaded list.
#pragma once

// Answers 1 in GLOBALRESPONSE when the user chose a unit, its row then in this thread's
// SPRAV buffer; 2 otherwise (the buffer cleared of nothing: it holds what the list read).
void EDIZM();
