// The aircraft picker played through the headless driver on the demo machines: the kinds by
// the two checks, the remembered object, marks with Ctrl, Shift and a double click, the
// single choice, the object changed through the assembly-object picker, a long mark list.
#include "common/PickerRun.h"

#include "common/VM.h"
#include "runtime/core/Settings.h"
#include "shared/Globals.h"

namespace pickertest {
namespace {

using booktest::BookTest;

// Plays VM(arg) through Vm::play, which opens the window, lets the test act on it, waits for the
// call to end and returns the globals it left. The tests compare these with the list seen in the
// window and with the object id kept in the settings file. Marked machines come back as a list of
// ids in FILPROM, a single one in SN_MD and ID_MODUL, so the mark tests look at both places to see
// which way a choice went.
constexpr const char* kTitle = "Перечень машин";

// A copy of the globals taken after the call ended, so a later run cannot change what a test
// compares.
struct Globals {
    std::string filprom, snmd, nmgr;
    std::int32_t idModul = 0, idkts = 0;
};

class Vm : public BookTest {
protected:
    // Runs VM(arg) under `request`; `play` acts on its window; the globals it left.
    Globals play(std::int32_t arg, int request, const std::function<void(rt::headless::Win&)>& f,
                 int* response = nullptr)
    {
        PickerRun run(request, [arg](Outcome&) { VM(arg); });
        auto w = ui_->window(kTitle).settle();
        // The callback has to close the window or make a choice, since the wait on the next line
        // needs VM to return.
        f(w);
        EXPECT_TRUE(run.wait());
        if (response) *response = run.outcome().response;
        return {glo::FILPROM.get(), glo::SN_MD.get(), glo::NMGR.get(), glo::ID_MODUL.load(),
                glo::IDKTS.load()};
    }
    static std::string ini() { return rt::getIni(".\\KONVEER.INI", "NASGR", "IDKTS", "<none>"); }
};

// Which of the two checks to press and the numbers then expected in column 2.
struct KindCase {
    bool archive, projects;
    std::vector<std::string> numbers;
};

class VmKinds : public Vm, public ::testing::WithParamInterface<KindCase> {};

TEST_P(VmKinds, TheChecksChooseTheKindsListed)
{
    const KindCase c = GetParam();
    play(60, 0, [&](rt::headless::Win& w) {
        EXPECT_EQ(w.value("?NMGR"), "Окончательная сборка Ту-204СМ");
        if (c.archive) w.press("?Archive");
        if (c.projects) w.press("?Projects");
        EXPECT_EQ(w.column("?List", 2), c.numbers);
        EXPECT_FALSE(w.enabled("?Select"));
        w.press("?Close");
    });
}

// Archive adds rows to the kind shown, 64001 beside 64051. Projects replaces the kind, so 64051
// gives way to П-2, and with both checks П-1 joins it.
INSTANTIATE_TEST_SUITE_P(Cases, VmKinds,
                         ::testing::Values(KindCase{false, false, {"64051"}},
                                           KindCase{true, false, {"64001", "64051"}},
                                           KindCase{false, true, {"П-2"}},
                                           KindCase{true, true, {"П-1", "П-2"}}));

TEST_F(Vm, WithoutArgumentOrSettingNothingIsListedUntilAnObjectIsChosen)
{
    int response = 0;
    Globals g = play(0, 0, [&](rt::headless::Win& w) {
        EXPECT_EQ(w.rowCount("?List"), 0);
        w.press("?Object");
        auto pick = ui_->window("Объекты сборки").settle();
        ASSERT_EQ(pick.column("?List", 1), (std::vector<std::string>{
                                               "Окончательная сборка Ту-204СМ",
                                               "Окончательная сборка Ту-214"}));
        pick.doubleClick("?List", 2);
        // The list is read again after the picker has gone, so the test waits for that and then
        // lets the main window settle before reading it.
        ASSERT_TRUE(ui_->waitNoWindow("Объекты сборки"));
        w.settle();
        EXPECT_EQ(w.value("?NMGR"), "Окончательная сборка Ту-214");
        EXPECT_EQ(w.column("?List", 2), (std::vector<std::string>{"64052"}));
        w.press("?Projects");
        EXPECT_EQ(w.column("?List", 1), (std::vector<std::string>{""})) << "no product row";
        w.close();
    }, &response);
    EXPECT_EQ(response, 2);
    EXPECT_EQ(g.idkts, 0) << "the object changed in the window is not remembered";
    EXPECT_EQ(g.nmgr, "Окончательная сборка Ту-214");
    // The close wrote the argument, 0, and not the object picked in the window.
    EXPECT_EQ(ini(), "0");
}

TEST_F(Vm, TheArgumentIsRememberedAtCloseAndASettingIsReadWithout)
{
    play(61, 0, [](rt::headless::Win& w) { w.press("?Close"); });
    EXPECT_EQ(ini(), "61");
    // With argument 0 the object comes from the setting, 61, written by the run before; its
    // machine 64052 proves it.
    play(0, 0, [](rt::headless::Win& w) {
        EXPECT_EQ(w.column("?List", 2), (std::vector<std::string>{"64052"}));
        w.close();
    });
    // The leading digits must not be taken for 61: the list stays empty and the close writes "0"
    // back.
    ASSERT_TRUE(rt::putIni(".\\KONVEER.INI", "NASGR", "IDKTS", "61x"));
    play(0, 0, [](rt::headless::Win& w) {
        EXPECT_EQ(w.rowCount("?List"), 0) << "a value that is no number reads as 0";
        w.close();
    });
    EXPECT_EQ(ini(), "0");
    // No object has the id 4711, so it must not be stored as it stands.
    play(4711, 0, [](rt::headless::Win& w) { w.close(); });
    EXPECT_EQ(ini(), "0") << "an object without its row";
}

class VmMarks : public Vm {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the inserts need its database.
        Vm::SetUp();
        // Adds 681 to 683 with the numbers 64061 to 64063 to object 60, so that its list has four
        // rows without any check pressed.
        for (int i = 0; i < 3; ++i)
            exec("INSERT INTO MODUL (ID_MDL, TIP_MDL, SN_MDL, ID_KTS, ID_IZD) VALUES (?, 10, ?, 60, 41)",
                 {rt::Value(681 + i), rt::Value("6406" + std::to_string(i + 1))});
        // Old values that a choice by marks has to leave alone and a single choice has to replace.
        glo::SN_MD.set("старый");
        glo::ID_MODUL = 77;
    }
};

// Rows: 64051 (600), 64061 (681), 64062 (682), 64063 (683).
TEST_F(VmMarks, CtrlMarkedRowsComeBackInListOrderAndTheSingleChoiceStays)
{
    int response = 0;
    Globals g = play(60, 4, [](rt::headless::Win& w) {
        // Marked in the order 4, 1, 3, with row 2 marked and unmarked. The result must follow the
        // list: rows 1, 3 and 4 give 600,682,683.
        w.clickWith("?List", 4, rt::Ctrl);
        w.clickWith("?List", 1, rt::Ctrl);
        w.clickWith("?List", 3, rt::Ctrl);
        w.clickWith("?List", 2, rt::Ctrl);
        w.clickWith("?List", 2, rt::Ctrl);  // the second click takes the mark off
        EXPECT_EQ(w.selected("?List"), 1) << "a marking click leaves the cursor";
        w.press("?Select");
    }, &response);
    EXPECT_EQ(response, 1);
    EXPECT_EQ(g.filprom, "600,682,683");
    EXPECT_EQ(g.snmd, "старый");
    EXPECT_EQ(g.idModul, 77);
}

TEST_F(VmMarks, ShiftMarksFromTheCursorDownAndMovesIt)
{
    Globals g = play(60, 4, [](rt::headless::Win& w) {
        w.click("?List", 2);
        // Had this click moved the cursor to row 1, the next one would mark from there and 600
        // would be in the result.
        w.clickWith("?List", 1, rt::Shift);  // above the cursor: nothing
        w.clickWith("?List", 4, rt::Shift);
        EXPECT_EQ(w.selected("?List"), 4);
        w.press("?Select");
    });
    EXPECT_EQ(g.filprom, "681,682,683");
}

TEST_F(VmMarks, ADoubleClickMarksAndChoosesUnderRequestFour)
{
    // The double-clicked row counts as marked, so its id lands in FILPROM and the single-choice
    // globals keep their old values.
    Globals g = play(60, 4, [](rt::headless::Win& w) { w.doubleClick("?List", 3); });
    EXPECT_EQ(g.filprom, "682");
    EXPECT_EQ(g.snmd, "старый");
    EXPECT_EQ(g.idModul, 77);
    int response = 0;
    play(60, 0, [](rt::headless::Win& w) {
        w.doubleClick("?List", 3);  // no choice outside request 4
        EXPECT_TRUE(w.isOpen());
        w.close();
    }, &response);
    EXPECT_EQ(response, 2);
}

TEST_F(VmMarks, ChoiceWithoutMarksTakesTheRowUnderTheCursor)
{
    Globals g = play(60, 4, [](rt::headless::Win& w) {
        // A plain click moves the cursor and marks nothing, so the choice fills SN_MD and ID_MODUL
        // and leaves FILPROM empty.
        w.click("?List", 2);
        w.press("?Select");
    });
    EXPECT_EQ(g.filprom, "");
    EXPECT_EQ(g.snmd, "64061");
    EXPECT_EQ(g.idModul, 681);
    EXPECT_EQ(g.idkts, 60);
    EXPECT_EQ(ini(), "60");
}

TEST_F(VmMarks, MarksAreLostWhenTheRowsAreReadAgain)
{
    Globals g = play(60, 4, [](rt::headless::Win& w) {
        w.clickWith("?List", 2, rt::Ctrl);
        // On and off again: the same rows return, but read anew. The choice below then takes the
        // row under the cursor, 64051, as if nothing had been marked.
        w.press("?Archive");
        w.press("?Archive");
        w.click("?List", 1);
        w.press("?Select");
    });
    EXPECT_EQ(g.filprom, "") << "the marked row came back unmarked";
    EXPECT_EQ(g.snmd, "64051");
}

TEST_F(Vm, MarksBeyondFiveThousandCharactersAreCutAfterAWholeId)
{
    // One thousand rows with the ids 100000 to 100999, all six digits long, join machine 700 of
    // object 61: 1001 rows in all.
    exec("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 1000) DO BEGIN "
         "INSERT INTO MODUL (ID_MDL, TIP_MDL, SN_MDL, ID_KTS) VALUES (100000 + :i, 10, "
         "'X' || LPAD(:i, 4, '0'), 61); i = i + 1; END END");
    Globals g = play(61, 4, [&](rt::headless::Win& w) {
        // Makes the list tall enough for every row, so that the last one can be clicked; the
        // resize to the unchanged size follows to have the window laid out with it.
        w.visibleRows("?List", 1001);
        w.resize(w.state().at.w, w.state().at.h);
        ASSERT_EQ(w.rowCount("?List"), 1001);
        w.click("?List", 1);
        w.clickWith("?List", 1001, rt::Shift);
        w.press("?Select");
        // The choice stops at a message that names the limit, and the call returns after it is
        // answered.
        auto m = ui_->message();
        EXPECT_NE(m.text.find("5000"), std::string::npos) << m.text;
        ui_->answer(rt::Ok);
    });
    // Uncut, the list would take 3 + 1000 * 7 = 7003 characters. With 713 ids after the first it
    // takes 4994; one more would make 5001.
    ASSERT_LE(g.filprom.size(), 5000u);
    // 700, then 713 whole ids of six digits with their commas.
    EXPECT_EQ(g.filprom.size(), 3u + 713u * 7);
    EXPECT_EQ(g.filprom.substr(0, 17), "700,100000,100001");
    // The last kept id is 100000 + 712. Seven characters with the comma in front show that it was
    // not cut in the middle.
    EXPECT_EQ(g.filprom.substr(g.filprom.size() - 7), ",100712");
}

}  // namespace
}  // namespace pickertest
