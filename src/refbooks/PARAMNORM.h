// PARAMNORM: the exported tree of the norming parameters (SPRAV rows of kind 18 under their
// parents). Called by the host without arguments; it calls U_PARAMNORM for its rows and
// answers GLOBALRESPONSE 2 when it closes.
#pragma once

void PARAMNORM();
