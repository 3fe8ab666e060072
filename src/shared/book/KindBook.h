// The flat book over one kind of SPRAV rows, as most reference books are: the rows of the
// kind in the order of kind and short name, located on that value, a typed digit compared
// with the kind, and the unit of each row read with the page. A book takes these and adds its
// window, its columns and its form.
#pragma once

#include "shared/book/Browse.h"
#include "shared/list/PagedList.h"

#include <string>
#include <string_view>
#include <vector>

namespace book {

// The list of the SPRAV rows of `kind` in the order of kind and short name (I_PR_SNAME): a
// locate reads on the order value (the id as null), a typed digit is compared with the kind
// (any other character reads as 0: the list's start). `keep` holds SPR:PRIZ_SPR.
lst::ListSpec kindList(int kind, std::vector<std::string_view> keep);

// A book on kindList: the tables FINT, FSTR and SPRAV, SPRAV's buffer the current row, and the
// four-item popup (insert, change, delete, select).
BrowseSpec kindBook(int kind, std::vector<std::string_view> keep);

// The unit of each row read with the page: ASPRAV, SPRAV's second buffer, joined on KOD_SPR
// (the row buffer keeps the row's own columns).
void joinUnit(lst::ListSpec& list);

// The joined unit's short name as a list shows it, cut to `chars`; empty for a row without a
// unit or whose unit row is gone. Read while the view's records hold the row (a build).
std::string unitCell(int chars);

}  // namespace book
