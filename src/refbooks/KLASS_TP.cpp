// KLASS_TP, window "Классификатор ТП и операций": the classifier shown as a tree under one
// root, in one of two modes (classes with their operations, or the rework entries). The tree
// is built whole from the database at opening, at every gain of focus, at a mode change and
// after an insert; which branches are open survives the builds through the expanded list.
// Entries keep only their row's id: the row is read again whenever an action needs it.
#include "refbooks/KLASS_TP.h"

#include "refbooks/U_KLASSTP.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"
#include "shared/book/TreeWalk.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/services/Rights.h"
#include "shared/window/WindowPosition.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTree = "?RELTREE";
constexpr const char* kMode = "?TIPD";
constexpr std::int32_t kDarkRed = 0x800000;
constexpr std::int32_t kDarkBlue = 0x000080;
constexpr rt::KeyStroke kCtrlRight{rt::Key::Right, rt::Ctrl};
constexpr rt::KeyStroke kCtrlLeft{rt::Key::Left, rt::Ctrl};

// One entry of the tree, kept in a flat depth-first list. No parent link is stored: the parent is
// the nearest earlier entry with a smaller level.
struct Node {
    std::int64_t id = 0;  // 0: the root
    int level = 0;        // absolute: 0 the root, 1 the first level
    bool parent = false;  // has children
    bool expanded = false;
    std::string text;
};

std::string trimmed(std::string s)
{
    // For a string of blanks the search gives npos, and npos + 1 wraps to 0, so the whole string
    // is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string codeText(std::int64_t code, int digits)
{
    char buf[32];
    // The width is a minimum: 7 in two digits gives 07 and 305 in four gives 0305, while a longer
    // code is printed in full.
    std::snprintf(buf, sizeof buf, "%0*lld", digits, static_cast<long long>(code));
    return buf;
}

// The text of an entry: the code (two digits for a class, four below it) or, for a rework
// entry, its short code, then the quoted name.
std::string entryText(int mode, int level, std::int64_t code, const std::string& name,
                      const std::string& shortCode)
{
    const std::string head = mode == 1 ? trimmed(shortCode) : codeText(code, level == 1 ? 2 : 4);
    return head + " \"" + trimmed(name) + "\"";
}

// Lives for one call of the procedure. nodes_ and the rows of the tree control run in parallel,
// row r showing nodes_[r - 1], so whatever changes one must change the other. rq_ and win_ point
// at locals of run() and hold only while it runs.
class ClassifierTree {
public:
    void run()
    {
        book::Procedure p{&db::FINT, &db::FSTR, &db::SPRAV};
        if (!p.ok()) return;
        rq_ = &p.rq;
        if (!DOSTUP(5, 1, 1)) return;
        rt::Window w("Классификатор ТП и операций", {0, 0, 300, 240}, "~KLASS_TP");
        w.setHelpFile("KLASSOPER.HLP");
        win_ = &w;
        layout(w);
        // The layout has to exist by now: build() takes the mode from its option and puts the rows
        // into its tree. A failure here leaves before the window is opened.
        if (!book::sprReadCheck("") || !build()) return;
        w.setSelected(kTree, 1);
        w.alert(kTree, kCtrlRight);
        w.alert(kTree, kCtrlLeft);
        wnd::restorePosition(w, "KLASS_TP");
        w.open();
        while (auto e = w.accept()) {
            handle(e);
            // The second way out of the loop, beside closing the window; both reach the saving of
            // the position below.
            if (closing_) break;
        }
        wnd::savePosition(w, "KLASS_TP");
    }

private:
    // Asks the request the procedure was entered with, since GLOBALREQUEST itself is overwritten
    // for each call of the form.
    bool selectMode() const { return rq_->entry == 4; }
    int mode() const { return win_->selected(kMode) == 2 ? 1 : 0; }

    void layout(rt::Window& w)
    {
        w.addTree(kTree, {4, 4, 292, 200}, {{"", 288}});
        w.addButton("?Insert", {4, 208, 16, 16}, "", "NEWINSERT.ICO");
        w.addButton("?Change", {22, 208, 16, 16}, "", "NEWEDIT.ico");
        w.addButton("?Delete", {40, 208, 16, 16}, "", "NEWDELETE.ICO");
        w.addButton("?Select", {58, 208, 16, 16}, "", "YES.ICO");
        w.disable("?Select");
        w.addOption(kMode, {80, 204, 170, 22});
        w.addRadio("?TIPD:1", {86, 212, 70, 10}, "ТП/ПТ", kMode);
        w.addRadio("?TIPD:2", {160, 212, 80, 10}, "Доработка", kMode);
        w.setSelected(kMode, 1);
        w.addButton("?Exit", {276, 208, 16, 16}, "", "EXIT.ico");
    }

    // The whole tree again. Each row is loaded once: a row met a second time (a cycle of
    // parents in the data) is left out and named in one message, and the build goes on.
    bool build()
    {
        const int m = mode();
        // Both modes start from rows without a parent. KLASS_SPR tells them apart: empty for a
        // class, 1 for a rework entry.
        const char* first =
            m == 0 ? "SELECT ID_SPR, KOD_SPR, S_NAME, L_NAME FROM SPRAV WHERE PRIZ_SPR = 1 AND "
                     "ID_SPAR IS NULL AND KLASS_SPR IS NULL ORDER BY KOD_SPR ASC"
                   : "SELECT ID_SPR, KOD_SPR, S_NAME, L_NAME FROM SPRAV WHERE PRIZ_SPR = 1 AND "
                     "ID_SPAR IS NULL AND KLASS_SPR = 1 ORDER BY S_NAME ASC";
        // Shared by all branches of this build. An id is entered once, which is also what makes
        // the recursion in children() end.
        std::set<std::int64_t> seen;
        std::vector<std::int64_t> again;
        // The top rows are collected before any branch is read, so nodes_ stays untouched until
        // this read has succeeded and no query runs inside another's callback.
        std::vector<Node> top;
        const bool ok = book::sideRead(first, {}, [&](rt::Row& r) {
            top.push_back(node(r, 1, m));
            seen.insert(top.back().id);
            return true;
        });
        // A failed read keeps the tree shown and its entries as they were.
        if (!ok) return false;
        nodes_.clear();
        // The root is row 1 after every successful build, which is why row 1 serves as the
        // fallback selection.
        nodes_.push_back({0, 0, true, true, " Классификатор ТП"});
        for (Node& n : top) {
            nodes_.push_back(n);
            if (m == 0) children(nodes_.size() - 1, seen, again);
        }
        show();
        if (!again.empty()) {
            std::string ids;
            for (std::int64_t id : again) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
            SOOB("Записи классификатора ссылаются сами на себя через родителей и не показаны: " +
                 ids + ".");
        }
        return true;
    }

    // Relies on the column order shared by the SELECTs of build() and children(): id, code, name,
    // short code. The entry starts as a closed leaf; children() marks it a parent once it finds
    // rows below it.
    Node node(rt::Row& r, int level, int m) const
    {
        Node n;
        n.id = r.cols[0].toInt();
        n.level = level;
        n.text = entryText(m, level, r.cols[1].toInt(), r.cols[2].toString(), r.cols[3].toString());
        return n;
    }

    // The branch under nodes_[at], depth first, in ascending code order.
    void children(std::size_t at, std::set<std::int64_t>& seen, std::vector<std::int64_t>& again)
    {
        // A copy, because the push_back calls below and in the recursion may move the entries of
        // nodes_ and leave a reference dangling.
        const Node parent = nodes_[at];
        std::vector<Node> kids;
        book::sideRead("SELECT ID_SPR, KOD_SPR, S_NAME, L_NAME FROM SPRAV WHERE ID_SPAR = ? "
                       "ORDER BY KOD_SPR ASC",
                       {rt::Value(parent.id)}, [&](rt::Row& r) {
                           kids.push_back(node(r, parent.level + 1, 0));
                           return true;
                       });
        std::vector<Node> kept;
        for (Node& k : kids) {
            if (!seen.insert(k.id).second) {
                again.push_back(k.id);
                continue;
            }
            kept.push_back(k);
        }
        // Without children the entry keeps parent false, and row() then shows it as not
        // expandable.
        if (kept.empty()) return;
        nodes_[at].parent = true;
        // The new entry takes its state from the expanded list, so a branch open before the build
        // is open after it.
        nodes_[at].expanded = open_.count({parent.level, parent.id}) > 0;
        for (Node& k : kept) {
            nodes_.push_back(k);
            // The whole subtree goes in before the next sibling. visible(), search() and
            // revealTo() depend on this order.
            children(nodes_.size() - 1, seen, again);
        }
    }

    rt::ListRow row(const Node& n) const
    {
        rt::ListRow r;
        r.cells = {n.text};
        r.level = n.level;
        // The root is shown expanded and, by the next line, not expandable, so the first level
        // stays in view.
        r.expanded = n.level == 0 || n.expanded;
        r.expandable = n.parent && n.level > 0;
        if (n.level == 1) r.cellColours = {kDarkRed};
        else if (n.level > 1) r.cellColours = {kDarkBlue};
        return r;
    }

    void show()
    {
        std::vector<rt::ListRow> rows;
        rows.reserve(nodes_.size());
        for (const Node& n : nodes_) rows.push_back(row(n));
        win_->setRows(kTree, std::move(rows));
    }

    int current() const { return win_->selected(kTree); }
    // Rows count from 1; a row outside the list gives null. The pointer is good until nodes_ is
    // rebuilt or an entry is erased.
    Node* at(int r) { return r >= 1 && r <= static_cast<int>(nodes_.size()) ? &nodes_[r - 1] : nullptr; }

    void selectRow(int r)
    {
        win_->setSelected(kTree, r);
        syncSelect();
    }

    // Select is on only in select mode, for an operation whose branch is shown.
    void syncSelect()
    {
        const Node* n = at(current());
        // The test of n must precede visible(), which indexes nodes_ without checking the row.
        win_->enable("?Select", selectMode() && n && n->level == 2 && visible(current()));
    }

    // Climbs from row r to each ancestor in turn and fails at the first closed one. With levels
    // 0,1,2,2,3 and r = 5 it tests row 4, passes row 3 as a sibling of row 4, tests row 2 and
    // stops at level 1, so the root is not asked. The row must exist.
    bool visible(int r) const
    {
        int need = nodes_[r - 1].level;
        for (int i = r - 1; i >= 1 && need > 1; --i) {
            const Node& p = nodes_[i - 1];
            if (p.level < need) {
                if (!p.expanded) return false;
                need = p.level;
            }
        }
        return true;
    }

    // Changes the entry, the expanded list and the row on screen together. Leaves, the root, rows
    // outside the list and entries already in the wanted state are passed over, so callers need
    // not check.
    void setOpen(int r, bool open)
    {
        Node* n = at(r);
        if (!n || !n->parent || n->level == 0 || n->expanded == open) return;
        n->expanded = open;
        remember(*n);
        win_->setRow(kTree, r, row(*n));
    }

    void remember(const Node& n)
    {
        if (n.expanded) open_.insert({n.level, n.id});
        else open_.erase({n.level, n.id});
    }

    // Reads the entry's row into the SPRAV buffer; false when it has gone.
    bool readRow(const Node& n)
    {
        rt::Table& t = rt::Table::of(db::SPRAV);
        // The buffer is shared, so values left by an earlier row or form are wiped before the key
        // is set. The row read stays there for the form, or for the caller of the procedure after
        // choose().
        t.rec().clear();
        t.rec().set("SPR:ID_SPR", n.id);
        return t.get(*db::SPRAV.primaryKey());
    }

    void rebuildKeeping()
    {
        const Node* n = at(current());
        // Level and id are copied out because build() clears nodes_, after which n points at
        // nothing valid. The row number would not do, as rows may have been added or removed above
        // it.
        const int level = n ? n->level : 0;
        const std::int64_t id = n ? n->id : 0;
        build();
        int r = 1;
        if (level != 0) r = find(level, id);
        // An entry that has gone, or now stands at another level, leaves the selection on the
        // root.
        selectRow(r > 0 ? r : 1);
    }

    int find(int level, std::int64_t id) const
    {
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i].level == level && nodes_[i].id == id) return static_cast<int>(i) + 1;
        return 0;
    }

    // Looks by id alone, because insert() does not know at which level the new row will appear.
    // The root is skipped, so an id of 0 is reported as not found.
    int findId(std::int64_t id) const
    {
        for (std::size_t i = 1; i < nodes_.size(); ++i)
            if (nodes_[i].id == id) return static_cast<int>(i) + 1;
        return 0;
    }

    int callForm(int request)
    {
        glo::GLOBALREQUEST = request;
        U_KLASSTP();
        // The answer is taken before the globals are put back: the request to that of this
        // procedure, the response to 0, so that the form's answer is not left standing as the
        // tree's own.
        const int answer = glo::GLOBALRESPONSE;
        glo::GLOBALREQUEST = rq_->entry;
        glo::GLOBALRESPONSE = 0;
        return answer;
    }

    // Fills the SPRAV buffer with what the new row inherits from the selected entry. On the root
    // it inherits no parent, on a class it goes under that class, and on an operation it becomes a
    // sibling under the same class.
    void insert()
    {
        const int r = current();
        Node* n = at(r);
        if (!n) return;
        rt::Record& rec = rt::Table::of(db::SPRAV).rec();
        const int m = mode();
        if (n->level == 1 && m == 1) return;  // rework entries take no children
        if (n->level == 0) {
            rec.clear();
        } else {
            if (!readRow(*n)) return;
            if (n->level == 1) {
                // Both values are saved first, since clear() empties the record they come from.
                const std::int64_t id = rec.toInt("SPR:ID_SPR"), code = rec.toInt("SPR:KOD_SPR");
                rec.clear();
                rec.set("SPR:ID_SPAR", id);
                rec.set("SPR:KOD_SPR", code);
            } else if (n->level == 2) {
                const std::int64_t spar = rec.toInt("SPR:ID_SPAR"), code = rec.toInt("SPR:KOD_SPR");
                rec.clear();
                rec.set("SPR:ID_SPAR", spar);
                // Drops the last two digits to get back to the class code, the same value a class
                // passes on: 305 / 100 is 3.
                rec.set("SPR:KOD_SPR", code / 100);
            }
        }
        // The mark by which build() selects rework entries; without it the new row would be listed
        // among the classes.
        if (m == 1) rec.set("SPR:KLASS_SPR", 1);
        if (callForm(1) != 1) return;
        // The id of the new row is expected in the buffer after the form. It is the one way to
        // find the entry again, since the build renumbers the rows.
        const std::int64_t written = rec.toInt("SPR:ID_SPR");
        build();
        const int found = findId(written);
        selectRow(found > 0 ? found : 1);
    }

    void change()
    {
        const int r = current();
        Node* n = at(r);
        if (!n || n->level == 0 || !readRow(*n)) return;
        if (callForm(2) != 1) return;
        const rt::Record& rec = rt::Table::of(db::SPRAV).rec();
        // The text is rebuilt from the buffer as the form left it. The entry keeps its place in
        // the list; the order by code or name is applied by the next build.
        n->text = entryText(mode(), n->level, rec.toInt("SPR:KOD_SPR"), rec.clip("SPR:S_NAME"),
                            rec.clip("SPR:L_NAME"));
        win_->setRow(kTree, r, row(*n));
    }

    void remove()
    {
        const int r = current();
        Node* n = at(r);
        if (!n || n->level == 0 || !readRow(*n)) return;
        if (callForm(3) != 1) return;
        // The list and the control lose the same row, which keeps their numbering in step. The
        // root was refused above, so r is at least 2 and row r - 1 exists.
        nodes_.erase(nodes_.begin() + (r - 1));
        win_->removeRow(kTree, r);
        selectRow(r - 1);
    }

    void choose()
    {
        const Node* n = at(current());
        // The conditions of the Select button are tested again because a double click arrives here
        // without passing the button, and from deeper levels too.
        if (!n || n->level != 2 || !visible(current()) || !readRow(*n)) return;
        // Set after the row has been read, so an answer of 1 means that the chosen operation is in
        // the SPRAV buffer.
        rq_->response = 1;
        win_->close();
    }

    // A search from the selected entry to level `target`, forward or backward: deeper
    // entries are passed, a shallower one is opened on the way; none at the end.
    void search(int target, bool forward)
    {
        // From an operation, a forward search for level 2 that leaves its class meets the next
        // class, opens it and stops at its first operation. If nothing is found the selection
        // stays, though branches opened on the way remain open.
        int r = current();
        const int n = static_cast<int>(nodes_.size());
        for (r += forward ? 1 : -1; r >= 1 && r <= n; r += forward ? 1 : -1) {
            const Node& e = nodes_[r - 1];
            if (e.level == target) {
                // Done before the selection, because selectRow() asks visible() whether Select may
                // be enabled.
                revealTo(r);
                selectRow(r);
                return;
            }
            if (e.level < target) setOpen(r, true);
        }
    }

    // The branches above row r opened, so that it shows.
    void revealTo(int r)
    {
        // The same climb as in visible(), opening each ancestor instead of testing it.
        int need = nodes_[r - 1].level;
        for (int i = r - 1; i >= 1 && need > 1; --i)
            if (nodes_[i - 1].level < need) {
                setOpen(i, true);
                need = nodes_[i - 1].level;
            }
    }

    // Carries out the record toolbar's commands on the tree: Last and First go to the next or
    // previous entry one level up, PageDown and PageUp to one of the same level, Next and Prior by
    // a single row.
    void navigate(int number)
    {
        const int r = current();
        const Node* n = at(r);
        if (!n) return;
        const int level = n->level;
        switch (number) {
        case rt::vcr::Last:
            // A first-level entry has just the root above it, so the command does nothing there.
            if (level > 1) search(level - 1, true);
            break;
        case rt::vcr::First:
            if (level > 1) search(level - 1, false);
            break;
        case rt::vcr::PageDown: search(level, true); break;
        case rt::vcr::PageUp: search(level, false); break;
        case rt::vcr::Next:
            // Opened first, so that the step down enters the branch: the row after a parent is its
            // first child.
            setOpen(r, true);
            if (r < static_cast<int>(nodes_.size())) selectRow(r + 1);
            break;
        case rt::vcr::Prior:
            if (r > 1) {
                setOpen(r - 1, true);
                // The row above may be the last entry of a closed branch, so its ancestors are
                // opened before it is selected.
                revealTo(r - 1);
                selectRow(r - 1);
            }
            break;
        default: break;
        }
    }

    void handle(const rt::Event& e)
    {
        using K = rt::EventKind;
        const std::string& c = e.control;
        switch (e.kind) {
        case K::OpenWindow:
            rt::toolbarTreeMode();
            syncSelect();
            break;
        case K::GainFocus:
            // What others changed meanwhile; a table that cannot be read closes the window.
            if (focusedOnce_) {
                if (book::sprReadCheck("")) rebuildKeeping();
                else closing_ = true;
            }
            // The first gain of focus finds the tree that run() has just built, so the rebuild
            // starts with the second.
            focusedOnce_ = true;
            break;
        case K::Expanded:
        case K::Contracted:
            if (c == kTree) {
                // The row's own state follows the user; ours and the expanded list with it.
                Node* n = at(e.row);
                if (n && n->level > 0 && n->parent) {
                    n->expanded = e.kind == K::Expanded;
                    remember(*n);
                }
                // Closing a branch may hide the selected operation, and opening one may show it
                // again, so the button is set anew.
                syncSelect();
            }
            break;
        case K::AlertKey:
            if (c == kTree && e.key == kCtrlRight) setOpen(current(), true);
            else if (c == kTree && e.key == kCtrlLeft) setOpen(current(), false);
            syncSelect();
            break;
        case K::NewSelection:
            if (c == kTree) syncSelect();
            break;
        case K::Accepted:
            // An accepted event without a control but with a command number comes from the
            // toolbar, so it is tested before the controls by name.
            if (c.empty() && e.number >= rt::vcr::kFirst) {
                navigate(e.number);
            } else if (c == kTree) {
                const Node* n = at(current());
                if (e.key == rt::keys::MouseLeft2 && selectMode() && n && n->level > 1) choose();
            } else if (c == kMode) {
                build();
                // The other mode lists other rows, so the old row number means nothing and the
                // selection returns to the root.
                selectRow(1);
            } else if (c == "?Insert") insert();
            else if (c == "?Change") change();
            else if (c == "?Delete") remove();
            else if (c == "?Select") choose();
            else if (c == "?Exit") win_->close();
            break;
        default:
            break;
        }
    }

    book::Request* rq_ = nullptr;
    rt::Window* win_ = nullptr;
    std::vector<Node> nodes_;
    std::set<std::pair<int, std::int64_t>> open_;  // the expanded entries: (level, id)
    bool focusedOnce_ = false;
    bool closing_ = false;
};

}  // namespace

void KLASS_TP()
{
    // A fresh object for each call, so the expanded list and the focus flag do not carry over from
    // an earlier opening.
    ClassifierTree().run();
}
