// U_TIPOSN: the form of one class of the catalogue's classifier trees (SPRAV kinds 8, 11
// and 22); called by the class tree, which prepares the kind and the parent.
#pragma once

void U_TIPOSN();
