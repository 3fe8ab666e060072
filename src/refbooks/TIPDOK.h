// TIPDOK: the exported book of document types (SPRAV rows of kind 4 without a parent), with
// the signing positions, the access-rights editor and an icon per type. Called by the host
// without arguments; GLOBALREQUEST 4 opens it for selection.
#pragma once

void TIPDOK();
