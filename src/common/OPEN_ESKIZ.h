// OPEN_ESKIZ: opens one file with a program the workstation configured for its extension
// (a popup of the default and the others), or hands it to the desktop's opener when none
// is. OPEN_GRAF: the settings window of those programs.
#pragma once

#include <string>

void OPEN_ESKIZ(std::string file, std::string ext);
void OPEN_GRAF();
