// WORKINSTR(module, work item), the work instruction of a module's operations (called by the
// stock window with the module of the issue or requirement chosen). Stand-in until the work
// instruction is built: it names the module and closes.
#pragma once

#include <cstdint>

void WORKINSTR(std::int32_t module, std::int32_t workItem = 0);
