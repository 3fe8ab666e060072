// A duplicate test that cannot run refuses in every book: the form tells the failure with
// SQLERR's box (the statement shown), stays open and writes nothing. The failure comes from
// the session's fault hook on the form's thread, armed for the statement that follows the
// form's opening: the count of the opening's statements is found by trying each in turn.
#include "test_object_fixture.h"

#include "common/DbHelpers.h"
#include "refbooks/U_OBJECT.h"
#include "refbooks/U_RESURS.h"
#include "refbooks/U_TARIFN.h"
#include "shared/records/SPRAV.h"

#include <algorithm>

namespace objtest {
namespace {

using rt::headless::Win;

struct CheckCase {
    const char* label;
    void (*form)();
    void (*prepare)();             // the new row's buffer, as the browse leaves it
    void (*fill)(Win& form);       // types the new row
    const char* statement;         // a part of the duplicate test's statement
    const char* stored;            // counts the rows the form would write
    const char* remove;            // takes out a row written when the fault missed the test
};

void spravRow() { rt::Table::of(db::SPRAV).rec().clear(); }
void ktsRow()
{
    rt::Record& k = rt::Table::of(db::KTS).rec();
    k.clear();
    k.set("ID_TIP", 51);
}

const CheckCase kCases[] = {
    {"resources", U_RESURS, spravRow,
     [](Win& f) {
         f.type("?SPR:S_NAME", "Керосин");
         f.choose("?Unit", "шт");
     },
     "PRIZ_SPR = 5 AND S_NAME = ?", "SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Керосин'",
     "DELETE FROM SPRAV WHERE S_NAME = 'Керосин'"},
    {"tariff", U_TARIFN, spravRow,
     [](Win& f) {
         f.type("?SPR:S_NAME", "Z9");
         f.type("?SPR:KOD_SPR", "5");
         f.type("?SPR:L_NAME", "10");
     },
     "PRIZ_SPR = 36 AND S_NAME = ? AND KOD_SPR = ?",
     "SELECT COUNT(*) FROM SPRAV WHERE S_NAME = 'Z9'", "DELETE FROM SPRAV WHERE S_NAME = 'Z9'"},
    {"objects", U_OBJECT, ktsRow,
     [](Win& f) {
         f.type("?KTS:NAME_KTS", "Деталь проба");
         f.type("?KTS:OBOZN", "ПР-1");
     },
     "FROM KTS WHERE OBOZN = ?", "SELECT COUNT(*) FROM KTS WHERE OBOZN = 'ПР-1'",
     "DELETE FROM KTS WHERE OBOZN = 'ПР-1'"},
};

class FailedCheck : public ObjectTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    // Answers every box until `done`; true when one was SQLERR's for the duplicate test.
    bool answerUntil(const std::function<bool()>& done, bool* sawTest = nullptr)
    {
        for (;;) {
            if (!ui().waitUntil([&] { return ui().messagePending() || done(); })) return false;
            if (!ui().messagePending()) return true;
            const rt::MessageSpec m = ui().message();
            if (sawTest && m.text.find(GetParam().statement) != std::string::npos) {
                *sawTest = true;
                return true;
            }
            ui().answerDefault();
        }
    }
};

TEST_P(FailedCheck, FailedDuplicateStatementIsToldAndWritesNothing)
{
    const CheckCase& c = GetParam();
    for (int nth = 1; nth <= 12; ++nth) {
        SCOPED_TRACE("statement " + std::to_string(nth));
        ProcRun run(c.form, 1, 0, [&c, nth] {
            // The buffer as the browse prepares it; the form's statements count from here.
            c.prepare();
            testsupport::failNthStatement(nth, testsupport::kIoError);
        });
        auto formIdle = [&] {
            const auto titles = ui().titles();
            if (std::find(titles.begin(), titles.end(), "Новая запись") == titles.end()) return false;
            return ui().window("Новая запись").model()->idle();
        };
        ASSERT_TRUE(answerUntil([&] { return run.result().ended || formIdle(); }));
        if (run.result().ended) continue;  // the fault ended the opening
        auto f = ui().window("Новая запись");
        c.fill(f);
        f.press("?OK");
        bool toldTest = false;
        ASSERT_TRUE(answerUntil([&] { return !f.isOpen() || f.model()->idle(); }, &toldTest));
        if (!toldTest) {  // the fault hit another statement: start again one further
            if (f.isOpen()) f.press("?Cancel");
            ASSERT_TRUE(run.wait());
            exec(c.remove);
            continue;
        }
        ui().answerDefault();
        EXPECT_TRUE(f.isOpen()) << "the form stays open";
        EXPECT_EQ(scalar(c.stored), "0") << "nothing is written";
        f.press("?Cancel");
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.result().response, 2);
        EXPECT_EQ(scalar(c.stored), "0");
        return;
    }
    FAIL() << "the duplicate test's statement was never reached";
}

INSTANTIATE_TEST_SUITE_P(Books, FailedCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace objtest
