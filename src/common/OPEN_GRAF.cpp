// OPEN_GRAF: the list of programs for file types, edited in a group below it; every delete
// and every OK writes the whole settings file (apart, then renamed over the old one).
#include "common/OPEN_ESKIZ.h"

#include "common/ProgramSettings.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Frontend.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/services/Messages.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kList = "?List";
constexpr const char* kInsert = "?Insert";
constexpr const char* kChange = "?Change";
constexpr const char* kDelete = "?Delete";
constexpr const char* kClose = "?Close";
constexpr const char* kTypes = "?Types";
constexpr const char* kName = "?Name";
constexpr const char* kCommand = "?Command";
constexpr const char* kBrowse = "?Browse";
constexpr const char* kCancel = "?Cancel";
constexpr const char* kOk = "?OK";
// Controls of the editing group, hidden and shown as one. A control added to the group in build
// must be listed here too, or it stays on screen while the group is closed.
const char* const kGroup[] = {"?Group",     "?TypesText", kTypes,  "?NameText", kName,
                              "?CommandText", kCommand,   kBrowse, kCancel,     kOk};

const char* const kEarlierNotice =
    "Для каждой программы нажмите \"Изменить\" и введите список типов файлов, которые она "
    "обрабатывает через любой разделитель.\r\n  Дубли программ удалите.";

// Only spaces at the end go: "app  " becomes "app" and a string of nothing but spaces becomes
// empty, while leading spaces and tabs stay.
std::string cutRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Holds the programs in rows_ and edits them through one window. Typed text lives in the group's
// entries until OK copies it to rows_; store then saves, sorts and redraws. List positions count
// from 1, so position r is rows_[r - 1].
class Settings {
public:
    void run()
    {
        std::error_code ec;
        // Kept for ok(), which returns here before saving. A failed call leaves the path empty,
        // and ok() then skips the return.
        home_ = std::filesystem::current_path(ec);
        const std::vector<std::string> entries = files::readEntries();
        // The layout is judged once over the whole list, so every entry is converted by the same
        // rule. Nothing is written at this point; the converted rows reach the file with the first
        // OK or delete.
        const bool earlier = files::isEarlierLayout(entries);
        if (earlier) SOOB(kEarlierNotice);
        for (const std::string& e : entries)
            rows_.push_back(earlier ? files::earlierLayout(e) : files::currentLayout(e));
        build();
        show();
        win_.open();
        wnd::restorePosition(win_, "OPEN_GRAF");
        if (!rows_.empty()) win_.setSelected(kList, 1);
        // Closing the window while the group is open drops what was typed there, since only ok()
        // moves it into rows_.
        while (auto e = win_.accept()) {
            if (e.kind == rt::EventKind::CloseWindow) break;
            if (e.is(rt::EventKind::Accepted, kClose)) break;
            handle(e);
        }
        wnd::savePosition(win_, "OPEN_GRAF");
        win_.close();
    }

private:
    void build()
    {
        win_.setResizable(false);
        win_.addList(kList, {4, 4, 352, 120},
                     {{"Программа", 70, true, true}, {"Типы файлов", 110, true, true},
                      {"Командная строка", 170, true, true}});
        win_.addButton(kInsert, {4, 128, 70, 16}, "Новая запись");
        win_.addButton(kChange, {78, 128, 70, 16}, "Изменить запись");
        win_.addButton(kDelete, {152, 128, 70, 16}, "Удалить запись");
        win_.addButton(kClose, {306, 128, 50, 16}, "Закрыть");
        win_.addPanel("?Group", {4, 148, 352, 76});
        win_.addPrompt("?TypesText", {8, 154, 74, 10}, "Типы файлов:");
        win_.addEntry(kTypes, {84, 152, 268, 12}, "@s100");
        win_.addPrompt("?NameText", {8, 170, 74, 10}, "Программа:");
        win_.addEntry(kName, {84, 168, 100, 12}, "@s20");
        win_.addPrompt("?CommandText", {8, 186, 74, 10}, "Командная строка:");
        win_.addEntry(kCommand, {84, 184, 250, 12}, "@s300");
        win_.addButton(kBrowse, {336, 184, 16, 12}, "...");
        win_.addButton(kCancel, {200, 204, 100, 16}, "Отменить все изменения");
        win_.addButton(kOk, {304, 204, 48, 16}, "OK");
        // The window opens with the list alone; Insert or Change brings the group up.
        for (const char* c : kGroup) win_.hide(c);
    }

    void show()
    {
        std::vector<rt::ListRow> rows;
        // Upper case and the cut to 255 characters are for display only. The command entry takes
        // 300, so Change loads its text from rows_ and not from the list.
        for (const files::Program& p : rows_)
            rows.push_back({{p.name, files::upper(p.types), rt::utf8::left(p.command, 255)}});
        win_.setRows(kList, std::move(rows));
    }

    void group(bool on)
    {
        for (const char* c : kGroup) win_.hide(c, !on);
    }

    void handle(const rt::Event& e)
    {
        using rt::EventKind;
        if (e.is(EventKind::Accepted, kInsert)) {
            // Zero sends ok() down the path that checks for duplicates and appends.
            editing_ = 0;
            group(true);
            win_.select(kName);
        } else if (e.is(EventKind::Accepted, kChange)) {
            const int r = win_.selected(kList);
            if (rows_.empty() || r < 1) return;
            // The position is remembered because the list stays usable while the group is open, so
            // the highlight may move before OK.
            editing_ = r;
            win_.setValue(kTypes, rows_[r - 1].types);
            win_.setValue(kName, rows_[r - 1].name);
            win_.setValue(kCommand, rows_[r - 1].command);
            group(true);
            win_.select(kTypes);
        } else if (e.is(EventKind::Accepted, kDelete)) {
            const int r = win_.selected(kList);
            if (rows_.empty() || r < 1) return;
            if (!SOOB("Удалить запись ?", "Внимание!", 1, SoobIcon::Exclamation)) return;
            rows_.erase(rows_.begin() + (r - 1));
            store();
        } else if (e.is(EventKind::Accepted, kBrowse)) {
            rt::FileDialogSpec spec;
            spec.kind = rt::FileDialogSpec::Open;
            spec.title = "Выбор графического файла.";
            // Shown as the one filter "*.exe"; programs here carry no extension, so the
            // filter is whether the file may be run.
            spec.filters = "*.exe|*";
            spec.programs = true;
            std::error_code ec;
            // The working directory belongs to the whole process, so it is put back after the
            // dialog whether or not a file was picked.
            const auto before = std::filesystem::current_path(ec);
            const std::optional<std::string> path = rt::fileDialog(spec);
            std::filesystem::current_path(before, ec);
            // A picked file replaces the whole command, typed arguments included; a dismissed
            // dialog leaves the entry as it was.
            if (path) win_.setValue(kCommand, std::filesystem::absolute(*path, ec).string());
        } else if (e.is(EventKind::Accepted, kCancel)) {
            // Nothing needs undoing, as rows_ has not been touched yet. Deletes and earlier OKs
            // are already stored and stay.
            group(false);
        } else if (e.is(EventKind::Accepted, kOk)) {
            ok();
        }
    }

    void ok()
    {
        std::error_code ec;
        if (!home_.empty()) std::filesystem::current_path(home_, ec);
        // The fields go in as name, types, command, which is not the order on screen.
        files::Program p{cutRight(win_.value(kName)), cutRight(win_.value(kTypes)),
                         cutRight(win_.value(kCommand))};
        // Only a new entry is compared with the others, so a changed row does not collide with
        // itself. The match is exact after trimming: "Paint" and "PAINT" count as two names. A
        // duplicate returns early, leaving the group open with its text for correction.
        if (editing_ == 0) {
            for (const files::Program& r : rows_) {
                if (r.name == p.name) {
                    SOOB("Дублирование имени программы.");
                    return;
                }
            }
            for (const files::Program& r : rows_) {
                if (r.command == p.command) {
                    SOOB("Дублирование пути программы.");
                    return;
                }
            }
            rows_.push_back(p);
        } else if (editing_ <= static_cast<int>(rows_.size())) {
            rows_[editing_ - 1] = p;
        }
        group(false);
        store();
    }

    void store()
    {
        // A non-empty result is the error text. The rows stay changed in memory, and the next
        // store passes the full list again.
        if (std::string why = files::save(rows_); !why.empty()) SOOB(why, "Ошибка");
        // The list shows the rows in the file's order.
        std::stable_sort(rows_.begin(), rows_.end(), [](const files::Program& a,
                                                        const files::Program& b) {
            return a.command < b.command;
        });
        show();
        // Sorting by command can move the row just edited, so the highlight goes to the first row
        // instead of an old position.
        if (!rows_.empty()) win_.setSelected(kList, 1);
    }

    rt::Window win_{"Настройка приложений Windows", {0, 0, 360, 228}, "~OPEN_GRAF"};
    std::vector<files::Program> rows_;
    std::filesystem::path home_;
    int editing_ = 0;  // the row opened for change; 0 a new entry
};

}  // namespace

void OPEN_GRAF()
{
    Settings s;
    s.run();
    // Set however the window was closed, as PDFILE does at its end.
    glo::GLOBALRESPONSE = 2;
}
