// The select-mode browse the reference-book library's pickers share (SOTR, IZDEL, GRAF_SPR,
// MAGVX): one list of rows of one table on the flat-book shell, "Выбор" and "Закрыть". A
// choice answers 1 with the row in the thread's buffer of that table; any other close
// answers 2 and puts the buffer back as it was at the call. Stand-in for the outside library.
#pragma once

#include "runtime/db/TableDef.h"

#include <string>
#include <vector>

namespace pick {

struct LibraryPicker {
    std::string procedure;                 // the MIRTA.INI section of its position
    std::string title;
    const rt::TableDef* table = nullptr;   // SPRAV or KTS
    std::string order;                     // a key of `table`
    std::string condition;                 // an SQL condition on A (no values of the user's)
    std::vector<std::string> columns;      // headers
    std::vector<std::string> fields;       // the fields shown, one per header
};

// Runs the picker with GLOBALREQUEST as the caller set it; answers through GLOBALRESPONSE.
void run(const LibraryPicker& picker);

}  // namespace pick
