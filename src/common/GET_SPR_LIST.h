// GET_SPR_LIST, window "Выбор из справочника": the reference-list picker over SPRAV, called
// by the host with an SQL condition of its own code. With GLOBALREQUEST 4 the user picks a
// row, which comes back in this thread's SPRAV buffer read afresh; otherwise it only shows.
#pragma once

#include <string_view>

// `condition`: the SQL condition on SPRAV's columns ("PRIZ_SPR = 2"), from code only, never
// from a user's text. `order`: the runtime's order text ("+SPR:S_NAME"); empty: kind, short
// name, id. `text`: when not empty, every row shows it in place of its long name.
// GLOBALRESPONSE 1 after a pick (ID_SPR 0 when the list was empty), 2 otherwise.
void GET_SPR_LIST(std::string_view condition, std::string_view order = {},
                  std::string_view text = {});
