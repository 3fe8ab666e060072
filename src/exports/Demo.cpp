// DEMO, the sample window: forty rows held in memory and shown a page at a time, the way
// the real browses show their views; an entry names a new row, Insert adds it, Delete asks
// and removes the highlighted one, the right mouse button offers both in a popup.
#include "exports/Demo.h"

#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kList = "?LIST1";

struct Item {
    std::string name;
    std::string code;
};

class Page {
public:
    explicit Page(rt::Window& w) : w_(w)
    {
        for (int i = 1; i <= 40; ++i) {
            char name[32], code[8];
            std::snprintf(name, sizeof name, "Ресурс %02d", i);
            std::snprintf(code, sizeof code, "%03d", i * 10);
            items_.push_back({name, code});
        }
    }

    int size() const { return w_.visibleRows(kList); }
    int count() const { return static_cast<int>(items_.size()); }
    // The item under the highlight, -1 when none.
    int current() const
    {
        int sel = w_.selected(kList);
        return sel > 0 && top_ + sel - 1 < count() ? top_ + sel - 1 : -1;
    }

    void show(int highlight)
    {
        int n = size();
        top_ = std::clamp(top_, 0, std::max(0, count() - n));
        std::vector<rt::ListRow> rows;
        for (int i = top_; i < count() && i < top_ + n; ++i)
            rows.push_back(rt::ListRow{{items_[i].name, items_[i].code}});
        int shown = static_cast<int>(rows.size());
        w_.setRows(kList, std::move(rows));
        w_.setSelected(kList, shown ? std::clamp(highlight, 1, shown) : 0);
        w_.setThumb(kList, count() <= n ? 0 : top_ == 0 ? 0 : top_ + n >= count() ? 100 : 50);
        bool any = shown > 0;
        w_.enable("?Delete", any);
        rt::toolbarListMode(true, false, any, false);
    }

    void scroll(int by)  // rows; the highlight stays on its line
    {
        int sel = w_.selected(kList);
        top_ += by;
        show(sel);
    }
    void page(int dir) { scroll(dir * size()); }
    void step(int dir)  // the highlight one row on, the page with it at an edge
    {
        int sel = w_.selected(kList), shown = w_.rowCount(kList);
        if (dir > 0 && sel < shown) show(sel + 1);
        else if (dir < 0 && sel > 1) show(sel - 1);
        else scroll(dir);
    }
    void top() { top_ = 0; show(1); }
    void bottom() { top_ = count(); show(size()); }
    void drag(int thumb)
    {
        if (thumb <= 1) top();
        else if (thumb >= 100) bottom();
    }

    void add(const std::string& name)
    {
        int at = current() < 0 ? count() : current() + 1;
        items_.insert(items_.begin() + at, Item{name, std::to_string(count() * 10 + 10)});
        top_ = std::max(0, at - size() + 1);
        show(at - top_ + 1);
    }
    void removeCurrent()
    {
        int at = current();
        if (at < 0) return;
        int sel = w_.selected(kList);
        items_.erase(items_.begin() + at);
        show(sel);
    }

private:
    rt::Window& w_;
    std::vector<Item> items_;
    int top_ = 0;
};

}  // namespace

void DEMO()
{
    rt::Window w(demo::kTitle, {20, 20, 260, 170}, "~DEMO");
    w.addList(kList, {4, 4, 200, 142},
              {{"Наименование", 111, true, true}, {"Код", 60, true, true}});
    w.setPaged(kList);
    w.alert(kList, rt::keys::Insert);
    w.alert(kList, rt::keys::Delete);
    w.alert(kList, rt::keys::MouseRight);
    w.addPrompt("?PROMPT1", {4, 152, 44, 10}, "&Название:");
    w.addEntry("?NAME", {50, 151, 154, 12}, "@s20");
    w.addButton("?Insert", {210, 4, 46, 14}, "", "insert");
    w.setTip("?Insert", "Добавить");
    w.addButton("?Delete", {210, 22, 46, 14}, "", "delete");
    w.setTip("?Delete", "Удалить");
    w.addButton("?Close", {210, 150, 46, 14}, "Закрыть");
    w.setMinSize(200, 120);
    w.open();

    Page page(w);
    auto insert = [&] {
        std::string name = w.value("?NAME");
        while (!name.empty() && name.back() == ' ') name.pop_back();
        if (name.empty()) {
            rt::message("Введите наименование !", "Внимание !", rt::Icon::Exclamation);
            w.select("?NAME");
            return;
        }
        page.add(name);
        w.setValue("?NAME", "");
        w.select(kList);
    };
    auto remove = [&] {
        if (page.current() < 0) return;
        if (rt::message("Удалить отмеченную запись ?", "Внимание !", rt::Icon::Question,
                        rt::Yes | rt::No, rt::No) == rt::Yes)
            page.removeCurrent();
        w.select(kList);
    };

    while (auto e = w.accept()) {
        using K = rt::EventKind;
        switch (e.kind) {
        case K::OpenWindow:
            page.show(1);
            w.select(kList);
            break;
        case K::Resize:
            page.show(w.selected(kList));
            break;
        case K::ScrollDown: page.scroll(1); break;
        case K::ScrollUp: page.scroll(-1); break;
        case K::PageDown: page.page(1); break;
        case K::PageUp: page.page(-1); break;
        case K::ScrollTop: page.top(); break;
        case K::ScrollBottom: page.bottom(); break;
        case K::ScrollDrag: page.drag(e.number); break;
        case K::AlertKey:
            if (e.key == rt::keys::Insert) insert();
            else if (e.key == rt::keys::Delete) remove();
            else if (e.key == rt::keys::MouseRight) {
                std::string menu = "Добавить|Удалить|-|~Выбор";
                if (page.current() < 0) menu = "Добавить|~Удалить|-|~Выбор";
                switch (rt::popup(menu)) {
                case 1: insert(); break;
                case 2: remove(); break;
                default: break;
                }
            }
            break;
        case K::Accepted:
            if (e.control == "?Insert" || e.number == rt::vcr::Insert) insert();
            else if (e.control == "?Delete" || e.number == rt::vcr::Delete) remove();
            else if (e.control == "?Close") w.close();
            else if (e.control == kList && page.current() >= 0)
                w.setValue("?NAME", w.row(kList, w.selected(kList))->cells[0]);
            else if (e.number == rt::vcr::Last) page.bottom();
            else if (e.number == rt::vcr::First) page.top();
            else if (e.number == rt::vcr::PageDown) page.page(1);
            else if (e.number == rt::vcr::PageUp) page.page(-1);
            else if (e.number == rt::vcr::Next) page.step(1);
            else if (e.number == rt::vcr::Prior) page.step(-1);
            else if (e.number == rt::vcr::Help) rt::showHelp(w.help());
            break;
        default:
            break;
        }
    }
}
