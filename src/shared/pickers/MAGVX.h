// MAGVX of the reference-book library: the document picker, called with GLOBALREQUEST 4.
// The documents are the KTS rows of the part type whose L_NAME is 'DOC' (a kind-15 SPRAV
// row of ours). Stand-in.
#pragma once

// Answers 1 with the chosen document in this thread's KTS buffer (OBOZN, ID_KTS); 2
// otherwise, the buffer as it was.
void MAGVX();
