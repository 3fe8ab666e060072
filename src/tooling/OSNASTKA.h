// OSNASTKA: the tooling catalogue ("Справочник оснащения") and the auxiliary-materials
// catalogue ("Справочник вспомогательных материалов"), one window chosen by PRIZ at entry.
// Called by the host's menu; with GLOBALREQUEST 4 the technology editor picks positions or
// materials into the node IDREL (PRIZ 88: the alternatives of a tool instead).
#pragma once

// In: PRIZ 8 or 88 (tooling), 11 or 12 (materials); GLOBALREQUEST; IDREL, IDSOTR, IDCEX.
// Out: GLOBALRESPONSE; PRIZ 0; GTOOL the site's stock source; IDREL 0 after an alternatives
// note was written. Any other PRIZ is told and answers 2 without a window.
void OSNASTKA();
