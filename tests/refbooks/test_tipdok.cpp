// The document types and their form played through the headless driver on the demo
// database: where the book differs from the shell (types only, icons, the notice after an
// insert, the signing positions, the access-rights editor shared with the part types, the
// icon popup) and the number composition of the form, its rewrite and its failures.
#include "refbooks/BookFixture.h"

#include "common/SPRDOST.h"
#include "refbooks/TIPDOK.h"
#include "refbooks/TIPKTS.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"

#include <fstream>

namespace booktest {
namespace {

namespace fs = std::filesystem;

// The leading space is part of the window's title. titles() is compared with this same string to
// show that no other window is open, so the space has to stay.
const char* kBook = " Справочник типов документов";
// Compared as a whole with the message text, so the join between the two literals and the quotes
// around "на чтение" count as well.
const char* kNotice =
    "Не забудьте установить доступ к новому типу документа. При отсутствии доступа \"на чтение\" "
    "документ будет не виден.";
constexpr int kRouteCard = 741;   // icon KNIGA.ICO, no composition
// The row listed as "Извещение"; its attribute rows carry this number in ID_SPAR.
constexpr int kNoticeType = 742;  // "Номер-", "Подразделение", "Год/"
// The row listed as "ВТО"; on the demo data its attribute rows have the ids 774 and 775.
constexpr int kStatement = 744;   // "Номер", "Подразделение"

// "name|separator|in number|auto number" of a type's attribute rows, in their order.
class DocTypes : public BookTest {
protected:
    void SetUp() override
    {
        BookTest::SetUp();
        // The slash at the end matters: the tests expect an icon's path as top_ followed directly
        // by "RESOURCE/" and the file name.
        top_ = work_.string() + "/";
        // Set before a test starts its book, so that icons are looked up in, and copied into, this
        // test's own work directory.
        glo::GTOP.set(top_);
        fs::create_directories(work_ / "RESOURCE");
    }
    void TearDown() override
    {
        // A test that stops early can leave the access-rights editor running on its own thread. It
        // is closed and waited for before the base class takes down what that thread may still
        // use; 0 means that none runs.
        if (const int t = glo::THREAD_DOST) {
            dost::close();
            rt::waitThreadEnd(t, 10s);
        }
        BookTest::TearDown();
    }

    rt::headless::Win open() { return ui_->window(kBook).settle(); }
    // Gives the row number counted from 1, as click() and cell() take it, or 0 when the name is
    // not listed. Of equal names the first one wins.
    int rowOf(const rt::headless::Win& w, const std::string& name, const char* list = "?List")
    {
        const auto names = w.column(list, 1);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i) + 1;
        return 0;
    }
    // Reads a type's attribute rows back from the table, past the form. KLASS_SPR holds the
    // position in such a row, so the rows are counted first and then fetched as 1 to n; a gap in
    // the numbering would spoil the result.
    std::vector<std::string> composition(int type)
    {
        std::vector<std::string> out;
        const int n = std::stoi(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 4 AND ID_SPAR = ?", {type}));
        // S_NAME packs two values: the name in the first 20 characters and the separator in the
        // 21st. "Номер" padded to 20 and followed by "-", with KOD_SPR 1 and L_NAME 0, comes out
        // as "Номер|-|1|0".
        for (int i = 1; i <= n; ++i)
            out.push_back(scalar("SELECT TRIM(SUBSTRING(S_NAME FROM 1 FOR 20)) || '|' || SUBSTRING(S_NAME FROM 21 FOR 1)"
                                 " || '|' || KOD_SPR || '|' || L_NAME FROM SPRAV WHERE PRIZ_SPR = 4 AND ID_SPAR = ?"
                                 " AND KLASS_SPR = ?",
                                 {type, i}));
        return out;
    }
    // The form of the type named `name` for a change.
    rt::headless::Win change(rt::headless::Win& w, const std::string& name)
    {
        // Ctrl+Enter changes the selected row, so the row is selected first. It is looked up by
        // name because its number can shift when types are added.
        w.click("?List", rowOf(w, name));
        w.key("?List", rt::keys::CtrlEnter);
        return ui_->window("Изменение записи").settle();
    }
    // The form's composition list: "name|separator|in-number icon|auto icon".
    static std::vector<std::string> shown(const rt::headless::Win& f)
    {
        // Uses the same layout as composition(), so the form and the table can be compared by eye.
        // In the mark columns 1 is on, 2 is off and 0 is no icon.
        std::vector<std::string> out;
        for (const rt::ListRow& r : f.control("?QA").rows) {
            // A row may carry fewer icons than cells; a missing one counts as 0, the same as no
            // mark.
            auto icon = [&](std::size_t i) { return i < r.cellIcons.size() ? r.cellIcons[i] : 0; };
            out.push_back(r.cells.at(0) + "|" + r.cells.at(1) + "|" + std::to_string(icon(2)) + "|" +
                          std::to_string(icon(3)));
        }
        return out;
    }
    // Ends the book and waits until it is done. The assertion inside returns from this helper
    // alone, while the failure still counts for the test.
    void exit(rt::headless::Win& w, BookRun& run)
    {
        w.press("?Exit");
        ASSERT_TRUE(run.wait());
    }
    std::string top_;
};

TEST_F(DocTypes, ListsTypesOnlyEachWithItsIconAndTheSelectButtonDisabled)
{
    BookRun run(TIPDOK, 0);
    auto w = open();
    // Attribute rows share kind 4 with the types, so a list filtered by kind alone would also show
    // "Номер", "Подразделение" and "Год".
    EXPECT_EQ(w.column("?List", 1), (std::vector<std::string>{"ВТО", "Извещение",
                                                               "Карта эскизов", "МК"}))
        << "no attribute rows";
    const rt::Control list = w.control("?List");
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        // Cells are counted from 0 here but from 1 in column() and cell(): cells.at(0) is the name
        // that column 1 shows.
        const bool route = list.rows[i].cells.at(0) == "МК";
        SCOPED_TRACE(list.rows[i].cells.at(0));
        if (route) {
            // A row's icon is a number from 1 into the list's icons, with 0 for none. The
            // assertion stops the test before 0 - 1 is turned into a huge index.
            ASSERT_GT(list.rows[i].icon, 0);
            EXPECT_EQ(list.icons.at(static_cast<std::size_t>(list.rows[i].icon - 1)), top_ + "RESOURCE/KNIGA.ICO");
        } else {
            EXPECT_EQ(list.rows[i].icon, 0);
        }
    }
    // In mode 0 the button is shown but disabled; the part types' book hides it in the same mode.
    EXPECT_FALSE(w.hidden("?Select"));
    EXPECT_FALSE(w.enabled("?Select"));
    EXPECT_EQ(w.control("?Signs").tip, "Перечень подписей по должности");
    EXPECT_EQ(w.control("?Access").tip, "Управление доступом к документам");
    ASSERT_TRUE(ui_->pressToolbar(rt::vcr::Help));
    EXPECT_EQ(ui_->helpShown().back(), "~TIPDOK") << "the application's help file";
    // The order starts with the kind: "4" steps one row down, a letter restarts at the top.
    w.key("?List", rt::KeyStroke::character(U'4'));
    EXPECT_EQ(w.selected("?List"), 2);
    w.key("?List", rt::KeyStroke::character(U'A'));
    EXPECT_EQ(w.selected("?List"), 1);
    exit(w, run);
}

TEST_F(DocTypes, AReaderSeesTheTypesButWritesNothingAndStartsNoEditor)
{
    glo::IDSOTR = 2;  // a technologist: reads area 19
    BookRun run(TIPDOK, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 4);
    // Each of these buttons must answer with one message and leave the book as the sole window.
    // The wording is not compared, just that there is some.
    for (const char* use : {"?Insert", "?Change", "?Delete", "?Access"}) {
        SCOPED_TRACE(use);
        w.press(use);
        EXPECT_FALSE(ui_->answerMessage(rt::Ok).text.empty()) << "the refusal is told";
        w.settle();
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    }
    EXPECT_EQ(glo::THREAD_DOST, 0);
    // Nothing was added or lost: four types and five attribute rows, three of "Извещение" and two
    // of "ВТО", make nine.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 4"), "9");
    exit(w, run);
}

TEST_F(DocTypes, SelectModeHandsBackTheChosenType)
{
    // Mode 4 opens the book for a choice, which enables the button that mode 0 keeps disabled.
    BookRun run(TIPDOK, 4);
    auto w = open();
    EXPECT_TRUE(w.enabled("?Select"));
    w.click("?List", rowOf(w, "Извещение"));
    w.press("?Select");
    // The choice itself closes the book, so ?Exit is not pressed. The outcome is read after the
    // run has ended.
    ASSERT_TRUE(run.wait());
    const Outcome o = run.outcome();
    EXPECT_EQ(o.response, 1);
    EXPECT_EQ(o.id(), kNoticeType);
}

TEST_F(DocTypes, ANewTypeLeftClearIsWrittenBareAndTheAccessNoticeFollows)
{
    BookRun run(TIPDOK, 0);
    auto w = open();
    w.press("?Insert");
    auto f = ui_->window("Новая запись").settle();
    // With the composition box clear the attribute list is disabled, and saving in this state must
    // write the type's row alone.
    EXPECT_EQ(f.value("?ISX"), "0");
    EXPECT_FALSE(f.enabled("?QA"));
    f.type("?SPR:S_NAME", "Акт");
    f.type("?SPR:L_NAME", "Акт проверки");
    f.press("?OK");
    // An insert is saved without a question first; the message that comes is the notice.
    const rt::MessageSpec m = ui_->answerMessage(rt::Ok);
    EXPECT_EQ(m.text, kNotice);
    EXPECT_EQ(m.caption, "Внимание!");
    EXPECT_EQ(m.icon, rt::Icon::Information);
    w.settle();
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "Акт") << "the list stands on the new type";
    // COALESCE makes a NULL visible as -1, since joining text with a NULL would give NULL for the
    // whole. The empty ID_SPAR is what marks the row as a type and not as an attribute.
    EXPECT_EQ(scalar("SELECT COALESCE(KLASS_SPR, -1) || '/' || COALESCE(ID_SPAR, -1) FROM SPRAV"
                     " WHERE PRIZ_SPR = 4 AND S_NAME = 'Акт'"),
              "-1/-1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV A JOIN SPRAV T ON A.ID_SPAR = T.ID_SPR"
                     " WHERE T.S_NAME = 'Акт' AND A.PRIZ_SPR = 4"),
              "0");
    exit(w, run);
}

TEST_F(DocTypes, TheCompositionIsComposedByItsRulesAndWrittenWithTheNewType)
{
    BookRun run(TIPDOK, 0);
    auto w = open();
    w.press("?Insert");
    auto f = ui_->window("Новая запись").settle();
    f.type("?SPR:S_NAME", "Акт");
    f.type("?SPR:L_NAME", "Акт приёмки");
    // Ticking the box enables the list and fills it with the two fixed attributes, "Номер" in the
    // number and "Подразделение" not yet.
    f.press("?ISX");
    EXPECT_TRUE(f.enabled("?QA"));
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Номер| |1|0", "Подразделение| |2|2"}));
    // The example takes the entries marked as in the number and writes a space, the name, a space
    // and the separator for each. "Номер" with a blank separator therefore ends in two spaces, and
    // "Подразделение" with mark 2 is left out.
    EXPECT_EQ(f.value("?AA"), " Номер  ");
    // The marks of "Номер" stay; those of "Подразделение" switch.
    f.click("?QA", 1, 3);
    f.click("?QA", 1, 4);
    // Column 3 is the in-number mark: this click turns 2 into 1, and the same click further down
    // turns it back to 2.
    f.click("?QA", 2, 3);
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Номер| |1|0", "Подразделение| |1|2"}));
    f.click("?QA", 2, 3);
    // "Год" added twice is there once; "Причина изменения" keeps its marks.
    for (int i = 0; i < 2; ++i) {
        f.click("?Choices", 2);
        f.press("?Left");
    }
    // A double click adds the attribute just as selecting it and pressing ?Left does.
    f.doubleClick("?Choices", 3);
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Номер| |1|0", "Подразделение| |2|2", "Год| |2|2",
                                                  "Причина изменения| |2|2"}));
    f.click("?QA", 4, 3);
    f.click("?QA", 4, 4);
    EXPECT_EQ(shown(f).back(), "Причина изменения| |2|2");
    // The fixed attributes are not removed; the arrows stop at the ends.
    for (int row : {1, 2}) {
        f.click("?QA", row);
        f.press("?Right");
    }
    // An added attribute can be removed, unlike the two fixed ones tried before it, so "Причина
    // изменения" is gone from the list compared below.
    f.click("?QA", 4);
    f.press("?Right");
    f.click("?QA", 1);
    f.press("?Up");
    f.click("?QA", 3);
    f.press("?Down");
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Номер| |1|0", "Подразделение| |2|2", "Год| |2|2"}));
    // "Год" goes from row 3 to row 2 and the selection goes with it. The ?Down that follows
    // therefore acts on "Год" again and restores the order the later clicks count on.
    f.press("?Up");
    EXPECT_EQ(f.selected("?QA"), 2) << "the moved entry stays selected";
    f.press("?Down");
    // Separators and the example: Номер "-", Год "/" and in the number.
    f.click("?QA", 1, 2);
    EXPECT_EQ(f.focus(), "?RZA");
    f.type("?RZA", "-");
    f.click("?QA", 3, 2);
    f.type("?RZA", "/");
    f.click("?QA", 3, 3);
    // Traced: " Номер" and " -", then " Год" and " /". "Подразделение" stands between them in the
    // list but is not in the number.
    EXPECT_EQ(f.value("?AA"), " Номер - Год /");
    f.type("?SPR:KLASS_SPR", "5");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text, kNotice);
    w.settle();
    // The new row's id is not known beforehand, so it is read back by name and then used to find
    // the attribute rows.
    const std::string id = scalar("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 4 AND S_NAME = 'Акт'");
    EXPECT_EQ(scalar("SELECT KLASS_SPR FROM SPRAV WHERE ID_SPR = ?", {std::stoi(id)}), "5");
    // In the attribute rows KLASS_SPR is the position, 1 to 3, while in the type's own row it
    // holds the 5 typed into the form.
    EXPECT_EQ(composition(std::stoi(id)), (std::vector<std::string>{"Номер|-|1|0", "Подразделение| |2|2", "Год|/|1|2"}));
    exit(w, run);
}

TEST_F(DocTypes, AClearedCompositionIsRemovedAndASeparatorAloneAsksAndRewritesAll)
{
    BookRun run(TIPDOK, 0);
    auto w = open();
    auto f = change(w, "Извещение");
    EXPECT_EQ(f.value("?ISX"), "1");
    EXPECT_EQ(shown(f), (std::vector<std::string>{"Номер|-|1|0", "Подразделение| |2|2", "Год|/|1|1"}));
    EXPECT_EQ(f.value("?AA"), " Номер - Год /");
    // Clearing the box empties the list and the example and disables the type's KLASS_SPR field;
    // after the save that column is NULL as well.
    f.press("?ISX");
    EXPECT_TRUE(shown(f).empty());
    EXPECT_EQ(f.value("?AA"), "");
    EXPECT_FALSE(f.enabled("?SPR:KLASS_SPR"));
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    // The form closes once the save is through, so the table is read after this wait and not
    // before.
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_TRUE(composition(kNoticeType).empty());
    EXPECT_EQ(scalar("SELECT COALESCE(KLASS_SPR, -1) FROM SPRAV WHERE ID_SPR = ?", {kNoticeType}), "-1");

    // Only a separator changed: the question comes and every row is written anew.
    f = change(w, "ВТО");
    f.click("?QA", 1, 2);
    f.type("?RZA", ".");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(composition(kStatement), (std::vector<std::string>{"Номер|.|1|0", "Подразделение| |2|2"}));
    // The old ids are gone although "Подразделение" has the same content as before: the rows are
    // deleted and inserted anew, not updated in place.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR IN (774, 775)"), "0");

    // Nothing changed: no question, the composition stays as it is.
    f = change(w, "ВТО");
    f.press("?OK");
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(composition(kStatement), (std::vector<std::string>{"Номер|.|1|0", "Подразделение| |2|2"}));
    // Counts over the messages of the whole run. The two real changes asked once each, so a
    // question for the unchanged type would make it three.
    int asked = 0;
    for (const rt::MessageSpec& m : ui_->messagesShown()) asked += m.text == "Изменить эти данные ?";
    EXPECT_EQ(asked, 2) << "not asked for the unchanged type";
    exit(w, run);
}

// One attempt to insert a type. With an empty message the insert must succeed and the focus field
// is not looked at.
struct NameCase {
    const char* shortName;
    const char* fullName;
    const char* message;  // "" accepted
    const char* focus;
};

TEST_F(DocTypes, OnlyTypesCountAsDuplicatesAndQuotesAreRefused)
{
    // The first two names are taken by attribute rows ("Номер", "Год") and still pass, as
    // duplicates are sought among types. A repeated full name is refused too, but the focus then
    // goes to the short name; a quote sends it to the field that holds it.
    const std::vector<NameCase> cases = {
        {"Номер", "Номер документа", "", ""},
        {"Год", "1", "", ""},
        {"Извещение", "Другое", "Дублирование записи !", "?SPR:S_NAME"},
        {"Другое", "Карта эскизов", "Дублирование записи !", "?SPR:S_NAME"},
        {"Акт'", "Акт", "Одинарные и двойные кавычки в обозначении не допустимы.", "?SPR:S_NAME"},
        {"Акт", "Акт \"А\"", "Одинарные и двойные кавычки в обозначении не допустимы.", "?SPR:L_NAME"},
    };
    BookRun run(TIPDOK, 0);
    auto w = open();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.shortName + std::string(" / ") + c.fullName);
        w.press("?Insert");
        auto f = ui_->window("Новая запись").settle();
        f.type("?SPR:S_NAME", c.shortName);
        f.type("?SPR:L_NAME", c.fullName);
        f.press("?OK");
        // Either way one message comes, the refusal or the notice after the insert, so it can be
        // answered before the two cases part.
        const rt::MessageSpec m = ui_->answerMessage(rt::Ok);
        if (*c.message) {
            EXPECT_EQ(m.text, c.message);
            f.settle();
            EXPECT_EQ(f.focus(), c.focus);
            f.press("?Cancel");
            ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
            // A refused insert must add nothing. "Карта эскизов" is the exception with 1, because
            // the demo type of that full name is already there.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 4 AND L_NAME = ?", {c.fullName}),
                      std::string(c.fullName) == "Карта эскизов" ? "1" : "0");
        } else {
            EXPECT_EQ(m.text, kNotice);
            ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
            // The ID_SPAR condition keeps attribute rows of the same name out of the count.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 4 AND ID_SPAR IS NULL AND S_NAME = ?",
                             {c.shortName}),
                      "1");
        }
        w.settle();
    }
    exit(w, run);
}

TEST_F(DocTypes, ARewriteFailingMidwayKeepsTheOldCompositionAndIsTold)
{
    // The second attribute row of the statement cannot be written.
    ASSERT_TRUE(exec("CREATE EXCEPTION E_TEST_ATTR 'attribute refused'"));
    // The trigger lets the first attribute row in and refuses the second, so the save fails after
    // the old rows were deleted and the new composition is half written.
    ASSERT_TRUE(exec("CREATE TRIGGER T_TEST_ATTR FOR SPRAV BEFORE INSERT AS BEGIN"
                     " IF (NEW.ID_SPAR = 744 AND NEW.KLASS_SPR = 2) THEN EXCEPTION E_TEST_ATTR; END"));
    BookRun run(TIPDOK, 0);
    auto w = open();
    auto f = change(w, "ВТО");
    f.click("?QA", 1, 2);
    f.type("?RZA", "-");
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Изменить эти данные ?");
    const rt::MessageSpec m = ui_->answerMessage(rt::Ok);
    // The message quotes the statement that failed, which shows that the insert was refused and
    // not some earlier step.
    EXPECT_NE(m.text.find("INSERT INTO SPRAV"), std::string::npos) << m.text;
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(composition(kStatement), (std::vector<std::string>{"Номер| |1|0", "Подразделение| |2|2"}));
    // The same ids prove that the delete was rolled back; rows written again with equal content
    // would have got new ids.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR IN (774, 775)"), "2") << "the old rows themselves";
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook}) << "no stop";
    exit(w, run);
}

// Every statement of the save after the question failing in turn (the update, the old
// composition's delete and the new one's two rows): the composition is the old one or the
// whole new one, never a part, and the form never stops the program. The list's read after
// the save is not the save's: a read failing there closes the book, as any list's does.
TEST_F(DocTypes, AnyFailingStatementOfTheSaveLeavesAWholeComposition)
{
    constexpr std::intptr_t kIoError = 335544344;  // isc_io_error
    // The update, the delete and the two inserts for "ВТО". A save that runs more statements, or a
    // type with more attributes, needs a higher number to be covered.
    constexpr int kSaveStatements = 4;
    BookRun run(TIPDOK, 0);
    auto w = open();
    std::vector<std::string> before = composition(kStatement);
    bool failedOnce = false;
    for (int nth = 1; nth <= kSaveStatements; ++nth) {
        SCOPED_TRACE(nth);
        // A different separator in each pass, "1" to "4", makes sure that there is a change to ask
        // about and that the new composition can be told from the old one.
        const std::string separator = std::to_string(nth);
        auto f = change(w, "ВТО");
        f.click("?QA", 1, 2);
        f.type("?RZA", separator);
        f.press("?OK");
        // message() reads the question without answering it. The failure is set up between the
        // question and the Yes, so the count starts with the save's own first statement and not
        // with the form's reads.
        const rt::MessageSpec q = ui_->message();
        ASSERT_EQ(q.text, "Изменить эти данные ?");
        rt::Session::failStatement(f.model()->thread(), nth, kIoError);
        ui_->answer(rt::Yes);
        // Whatever is told (a failed write, its retry) is given up, and so is the form.
        for (;;) {
            // Each turn settles the form, then gives up a message or cancels the form, until
            // neither is left. This copes with any number of messages, including none.
            w.settle();
            if (ui_->messagePending()) {
                failedOnce = true;
                ui_->dismiss();
            } else if (f.isOpen()) {
                f.press("?Cancel");
            } else {
                break;
            }
        }
        // Takes the planned failure back, so that one not yet used up cannot hit the next pass.
        rt::Session::failStatement(f.model()->thread(), 0, 0);
        w.settle();
        const std::vector<std::string> after = composition(kStatement);
        std::vector<std::string> whole = {"Номер|" + separator + "|1|0", "Подразделение| |2|2"};
        EXPECT_TRUE(after == before || after == whole) << testing::PrintToString(after);
        // A pass may end with the new composition written, so what is there now is the old one for
        // the next pass.
        before = after;
    }
    // Without this the test could pass with no failure ever reported.
    EXPECT_TRUE(failedOnce);
    EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    exit(w, run);
}

TEST_F(DocTypes, ADeletedTypeTakesItsAttributesAndItsIconAlong)
{
    // Three rows that belong together: the type, one attribute pointing at it through ID_SPAR, and
    // its icon name in COMMENT under table number 20 and the type's id.
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME, L_NAME, KLASS_SPR) VALUES (780, 4, 'Акт', 'Акт', 3)");
    exec("INSERT INTO SPRAV (ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, L_NAME, KOD_SPR) VALUES (780, 4, 1, 'Номер', '0', 1)");
    exec("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS) VALUES (20, 780, 'AKT.ICO')");
    BookRun run(TIPDOK, 0);
    auto w = open();
    w.click("?List", rowOf(w, "Акт"));
    w.press("?Delete");
    auto f = ui_->window("Удаление записи").settle();
    // The delete form shows the composition but does not let it be edited.
    EXPECT_FALSE(f.enabled("?QA"));
    f.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Yes).text, "Удалить эти данные ?");
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 780 OR ID_SPAR = 780"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM COMMENT WHERE CM_TAB = 20 AND CM_ID = 780"), "0");
    EXPECT_EQ(composition(kStatement).size(), 2u) << "other types keep theirs";
    exit(w, run);
}

TEST_F(DocTypes, TheIconPopupCopiesTheFileUnderItsCutNameAndRemovesTheName)
{
    const fs::path from = work_ / "from";
    fs::create_directories(from);
    const std::string longName = "icon_of_the_notice_type_long.ico";  // 32 characters
    const std::string quoted = "it's.ico";
    // The stream is a temporary, so each file is written and closed before the next statement.
    for (const std::string& n : {longName, quoted}) std::ofstream(from / n) << "icon " << n;

    BookRun run(TIPDOK, 0);
    auto w = open();
    // Stops right after the file is answered and does not settle, because a bad file brings a
    // message that the caller has to answer first.
    auto attach = [&](const std::string& path) {
        w.click("?List", rowOf(w, "Извещение"));
        w.press("?Icon");
        EXPECT_EQ(ui_->popup(), "Подключить иконку|-|Удалить иконку");
        ui_->choose(1);
        const rt::FileDialogSpec d = ui_->fileDialog();
        EXPECT_EQ(d.title, "Select icon");
        EXPECT_EQ(d.filters, "Icon Files | *.ico");
        ui_->answerFile(path);
    };
    auto stored = [&] { return scalar("SELECT COMS FROM COMMENT WHERE CM_TAB = 20 AND CM_ID = ?", {kNoticeType}); };

    attach((from / longName).string());
    w.settle();
    // The first 20 characters are "icon_of_the_notice_t": the extension is cut off too, and the
    // list must still find the file under that name.
    const std::string cut = longName.substr(0, 20);
    EXPECT_EQ(stored(), cut);
    EXPECT_TRUE(fs::exists(work_ / "RESOURCE" / cut));
    const rt::Control list = w.control("?List");
    const rt::ListRow& row = list.rows.at(static_cast<std::size_t>(rowOf(w, "Извещение") - 1));
    ASSERT_GT(row.icon, 0);
    EXPECT_EQ(list.icons.at(static_cast<std::size_t>(row.icon - 1)), top_ + "RESOURCE/" + cut);

    // A quote is a character of the name like any other: stored as it stands.
    attach((from / quoted).string());
    w.settle();
    EXPECT_EQ(stored(), quoted);
    EXPECT_TRUE(fs::exists(work_ / "RESOURCE" / quoted));

    // A name that is no file name, and a file that cannot be copied: told, nothing stored.
    for (const std::string& bad : {from.string() + "/..", (from / "missing.ico").string()}) {
        SCOPED_TRACE(bad);
        attach(bad);
        EXPECT_FALSE(ui_->answerMessage(rt::Ok).text.empty());
        w.settle();
        EXPECT_EQ(stored(), quoted);
    }
    EXPECT_FALSE(fs::exists(work_ / "missing.ico"));

    w.press("?Icon");
    // The separator line of the popup is not counted, so 2 is "Удалить иконку".
    ui_->choose(2);
    w.settle();
    EXPECT_EQ(stored(), "<none>");
    EXPECT_TRUE(fs::exists(work_ / "RESOURCE" / quoted)) << "the file stays";
    EXPECT_EQ(w.control("?List").rows.at(static_cast<std::size_t>(rowOf(w, "Извещение") - 1)).icon, 0);
    exit(w, run);
}

TEST_F(DocTypes, TheSigningPositionsOpenOnTheCurrentType)
{
    BookRun run(TIPDOK, 0);
    auto w = open();
    w.click("?List", rowOf(w, "МК"));
    w.press("?Signs");
    auto p = ui_->window(" Перечень должностей для подписи").settle();
    EXPECT_EQ(p.column("?List", 1).size(), 4u);
    p.press("?Close");
    ASSERT_TRUE(ui_->waitNoWindow(" Перечень должностей для подписи"));
    w.settle();
    // Closing the positions' window must bring the list back to the type they were opened for, not
    // to its first row.
    EXPECT_EQ(w.cell("?List", w.selected("?List"), 1), "МК");
    exit(w, run);
}

TEST_F(DocTypes, AnEditorOfThePartTypesIsMovedHereAndClosedWithThisBook)
{
    // Two books run at once and share one editor, whose thread number is in THREAD_DOST. That
    // number is kept below to show that the editor is moved and not started a second time.
    auto parts = std::make_unique<BookRun>(TIPKTS, 0);
    auto p = ui_->window(" Справочник типов ДСЕ").settle();
    p.press("?Access");
    const std::string first = p.cell("?List", p.selected("?List"), 2);
    auto ed = ui_->window("Доступ к \"" + first + "\"").settle();
    const int thread = glo::THREAD_DOST;
    ASSERT_NE(thread, 0);

    BookRun run(TIPDOK, 0);
    auto w = open();
    w.click("?List", rowOf(w, "Извещение"));
    // The editor runs on its own thread, so its title follows the click some time later and has to
    // be waited for.
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"Извещение\""; }));
    w.press("?Access");  // an editor runs: nothing more
    w.settle();
    EXPECT_EQ(glo::THREAD_DOST, thread);

    // The part types' book moves it back, as this one did.
    p.click("?List", 2);
    const std::string second = p.cell("?List", 2, 2);
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"" + second + "\""; }));
    // The editor offers its rights popup for the row it selects anew.
    ed.settle();
    if (ui_->popupPending()) ui_->dismissPopup();

    exit(w, run);
    // The editor was started from the part types, but closing this book ends it all the same and
    // sets THREAD_DOST back to 0 while the other book is still open.
    EXPECT_TRUE(ed.waitClosed());
    EXPECT_TRUE(ui_->waitUntil([] { return glo::THREAD_DOST == 0; }));
    p.press("?Exit");
    ASSERT_TRUE(parts->wait());
}

TEST_F(DocTypes, AnEditorStartedHereFollowsThePartTypesAndOutlivesTheirBook)
{
    BookRun run(TIPDOK, 0);
    auto w = open();
    w.click("?List", rowOf(w, "Извещение"));
    w.press("?Access");
    auto ed = ui_->window("Доступ к \"Извещение\"").settle();
    const int thread = glo::THREAD_DOST;
    ASSERT_NE(thread, 0);

    // The reverse of the test above: the editor belongs to this book first, a selection in the
    // part types moves it, and their closing must not end it.
    auto parts = std::make_unique<BookRun>(TIPKTS, 0);
    auto p = ui_->window(" Справочник типов ДСЕ").settle();
    p.click("?List", 3);
    const std::string part = p.cell("?List", 3, 2);
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"" + part + "\""; }));
    ed.settle();
    if (ui_->popupPending()) ui_->dismissPopup();
    p.press("?Access");  // one editor in the program
    p.settle();
    EXPECT_EQ(glo::THREAD_DOST, thread);
    p.press("?Exit");
    ASSERT_TRUE(parts->wait());
    ed.settle();
    EXPECT_TRUE(ed.isOpen()) << "the part types leave it open";
    if (ui_->popupPending()) ui_->dismissPopup();  // the editor may have gained the focus

    // A new selection here moves it back.
    w.click("?List", rowOf(w, "Карта эскизов"));
    EXPECT_TRUE(ui_->waitUntil([&] { return ed.title() == "Доступ к \"Карта эскизов\""; }));
    ed.settle();
    if (ui_->popupPending()) ui_->dismissPopup();
    exit(w, run);
    EXPECT_TRUE(ed.waitClosed());
    EXPECT_TRUE(ui_->waitUntil([] { return glo::THREAD_DOST == 0; }));
}

TEST_F(DocTypes, AnEmptyBookOffersNoRowToItsButtons)
{
    exec("DELETE FROM COMMENT WHERE CM_TAB = 20");
    // The rows are moved to another kind instead of being deleted: the book finds no types, and
    // the attribute rows go along with them.
    exec("UPDATE SPRAV SET PRIZ_SPR = 40 WHERE PRIZ_SPR = 4");
    BookRun run(TIPDOK, 0);
    auto w = open();
    EXPECT_EQ(w.rowCount("?List"), 0);
    EXPECT_FALSE(w.enabled("?Change"));
    for (const char* use : {"?Icon", "?Signs", "?Access"}) {
        SCOPED_TRACE(use);
        w.press(use);
        EXPECT_FALSE(ui_->popupPending());
        EXPECT_EQ(ui_->titles(), std::vector<std::string>{kBook});
    }
    EXPECT_EQ(glo::THREAD_DOST, 0);
    // Row 0 is a click beside any row. In the popup text "~" marks a disabled entry, so adding is
    // the one thing an empty book offers.
    w.rightClick("?List", 0);
    EXPECT_EQ(ui_->popup(), "Добавить|~Изменить|~Удалить|-|~Выбор");
    ui_->dismissPopup();
    exit(w, run);
}

}  // namespace
}  // namespace booktest
