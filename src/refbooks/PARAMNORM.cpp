// PARAMNORM, window "Параметры нормирования": the norming parameters (SPRAV rows of kind 18)
// as a tree under one root, with U_PARAMNORM for adding, changing and deleting a row and drag
// and drop for hanging a sub-parameter elsewhere. The tree is built whole at opening, at every
// gain of focus, after an insert and after a drop, from one read of the kind; the branches the
// user opened stay open through the builds. Entries keep their row's id and parent only: the
// row is read again whenever an action needs it.
#include "refbooks/PARAMNORM.h"

#include "refbooks/U_PARAMNORM.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/book/SideRead.h"
#include "shared/book/TreeWalk.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Messages.h"
#include "shared/window/StandardWarnings.h"
#include "shared/window/WindowPosition.h"

#include <charconv>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTree = "?Tree";
constexpr const char* kDragId = "DRP";
constexpr const char* kRootText = " Параметры";
constexpr const char* kPopup = "&Добавить|&Изменить|&Удалить";
constexpr rt::KeyStroke kCtrlRight{rt::Key::Right, rt::Ctrl};
constexpr rt::KeyStroke kCtrlLeft{rt::Key::Left, rt::Ctrl};

struct Node {
    std::int32_t id = 0;      // 0: the root
    std::int32_t parent = 0;  // the parent's id; 0 for the root and the top parameters
    int depth = 0;            // 0 the root, 1 a top parameter, 2 a sub-parameter, ...
    bool branch = false;      // has sub-parameters
    bool expanded = false;
    std::string text;
};

// A kind-18 row as the build reads it.
struct Param {
    std::int32_t id = 0;
    std::int32_t parent = 0;
    bool top = false;  // ID_SPAR is null
    std::string name;
};

class NormTree : public book::TreeEntries {
public:
    void run()
    {
        book::Procedure p{&db::FINT, &db::FSTR, &db::SPRAV};
        if (!p.ok() || !book::sprReadCheck("SPRAV")) return;
        rt::Window w("Параметры нормирования", {0, 0, 420, 250}, "~IZDEL");
        win_ = &w;
        layout(w);
        build();
        w.setSelected(kTree, 1);
        for (rt::KeyStroke k : {kCtrlRight, kCtrlLeft, rt::keys::MouseRight, rt::keys::ContextMenu})
            w.alert(kTree, k);
        wnd::restorePosition(w, "PARAMNORM");
        w.open();
        while (auto e = w.accept()) handle(e);
        wnd::savePosition(w, "PARAMNORM");
    }

    // ---- the toolbar's walk ----
    int entries() const override { return static_cast<int>(nodes_.size()); }
    int depth(int row) const override { return nodes_[static_cast<std::size_t>(row - 1)].depth; }
    int current() const override { return win_->selected(kTree); }
    void open(int row) override { setOpen(row, true); }
    void select(int row) override { win_->setSelected(kTree, row); }

private:
    static void layout(rt::Window& w)
    {
        w.addTree(kTree, {4, 4, 412, 218}, {{"", 800, false, false, true}});
        w.setIcons(kTree, {"~kniga.ico"});
        w.setDragId(kTree, kDragId);
        w.setDropIds(kTree, {kDragId});
        w.addButton("?Close", {4, 228, 60, 16}, "Закрыть", "EXIT.ico");
        w.addButton("?Insert", {224, 228, 62, 16}, "Добавить", "NEWINSERT.ICO");
        w.addButton("?Change", {288, 228, 62, 16}, "Изменить", "NEWEDIT.ico");
        w.addButton("?Delete", {352, 228, 62, 16}, "Удалить", "NEWDELETE.ico");
    }

    // The whole tree again: every kind-18 row in one read by name, hung under its parent in
    // that order. A row whose parent is not shown (gone, of another kind, or in a loop of
    // parents stored elsewhere) is not reachable from the root and is left out, as the walk
    // by parents leaves it. A failed read has been told; the tree shows what was read.
    void build()
    {
        std::vector<Param> rows;
        book::sideRead("SELECT ID_SPR, ID_SPAR, L_NAME FROM SPRAV WHERE PRIZ_SPR = 18 ORDER BY L_NAME",
                       {}, [&](rt::Row& r) {
                           rows.push_back({static_cast<std::int32_t>(r.cols[0].toInt()),
                                           static_cast<std::int32_t>(r.cols[1].toInt()),
                                           r.cols[1].isNull(),
                                           std::string(rt::utf8::clip(r.cols[2].toString()))});
                           return true;
                       });
        std::unordered_map<std::int32_t, std::vector<std::size_t>> kids;
        std::vector<std::size_t> tops;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].top) tops.push_back(i);
            else kids[rows[i].parent].push_back(i);
        }
        nodes_.clear();
        nodes_.reserve(rows.size() + 1);
        nodes_.push_back({0, 0, 0, true, true, kRootText});
        // Depth first, each level by name; a row is placed once whatever the data says.
        std::vector<bool> placed(rows.size(), false);
        std::vector<std::pair<std::size_t, int>> stack;  // (row, depth), the next on top
        for (auto t = tops.rbegin(); t != tops.rend(); ++t) stack.push_back({*t, 1});
        while (!stack.empty()) {
            const auto [i, d] = stack.back();
            stack.pop_back();
            if (placed[i]) continue;
            placed[i] = true;
            const Param& p = rows[i];
            Node n{p.id, p.top ? 0 : p.parent, d, false, false, p.name};
            if (const auto k = kids.find(p.id); k != kids.end()) {
                for (auto c = k->second.rbegin(); c != k->second.rend(); ++c)
                    if (!placed[*c]) {
                        stack.push_back({*c, d + 1});
                        n.branch = true;
                    }
                n.expanded = n.branch && open_.count({d, p.id}) > 0;
            }
            nodes_.push_back(std::move(n));
        }
        show();
    }

    static rt::ListRow row(const Node& n)
    {
        rt::ListRow r;
        r.cells = {n.text};
        r.icon = n.depth == 0 ? 1 : 0;
        r.level = n.depth;
        r.expanded = n.depth == 0 || n.expanded;
        r.expandable = n.branch && n.depth > 0;
        return r;
    }

    void show()
    {
        std::vector<rt::ListRow> rows;
        rows.reserve(nodes_.size());
        for (const Node& n : nodes_) rows.push_back(row(n));
        win_->setRows(kTree, std::move(rows));
    }

    Node* at(int r) { return r >= 1 && r <= entries() ? &nodes_[static_cast<std::size_t>(r - 1)] : nullptr; }

    int find(int depth, std::int32_t id) const
    {
        for (std::size_t i = 1; i < nodes_.size(); ++i)
            if (nodes_[i].id == id && (depth == 0 || nodes_[i].depth == depth))
                return static_cast<int>(i) + 1;
        return 0;
    }

    void setOpen(int r, bool open)
    {
        Node* n = at(r);
        if (!n || !n->branch || n->depth == 0 || n->expanded == open) return;
        n->expanded = open;
        remember(*n);
        win_->setRow(kTree, r, row(*n));
    }

    void remember(const Node& n)
    {
        if (n.expanded) open_.insert({n.depth, n.id});
        else open_.erase({n.depth, n.id});
    }

    // Rebuilt with the cursor back on the entry of the same depth and row, when it is there.
    void rebuildKeeping()
    {
        const Node* n = at(current());
        const int d = n ? n->depth : 0;
        const std::int32_t id = n ? n->id : 0;
        build();
        const int r = d == 0 ? 1 : find(d, id);
        select(r > 0 ? r : 1);
    }

    // The entry's row into the SPRAV buffer; false when it has gone.
    static bool readRow(const Node& n)
    {
        rt::Table& t = rt::Table::of(db::SPRAV);
        t.rec().clear();
        t.rec().set("SPR:ID_SPR", n.id);
        return t.get(*db::SPRAV.primaryKey());
    }

    int callForm(int request)
    {
        glo::GLOBALREQUEST = request;
        glo::VCRREQUEST = 0;
        U_PARAMNORM();
        const int answer = glo::GLOBALRESPONSE;
        glo::GLOBALREQUEST = 0;
        glo::GLOBALRESPONSE = 0;
        glo::VCRREQUEST = 0;  // the tree does not move on a form's navigation request
        return answer;
    }

    // A new top parameter on the root, a sub-parameter on a top, a sibling deeper down.
    void insert()
    {
        const int r = current();
        Node* n = at(r);
        if (!n) return;
        rt::Record& rec = rt::Table::of(db::SPRAV).rec();
        rec.clear();
        if (n->depth == 1) rec.set("SPR:ID_SPAR", n->id);
        else if (n->depth >= 2) rec.set("SPR:ID_SPAR", n->parent);
        if (callForm(1) != 1) return;
        if (n->depth > 0) {
            n->expanded = true;
            open_.insert({n->depth, n->id});
        }
        const auto written = static_cast<std::int32_t>(rec.toInt("SPR:ID_SPR"));
        build();
        const int found = find(0, written);
        select(found > 0 ? found : 1);
    }

    void change()
    {
        const int r = current();
        Node* n = at(r);
        if (!n || n->depth == 0) return;
        if (!readRow(*n)) {
            rebuildKeeping();  // gone meanwhile: the tree as it is now
            return;
        }
        if (callForm(2) != 1) return;
        n->text = rt::Table::of(db::SPRAV).rec().clip("SPR:L_NAME");
        win_->setRow(kTree, r, row(*n));
    }

    // A parameter that still has sub-parameters stays: they would hang on nothing.
    void remove()
    {
        const int r = current();
        Node* n = at(r);
        if (!n || n->depth == 0) return;
        const rt::Value kids = book::sideValue(
            "SELECT COUNT(*) FROM SPRAV WHERE ID_SPAR = ? AND PRIZ_SPR = 18", {rt::Value(n->id)},
            rt::Value(std::int64_t{-1}));
        if (kids.toInt() != 0) {
            if (kids.toInt() > 0)
                SOOB("У параметра есть подчинённые параметры: удалите или перенесите сначала их.",
                     "Внимание!");
            return;
        }
        if (!readRow(*n)) {
            rebuildKeeping();
            return;
        }
        if (callForm(3) != 1) return;
        const std::int32_t parent = n->parent;
        const int d = n->depth;
        nodes_.erase(nodes_.begin() + (r - 1));
        win_->removeRow(kTree, r);
        // A parent whose last sub-parameter went is a leaf again.
        if (const int p = d > 1 ? find(d - 1, parent) : 0;
            p > 0 && (p >= entries() || depth(p + 1) <= depth(p))) {
            Node& pn = nodes_[static_cast<std::size_t>(p - 1)];
            pn.branch = pn.expanded = false;
            win_->setRow(kTree, p, row(pn));
        }
        select(r - 1);
    }

    // A drag carries the row's id; the root and the top parameters stay where they are.
    void dragged(const rt::Event& e)
    {
        const Node* n = at(e.row);
        if (!n || n->depth < 2) win_->refuseDrag();
        else win_->setDragText(std::to_string(n->id));
    }

    // Dropped on a top parameter the row becomes its sub-parameter, on a deeper entry that
    // entry's sibling; on the root nothing happens.
    void dropped(const rt::Event& e)
    {
        const Node* target = at(e.row);
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(e.text.data(), e.text.data() + e.text.size(), id);
        if (!target || target->depth == 0 || ec != std::errc{} || id == 0) return;
        const std::int32_t parent = target->depth == 1 ? target->id : target->parent;
        const int from = find(0, id);
        if (from > 0 && nodes_[static_cast<std::size_t>(from - 1)].parent == parent) return;  // its place
        const int moved = move(id, parent);
        if (moved < 0) {
            rt::beep();
            SOOB("Параметр нельзя перенести в его собственную ветвь.", "Внимание!");
            return;
        }
        if (moved > 0) {
            const int p = find(0, parent);
            if (p > 0) open_.insert({depth(p), parent});  // where it went, shown
        }
        build();
        const int r = find(0, id);
        select(r > 0 ? r : 1);
    }

    // Hangs row `id` under `parent` in one transaction, after walking up from `parent`: the
    // row itself on the way would make a loop (-1, nothing written). 1 when written, 0 when
    // nothing was (the parent gone, a loop stored already, a failure told by SQLERR).
    static int move(std::int32_t id, std::int32_t parent)
    {
        rt::Transaction tx(2, {&rt::Table::of(db::SPRAV)});
        if (!tx.began()) {
            svc::reportSqlFailure(rt::Table::error(), "SET TRANSACTION");
            return 0;
        }
        std::set<std::int32_t> seen;
        for (std::int32_t up = parent; up != 0;) {
            if (up == id) return -1;
            if (!seen.insert(up).second) return 0;
            rt::Value next(std::int64_t{-1});
            const bool read = book::sideRead("SELECT ID_SPAR FROM SPRAV WHERE ID_SPR = ?", {rt::Value(up)},
                                             [&](rt::Row& r) {
                                                 next = r.cols[0];
                                                 return false;
                                             });
            if (!read || (!next.isNull() && next.toInt() < 0)) return 0;  // failed, or gone
            up = next.isNull() ? 0 : static_cast<std::int32_t>(next.toInt());
        }
        constexpr std::string_view sql = "UPDATE SPRAV SET ID_SPAR = ? WHERE ID_SPR = ? AND PRIZ_SPR = 18";
        rt::Session& s = rt::Session::current();
        if (!s.exec(sql, {rt::Value(parent), rt::Value(id)})) {
            const rt::Error err = s.error();
            tx.rollback();
            svc::reportSqlFailure(err, sql);
            return 0;
        }
        if (!tx.commit()) {
            svc::reportSqlFailure(rt::Table::error(), "COMMIT");
            return 0;
        }
        return 1;
    }

    void popup()
    {
        switch (rt::popup(kPopup)) {
        case 1: insert(); break;
        case 2: change(); break;
        case 3: remove(); break;
        default: break;
        }
    }

    void handle(const rt::Event& e)
    {
        using K = rt::EventKind;
        const std::string& c = e.control;
        switch (e.kind) {
        case K::OpenWindow: rt::toolbarTreeMode(); break;
        case K::GainFocus:
            if (focusedOnce_) rebuildKeeping();
            focusedOnce_ = true;
            break;
        case K::Expanded:
        case K::Contracted:
            // The row's own state follows the user; ours and the expanded set with it.
            if (Node* n = at(e.row); c == kTree && n && n->depth > 0 && n->branch) {
                n->expanded = e.kind == K::Expanded;
                remember(*n);
            }
            break;
        case K::AlertKey:
            if (c != kTree) break;
            if (e.key == kCtrlRight) setOpen(current(), true);
            else if (e.key == kCtrlLeft) setOpen(current(), false);
            else if (e.key == rt::keys::MouseRight || e.key == rt::keys::ContextMenu) popup();
            break;
        case K::Drag:
            if (c == kTree) dragged(e);
            break;
        case K::Drop:
            if (c == kTree) dropped(e);
            break;
        case K::Accepted:
            if (c.empty() && e.number >= rt::vcr::kFirst) book::walkTree(*this, e.number);
            else if (c == "?Insert") insert();
            else if (c == "?Change") change();
            else if (c == "?Delete") remove();
            else if (c == "?Close") win_->close();
            break;
        default: break;
        }
    }

    rt::Window* win_ = nullptr;
    std::vector<Node> nodes_;
    std::set<std::pair<int, std::int32_t>> open_;  // the expanded set: (depth, id)
    bool focusedOnce_ = false;
};

}  // namespace

void PARAMNORM()
{
    NormTree().run();
}
