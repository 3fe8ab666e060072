// The test's handle on one window: live reads of its controls, and input that fails the
// test when the window refuses it and then waits until the procedure has handled it.
#include "runtime/ui/Headless_p.h"

#include "runtime/core/Utf8.h"

#include <algorithm>
#include <cstdlib>

namespace rt::headless {

void Win::require(std::string_view use) const
{
    // The snapshot is taken on the failing path alone, to list the names the test could have
    // meant.
    if (m_->has(use)) return;
    std::string names;
    for (auto& x : m_->snapshot().controls) names += (names.empty() ? "" : " ") + x.use;
    drv_->fail("window \"" + m_->title() + "\" has no control " + std::string(use) + " (it has: " + names +
               ")");
}

// Looks the control up once and goes to require() just for its failure message.
Control Win::need(std::string_view use) const
{
    auto c = m_->control(use);
    if (!c) require(use);
    // require() returns normally if the control has appeared since the lookup; the empty Control
    // covers that case.
    return c ? *c : Control{};
}

// The input has already been sent when this runs, as callers pass its result in `ok`. `what` ends
// the sentence "window ... refused", so it has to be a noun phrase. Settling afterwards lets the
// test read the outcome on its next line.
Win& Win::did(bool ok, std::string_view what)
{
    if (!ok) drv_->fail("window \"" + m_->title() + "\" refused " + std::string(what));
    return settle();
}

Win& Win::settle()
{
    drv_->settleThread(m_->thread());
    return *this;
}

bool Win::waitClosed(std::optional<milliseconds> timeout) const
{
    return drv_->waitUntil([&] { return !m_->isOpen(); }, timeout);
}

// ---- reading ----

Control Win::control(std::string_view use) const { return need(use); }
// Each of these readers looks the control up anew, so two calls in a row can see different states.
// Where several fields must agree, take one control() and read them from it.
std::string Win::value(std::string_view use) const { return need(use).value; }
std::string Win::caption(std::string_view use) const { return need(use).caption; }
bool Win::enabled(std::string_view use) const { return need(use).enabled; }
bool Win::hidden(std::string_view use) const { return need(use).hidden; }
std::string Win::focus() const { return m_->snapshot().focus; }
int Win::rowCount(std::string_view use) const { return static_cast<int>(need(use).rows.size()); }
int Win::selected(std::string_view use) const { return need(use).selected; }
int Win::thumb(std::string_view use) const { return need(use).thumb; }

// Rows count from 1, so row 1 is rows[0]; row 0 and size + 1 fail the test before the vector is
// indexed.
std::vector<std::string> Win::row(std::string_view use, int row) const
{
    auto c = need(use);
    if (row < 1 || row > static_cast<int>(c.rows.size()))
        drv_->fail(std::string(use) + " has no row " + std::to_string(row) + " of " +
                   std::to_string(c.rows.size()));
    return c.rows[row - 1].cells;
}

std::string Win::cell(std::string_view use, int row, int column) const
{
    // row() has already failed the test for a bad row number, so the column is all that is left to
    // check.
    auto cells = this->row(use, row);
    if (column < 1 || column > static_cast<int>(cells.size()))
        drv_->fail(std::string(use) + " row " + std::to_string(row) + " has no column " +
                   std::to_string(column));
    return cells[column - 1];
}

// Unlike cell(), a column that a row lacks gives "" instead of a failure, so the result has one
// entry per row. For rows of 2 and 3 cells, column 3 gives "" and then the third cell.
std::vector<std::string> Win::column(std::string_view use, int column) const
{
    std::vector<std::string> out;
    for (auto& r : need(use).rows)
        out.push_back(column >= 1 && column <= static_cast<int>(r.cells.size()) ? r.cells[column - 1]
                                                                               : std::string());
    return out;
}

// ---- input ----

Win& Win::key(const KeyStroke& k) { return did(m_->userKey(k), "the key " + keyName(k)); }

Win& Win::key(std::string_view use, const KeyStroke& k)
{
    require(use);
    // The key stroke itself names no control and goes to the window, so the focus has to be moved
    // first.
    if (!m_->userFocus(use)) drv_->fail("window \"" + m_->title() + "\" refused the focus to " + std::string(use));
    return key(k);
}

// Replaces the content: clear, type and commit run in this order, with one settle at the end. The
// result is what userType() returned; use typeMore() and commit() when the steps must be watched
// separately.
int Win::type(std::string_view use, std::string_view text)
{
    require(use);
    if (!m_->userClear(use)) drv_->fail("window \"" + m_->title() + "\" refused typing into " + std::string(use));
    int refused = m_->userType(use, text);
    m_->userCommit(use);
    settle();
    return refused;
}

// Neither clears nor commits, so the text joins what is already there. A negative result means the
// control took no typing and fails the test; other results go back to the caller.
int Win::typeMore(std::string_view use, std::string_view text)
{
    require(use);
    int refused = m_->userType(use, text);
    if (refused < 0) drv_->fail("window \"" + m_->title() + "\" refused typing into " + std::string(use));
    settle();
    return refused;
}

// A refused commit is an answer here, not a test failure, which is why did() is not used. The
// window is settled in both cases.
bool Win::commit(std::string_view use)
{
    require(use);
    bool ok = m_->userCommit(use);
    settle();
    return ok;
}

Win& Win::press(std::string_view use)
{
    require(use);
    return did(m_->userPress(use), "a press on " + std::string(use));
}

Win& Win::click(std::string_view use, int row, int column)
{
    require(use);
    return did(m_->userClickRow(use, row, keys::MouseLeft, column), "a click on " + std::string(use));
}

Win& Win::clickText(std::string_view use, int caret)
{
    require(use);
    return did(m_->userClickText(use, caret), "a click into " + std::string(use));
}

// Positions count from 1 and the end is one past the last character, measured by utf8::length, not
// in bytes. For "abc" the end is 4: a stored caret of 0 or 9 gives 4, and 2 stays 2.
int Win::caret(std::string_view use) const
{
    const Control c = need(use);
    const int end = static_cast<int>(utf8::length(c.value)) + 1;
    return c.caret <= 0 ? end : std::min(c.caret, end);
}

Win& Win::doubleClick(std::string_view use, int row, int column)
{
    require(use);
    return did(m_->userClickRow(use, row, keys::MouseLeft2, column),
               "a double click on " + std::string(use));
}

Win& Win::rightClick(std::string_view use, int row, int column)
{
    require(use);
    return did(m_->userClickRow(use, row, keys::MouseRight, column),
               "a right click on " + std::string(use));
}

Win& Win::clickWith(std::string_view use, int row, unsigned mods)
{
    require(use);
    // `mods` is a sum of Mod bits, for example Ctrl | Shift, which is 3.
    return did(m_->userClickRow(use, row, KeyStroke(Key::MouseLeft, mods)),
               "a modified click on " + std::string(use));
}

Win& Win::clickHeader(std::string_view use, int column)
{
    require(use);
    return did(m_->userClickHeader(use, column), "a click on a header of " + std::string(use));
}

Win& Win::choose(std::string_view use, int row)
{
    require(use);
    return did(m_->userChoose(use, row), "choosing item " + std::to_string(row) + " of " + std::string(use));
}

// Compares the first cell of each row and takes the first match; rows without cells are passed
// over. The index turns into a row number counted from 1, so a match at i = 2 chooses item 3.
Win& Win::choose(std::string_view use, std::string_view text)
{
    auto c = need(use);
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        if (!c.rows[i].cells.empty() && c.rows[i].cells[0] == text) return choose(use, static_cast<int>(i) + 1);
    drv_->fail(std::string(use) + " has no item \"" + std::string(text) + "\"");
}

// Sends one key per step, the sign picking the direction: -3 is three times Down. Each step
// focuses the control and settles again, and 0 steps do nothing, not even the check that the
// control exists.
Win& Win::spin(std::string_view use, int steps)
{
    for (int i = 0; i < std::abs(steps); ++i) key(use, steps > 0 ? keys::Up : keys::Down);
    return *this;
}

Win& Win::tab(std::string_view sheet, int tab)
{
    require(sheet);
    return did(m_->userTab(sheet, tab), "tab " + std::to_string(tab) + " of " + std::string(sheet));
}

Win& Win::dragThumb(std::string_view use, int position)
{
    require(use);
    return did(m_->userDragThumb(use, position), "a thumb drag on " + std::string(use));
}

Win& Win::expand(std::string_view use, int row, bool open)
{
    require(use);
    return did(m_->userExpand(use, row, open), "opening a row of " + std::string(use));
}

Win& Win::focusControl(std::string_view use)
{
    require(use);
    return did(m_->userFocus(use), "the focus to " + std::string(use));
}

Win& Win::activate() { return did(m_->userActivate(), "the focus"); }
Win& Win::resize(int w, int h) { return did(m_->userResize(w, h), "a resize"); }
Win& Win::move(int x, int y) { return did(m_->userMove(x, y), "a move"); }
Win& Win::close() { return did(m_->userClose(), "closing"); }

// This is a report to the window, not user input: there is no refusal to check, and it returns
// without settling.
Win& Win::visibleRows(std::string_view use, int rows)
{
    require(use);
    m_->reportVisibleRows(use, rows);
    return *this;
}

}  // namespace rt::headless
