// ZAMENA, the replacements of the object in this thread's KTS buffer (called by OBJECT).
// Stand-in until the replacements window is built: it lists the replacements read-only.
#pragma once

// GLOBALREQUEST is copied and cleared; GLOBALRESPONSE is always 2.
void ZAMENA();
