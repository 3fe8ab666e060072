// IZDEL of the reference-book library: the product picker (SPRAV kind 12), called with
// GLOBALREQUEST 4. Stand-in.
#pragma once

// Answers 1 with the chosen product in this thread's SPRAV buffer (S_NAME, ID_SPR); 2
// otherwise, the buffer as it was.
void IZDEL();
