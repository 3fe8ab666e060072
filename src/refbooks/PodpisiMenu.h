// The host menu's PODPISI_S entry: the argument window of the export with the document type
// proposed (the first document type, by id), then the signing positions of the type typed.
// Runs on a procedure thread like any export.
#pragma once

void PODPISI_S_MENU();
