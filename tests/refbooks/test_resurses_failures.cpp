// The resources form when the database refuses: an insert a trigger refuses, an insert that
// breaks the primary key, a change that keeps failing and is tried again, a delete that the
// foreign keys refuse. Each shows its warnings, keeps the form as told, and writes nothing.
#include "refbooks/BookFixture.h"

#include "refbooks/RESURSES.h"

namespace booktest {
namespace {

// The title by which the tests find the list window.
const char* kBook = "Справочник ресурсов";

// Triggers that refuse chosen names, and one that gives a new row an id already taken.
const char* kRefusals = R"(
CREATE EXCEPTION E_REFUSED 'refused by the test';
SET TERM ^ ;
CREATE TRIGGER T_REFUSE_INSERT FOR SPRAV ACTIVE BEFORE INSERT POSITION 5 AS
BEGIN
    IF (NEW.S_NAME = 'Запрещено') THEN EXCEPTION E_REFUSED;
    IF (NEW.S_NAME = 'Дубль') THEN NEW.ID_SPR = 101;
END^
CREATE TRIGGER T_REFUSE_UPDATE FOR SPRAV ACTIVE BEFORE UPDATE POSITION 5 AS
BEGIN
    IF (NEW.S_NAME = 'Запрещено') THEN EXCEPTION E_REFUSED;
END^
SET TERM ; ^
INSERT INTO SIGNALS (ID_SIG, ID_SPR) VALUES (1, 112);
)";

// Every test here starts with the refusing triggers in place and with a SIGNALS row that refers to
// resource 112.
class ResourceFailures : public BookTest {
protected:
    void SetUp() override
    {
        BookTest::SetUp();
        // The script runs after the base class has set up, since it needs db_. If it fails, the
        // test stops here with the database log, as without the triggers the writes would succeed.
        ASSERT_TRUE(db_->run(kRefusals)) << db_->log();
    }
    rt::headless::Win insert(rt::headless::Win& w, const char* name)
    {
        w.key("?List", rt::keys::Insert);
        auto form = ui_->window("Новая запись").settle();
        form.type("?SPR:S_NAME", name);
        // A valid unit is chosen so that the form has nothing of its own to object to and the
        // write reaches the database.
        form.choose("?Unit", "шт");
        form.press("?OK");
        return form;
    }
};

TEST_F(ResourceFailures, RefusedInsertsWarnAndKeepTheFormOpen)
{
    BookRun run(RESURSES, 0);
    auto w = ui_->window(kBook).settle();
    // Both names are new to the book, so the form's duplicate test lets them pass. The trigger
    // then raises E_REFUSED for the first and gives the second the id 101, which Электроэнергия
    // already holds, so the primary key refuses it.
    struct Case {
        const char* name;
        const char* caption;
        const char* text;  // a part of the warning's text
    } cases[] = {
        {"Запрещено", "Record Insert Error", "An error was experienced during the update of record."},
        {"Дубль", "Duplicate Key Error",
         "Adding this record creates a duplicate entry for the key:SPR:PrimaryKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = insert(w, c.name);
        // The message is looked at first and answered further down, so the form's state is checked
        // only after the warning is gone.
        rt::MessageSpec m = ui_->message();
        EXPECT_EQ(m.caption, c.caption);
        EXPECT_NE(m.text.find(c.text), std::string::npos) << m.text;
        EXPECT_EQ(m.icon, rt::Icon::Exclamation);
        ui_->answer(rt::Ok);
        ASSERT_TRUE(form.isOpen());
        EXPECT_EQ(form.value("?SPR:S_NAME"), c.name) << "what the user typed stays";
        EXPECT_EQ(form.focus(), "?SPR:S_NAME");
        form.press("?Cancel");
        ASSERT_TRUE(ui_->waitNoWindow("Новая запись"));
    }
    // The 13 demo resources are still there and no others. Row 101 keeps its name, so the clashing
    // insert did not overwrite it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE PRIZ_SPR = 5"), "13");
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 101"), "Электроэнергия");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(ResourceFailures, FailedChangeIsTriedAgainOnYesAndDroppedOnNo)
{
    BookRun run(RESURSES, 0);
    auto w = ui_->window(kBook).settle();
    w.key("?List", rt::keys::CtrlEnter);
    auto form = ui_->window("Изменение записи").settle();
    form.type("?SPR:S_NAME", "Запрещено");
    form.press("?OK");
    ui_->answerMessage(rt::Yes);  // "Изменить эти данные ?"
    // Each pass meets the same two messages. Yes writes again at once and fails again, Cancel
    // returns to the form, from which OK is pressed anew, and No drops the change and closes the
    // form.
    for (rt::Button answer : {rt::Yes, rt::Cancel, rt::No}) {
        EXPECT_EQ(ui_->answerMessage(rt::Ok).caption, "Update Operation Error");
        rt::MessageSpec retry = ui_->message();
        EXPECT_EQ(retry.caption, "Record Update Error");
        EXPECT_EQ(retry.text, "An error was experienced changing this record.  Do you want to try to save again?");
        // Cancel is the default, so a hasty Enter returns to the form and loses nothing that was
        // typed.
        EXPECT_EQ(retry.defaultButton, rt::Cancel);
        ui_->answer(answer);
        if (answer == rt::Cancel) {
            ASSERT_TRUE(form.isOpen());
            EXPECT_EQ(form.focus(), "?SPR:S_NAME");
            // The refused name is still in the field, so pressing OK sends it again, and the
            // question about changing the data comes up once more before the write.
            form.press("?OK");
            ui_->answerMessage(rt::Yes);
        }
    }
    ASSERT_TRUE(ui_->waitNoWindow("Изменение записи"));
    EXPECT_EQ(scalar("SELECT S_NAME FROM SPRAV WHERE ID_SPR = 111"), "Азот газообразный");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(ResourceFailures, DeleteRefusedByReferringRowsAsksToTryAgain)
{
    BookRun run(RESURSES, 0);
    auto w = ui_->window(kBook).settle();
    w.click("?List", 3);  // Ветошь, which a SIGNALS row refers to
    w.key("?List", rt::keys::Delete);
    auto form = ui_->window("Удаление записи").settle();
    form.press("?OK");
    ui_->answerMessage(rt::Yes);  // "Удалить эти данные ?"
    rt::MessageSpec refused = ui_->answerMessage(rt::Ok);
    EXPECT_EQ(refused.caption, "Delete Operation Error");
    // The warning names the table; the rest of its text comes from the database and is not checked
    // word for word.
    EXPECT_NE(refused.text.find("SPRAV"), std::string::npos) << refused.text;
    rt::MessageSpec retry = ui_->message();
    EXPECT_EQ(retry.text, "An error was experienced deleting this record.  Do you want to try to save again?");
    // Cancel here answers the question about trying again and leaves the delete form open. The
    // form's own ?Cancel is needed to leave it.
    ui_->answer(rt::Cancel);
    ASSERT_TRUE(form.isOpen());
    form.press("?Cancel");
    ASSERT_TRUE(ui_->waitNoWindow("Удаление записи"));
    // The row keeps its line in the list as well as its place in the table.
    EXPECT_EQ(w.cell("?List", 3, 1), "Ветошь");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE ID_SPR = 112"), "1");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

}  // namespace
}  // namespace booktest
