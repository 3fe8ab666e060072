// The record toolbar's walk of a tree window (buttons 2004 to 2009 in tree mode): to the next
// parent, the parent, the next and previous entry of the same depth, the next and previous
// entry. A tree window gives its entries through TreeEntries; the walk opens the branches it
// passes through and selects where it stops.
//
// @code
//   class MyTree : public book::TreeEntries { ... };   // depth(row), open(row), select(row)
//   book::walkTree(tree, e.number);                     // on Accepted with number 2004..2009
// @endcode
#pragma once

#include <string_view>

namespace book {

// Rows are numbered from 1, as the tree control numbers them; depth 0 is the root.
class TreeEntries {
public:
    virtual ~TreeEntries() = default;
    virtual int entries() const = 0;
    virtual int depth(int row) const = 0;
    virtual int current() const = 0;
    // Shows the children of the row (nothing for a leaf or an open node).
    virtual void open(int row) = 0;
    virtual void select(int row) = 0;
};

// One toolbar button: 2004 next parent, 2005 parent (search forward or backward to the
// depth above the current one, from depth 2 down), 2006 and 2007 the next and previous entry
// of the same depth, 2008 opens the current entry and goes to the one below, 2009 opens the
// one above and goes there. A search passes deeper entries, opens shallower ones on its way
// and stops without a selection at either end. Other numbers do nothing.
void walkTree(TreeEntries& tree, int button);

// The read test before a tree book's build: SPRAV positioned at its start by kind and short
// name, and one row read. An error other than the end of the table shows warning 35 naming
// `table` (none when empty) and answers false.
bool sprReadCheck(std::string_view table);

}  // namespace book
