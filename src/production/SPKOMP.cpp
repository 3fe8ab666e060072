// SPKOMP (see SPKOMP.h). The kit is read in place under its lock, row by row; the search
// position is kept across reloads of the kit, and one past the end starts from the top.
#include "production/SPKOMP.h"

#include "common/TERMINS_NEW.h"
#include "production/OperationKit.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/services/HandOver.h"
#include "shared/window/WindowPosition.h"

#include <mutex>

namespace production {
namespace {

constexpr const char* kProcedure = "SPKOMP";
constexpr const char* kClose = "?Close";
constexpr const char* kText = "?SearchText";
constexpr const char* kFind = "?Find";
constexpr const char* kChoose = "?Choose";
constexpr const char* kList = "?List";

// The search text, kept between openings of the window.
std::mutex textLock;
// Guarded by textLock because every SPKOMP thread shares it. Code that needs the text for longer
// copies it under the lock.
std::string searchText;

std::string clipped(std::string_view s) { return std::string(rt::utf8::clip(s)); }

class Search {
public:
    // An empty caller means there is no thread to answer: the window still searches, but choose()
    // hands nothing over.
    Search(rt::Window& w, std::optional<int> caller) : w_(w), caller_(caller) {}

    void layout()
    {
        w_.addButton(kClose, {4, 4, 20, 16}, "", "cancel.ico");
        w_.addPrompt("?SearchText:Prompt", {30, 8, 30, 10}, "Поиск:");
        w_.addEntry(kText, {62, 6, 120, 12}, "@s30");
        w_.addButton(kFind, {186, 4, 20, 16}, "", "binocular.ico");
        w_.addButton(kChoose, {210, 4, 40, 16}, "Выбор");
        w_.addList(kList, {4, 24, 292, 172},
                   {{"", 0}, {"", 0}, {"", 0}, {"Наименование/Обозначение", 280}});
        // The one visible column shows two lines, the designation above the name. show() joins
        // them with a newline to match.
        w_.update(kList, [](rt::Control& c) { c.columns[3].lines = 2; });
        std::lock_guard lock(textLock);
        w_.setValue(kText, searchText);
    }

    // Answers the response: 1 after the close button (2 when entered for a selection), else 2.
    int run(int entry)
    {
        show();
        w_.open();
        wnd::restorePosition(w_, kProcedure);
        w_.select(kClose);
        // The answer when the window is closed other than by its own button.
        int response = 2;
        while (auto e = w_.accept()) {
            switch (e.kind) {
            case rt::EventKind::GainFocus:
                // The card can reload or cut the kit while this window is in the background, so
                // the list is rebuilt when it gets the focus back.
                show();
                break;
            case rt::EventKind::Accepted:
                if (e.control == kClose) {
                    response = entry == 4 ? 2 : 1;
                    w_.close();
                } else if (e.control == kText) {
                    takeText();
                    // A newly accepted text searches from the top. The find button leaves the
                    // position alone and so goes on to the next match.
                    position_ = 0;
                    find();
                } else if (e.control == kFind) {
                    takeText();
                    find();
                } else if (e.control == kChoose || e.control == kList) {
                    choose();
                }
                break;
            case rt::EventKind::CloseWindow:
                wnd::savePosition(w_, kProcedure);
                break;
            default:
                break;
            }
        }
        return response;
    }

private:
    void takeText()
    {
        std::lock_guard lock(textLock);
        searchText = clipped(w_.value(kText));
    }

    // The kit as it is now into the list; the selection kept where it can be.
    void show()
    {
        std::vector<rt::ListRow> rows;
        for (const KitRow& k : Kit::shared().rows())
            rows.push_back({{k.nmash, k.nomtp, k.oper ? std::to_string(k.oper) : std::string(),
                             k.obozn + "\n" + k.nam}});
        const int n = static_cast<int>(rows.size());
        // Read before the rows are replaced, so that it can be put back and clamped: selection 7
        // in a list cut to 4 rows becomes 4, and no selection becomes row 1.
        const int sel = w_.selected(kList);
        w_.setRows(kList, std::move(rows));
        w_.setSelected(kList, n == 0 ? 0 : std::clamp(sel, 1, n));
    }

    void find()
    {
        std::string text;
        {
            // The lock is held just for the copy, not while the kit is searched.
            std::lock_guard lock(textLock);
            text = searchText;
        }
        if (text.empty()) return;
        show();  // the rows the kit holds now
        const int n = Kit::shared().size();
        if (position_ > n) position_ = 0;  // the kit was cut meanwhile
        while (true) {
            // Positions count from 1, and the step comes first so that a repeated search leaves
            // the row it found. With matches in rows 3 and 8 of 10, successive finds give 3, then
            // 8, then nothing, then 3 again. The find that runs off the end leaves the selection
            // where it was.
            ++position_;
            const auto row = Kit::shared().row(position_);
            if (!row) {
                position_ = 0;
                return;
            }
            // Matches a piece anywhere in the designation, with case counting. The name in the
            // second line isn't searched.
            if (row->obozn.find(text) != std::string::npos) {
                w_.setSelected(kList, position_);
                return;
            }
        }
    }

    void choose()
    {
        // The row is taken from the kit as it is now, by its place in the list. A place the kit no
        // longer has gives no row, and nothing is handed over.
        const auto row = Kit::shared().row(w_.selected(kList));
        if (!row || !caller_) return;
        svc::handOver(VYBOR_KOMP, clipped(row->obozn), *caller_);
    }

    rt::Window& w_;
    std::optional<int> caller_;
    int position_ = 0;
};

}  // namespace
}  // namespace production

void SPKOMP(const std::string& caller)
{
    using namespace production;
    book::Request rq = book::Request::enter();
    const std::optional<int> to = terms::callerThread(caller);
    {
        rt::Window w(kSearchTitle, {0, 0, 300, 200}, "~SPKOMP");
        Search s(w, to);
        s.layout();
        rq.response = s.run(rq.entry);
    }
    // Sent after the window is gone. The card takes it as the sign that this thread has ended its
    // work and forgets the thread number, so that its button can start a new search.
    if (to) svc::handOver(VYBOR_KOMP, kSearchClosed, *to);
    rq.leave();
}
