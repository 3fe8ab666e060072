// U_FILEESK: one entry on the document name; OK writes it only when it changed (the first
// 255 characters, trailing blanks not counted), so a longer stored name is kept whole.
#include "common/PDFILE.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/book/Request.h"
#include "shared/records/FILEESK.h"
#include "shared/records/PassThrough.h"
#include "shared/services/Messages.h"
#include "shared/window/WindowPosition.h"

namespace {

constexpr const char* kName = "?FLE:TXTF";
constexpr std::size_t kShown = 255;

// Only blanks at the end go, tabs stay; a text of nothing but blanks becomes empty.
std::string cutRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

void U_FILEESK()
{
    {
        book::OpenTables tables{&db::FILEESK, &db::FINT};
        if (tables.ok()) {
            rt::Table& t = rt::Table::of(db::FILEESK);
            // The caller must have the document's row in this FILEESK buffer. The id is copied now
            // because the buffer is cleared before the write.
            const std::int64_t id = t.rec().toInt("FLE:ID_FLE");
            // Cut to what the entry can hold, then trimmed again, since the cut itself may end on
            // a blank. The typed text is trimmed the same way, so OK on an untouched name of 300
            // characters compares the same first 255 and writes nothing.
            const std::string before = cutRight(rt::utf8::left(t.rec().clip("FLE:TXTF"), kShown));
            rt::Window win("Изменение наименования документа", {0, 0, 280, 56}, "~U_FILEESK");
            win.setResizable(false);
            win.addPrompt("?Prompt", {4, 6, 100, 10}, "Наименование документа:");
            win.addEntry(kName, {4, 18, 272, 12}, "@s255");
            win.setValue(kName, before);
            win.addButton("?OK", {170, 36, 50, 16}, "OK");
            win.addButton("?Cancel", {226, 36, 50, 16}, "Отмена");
            win.open();
            wnd::restorePosition(win, "U_FILEESK");
            while (auto e = win.accept()) {
                if (e.kind == rt::EventKind::CloseWindow || e.is(rt::EventKind::Accepted, "?Cancel"))
                    break;
                // Any other event goes back to waiting; only OK gets past this line.
                if (!e.is(rt::EventKind::Accepted, "?OK")) continue;
                const std::string name = cutRight(win.value(kName));
                if (name != before) {
                    // Read the row by its key and write the name back: the text is bound.
                    t.rec().clear();
                    t.rec().set("FLE:ID_FLE", id);
                    // Reading the whole row again before the name is set means the write starts
                    // from the row's stored fields, not from the cleared buffer. If the read
                    // fails, the failure is told and nothing is written.
                    if (!t.get(*db::FILEESK.key("PK_FILEESK"))) {
                        svc::reportSqlFailure(rt::Table::error(),
                                              "UPDATE FILEESK SET TXTF = ? WHERE ID_FLE = ?");
                    } else {
                        t.rec().set("FLE:TXTF", name);
                        if (!t.put())
                            svc::reportSqlFailure(rt::Table::error(),
                                                  "UPDATE FILEESK SET TXTF = ? WHERE ID_FLE = ?");
                    }
                }
                // OK ends the loop in every case: name unchanged, written or failed. After a
                // failure the message is all the user gets; the window does not stay open for
                // another try.
                break;
            }
            wnd::savePosition(win, "U_FILEESK");
            win.close();
        }
    }
    // The answer is 2 on every path, also when the tables did not open, so a caller cannot tell
    // from it whether the name changed. The inner block has ended by now, so `tables` is destroyed
    // before the answer is set.
    glo::GLOBALRESPONSE = 2;
}
