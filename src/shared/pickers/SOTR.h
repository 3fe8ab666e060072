// SOTR of the reference-book library: the department picker (the subdivisions, SPRAV kind
// 30), called with GLOBALREQUEST 4 by the catalogue's department popup. Stand-in.
#pragma once

// Answers 1 with the chosen department in this thread's SPRAV buffer; 2 otherwise, the buffer
// as it was.
void SOTR();
