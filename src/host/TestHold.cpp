// The crash tests' plays: the real procedures on procedure threads, as the menu starts them,
// with the headless driver as their user.
#include "host/TestHold.h"

#include "common/KALENDAR.h"
#include "exports/Exports.h"
#include "runtime/core/Dates.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

namespace host::testhold {

namespace {

using rt::headless::Driver;

void playBook(Driver& ui)
{
    rt::start([] { exports::runFromMenu(*exports::find("RESURSES")); });
    auto book = ui.window("Справочник ресурсов").settle();
    book.key("?List", rt::keys::Insert);
    auto added = ui.window("Новая запись").settle();
    added.type("?SPR:S_NAME", kBookName);
    added.choose("?Unit", kBookUnit);
    added.press("?OK");
    if (!ui.waitNoWindow("Новая запись")) ui.fail("the new resource stays in its form");
    book.settle();
    if (book.cell("?List", book.selected("?List"), 1) != kBookName)
        ui.fail("the new resource is not the highlighted row");
    book.key("?List", rt::keys::CtrlEnter);
    auto changed = ui.window("Изменение записи").settle();
    changed.type("?SPR:S_NAME", kBookChangedName);
    changed.press("?OK");
    ui.answer(rt::Yes);  // "Изменить эти данные ?": the write runs into the hold
}

void playCalendar(Driver& ui)
{
    rt::start([] {
        glo::GLOBALREQUEST = 0;
        KALENDAR(rt::dateOf(kCalendarYear, kCalendarMonth, kCalendarDay));
    });
    auto w = ui.window("Календарь").settle();
    w.press("?IZMENA");
    w.press("?Day" + std::to_string(kCalendarDay));
    w.press("?TIPS1");
    w.type("?LOC:WORKINGHOURS", kCalendarLength);
    w.type("?KOL", std::to_string(kCalendarYears));
    w.press("?Save");  // the first year's row, then the next year's write runs into the hold
}

}  // namespace

bool startFromEnvironment()
{
    const char* play = std::getenv("MIRTA_TEST_PLAY");
    if (!play || !*play) return false;
    const std::string p = play;
    if (p != "book" && p != "calendar") {
        rt::logLine("MIRTA_TEST_PLAY: unknown play " + p);
        return false;
    }
    const char* fdText = std::getenv("MIRTA_TEST_HOLD_FD");
    const int fd = fdText ? std::atoi(fdText) : -1;
    std::thread([p, fd] {
        Driver ui(std::chrono::seconds(30));  // never destroyed: the process is killed
        try {
            if (p == "book") playBook(ui);
            else playCalendar(ui);
        } catch (const rt::headless::Failure& e) {
            // Also the last action's wait on the held write, which has said "held" by then.
            const std::string word = std::string("failed: ") + e.what() + "\n";
            rt::logLine(word);
            if (fd >= 0 && ::write(fd, word.data(), word.size()) < 0) rt::logLine("no hold pipe");
        }
        for (;;) ::pause();
    }).detach();
    return true;
}

}  // namespace host::testhold
