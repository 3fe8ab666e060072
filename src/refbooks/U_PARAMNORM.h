// U_PARAMNORM: the form of one norming parameter (SPRAV kind 18); called by the norming
// parameters tree, which prepares the row and its parent.
#pragma once

void U_PARAMNORM();
