// The catalogue's set-up: the purge of old alternatives notes, the numbering of the material
// roots, the template remembered for selections only, and the settings that are no numbers.
#include "tooling/CatalogueFixture.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Settings.h"

namespace tooltest {
namespace {

// Opening and closing the window is enough to run the purge. The three notes fix its limits: 60
// days old stays, 61 goes, and a note of another CM_TAB stays even at 400 days.
TEST_F(Catalogue, NotesOlderThanSixtyDaysGo)
{
    const int today = rt::today();
    exec("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (26, 501, 'sixty', ?)",
         {rt::Value(today - 60)});
    exec("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (26, 502, 'sixty-one', ?)",
         {rt::Value(today - 61)});
    exec("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (17, 503, 'other kind', ?)",
         {rt::Value(today - 400)});
    auto run = start(8);
    ui_->window(kTooling).settle().press("?Exit");
    ASSERT_TRUE(run->wait());
    EXPECT_EQ(scalar("SELECT LIST(CM_ID, ',') FROM (SELECT CM_ID FROM COMMENT WHERE CM_ID BETWEEN 501 AND 503 ORDER BY CM_ID)"),
              "501,503");
}

// One root without a number makes both be numbered from 1 again: with 62 at 4 and 61 empty, 62
// becomes 1 and 61 becomes 2. When both have numbers, 7 and 4 stay, although they do not run from
// 1.
TEST_F(Catalogue, MaterialRootsAreNumberedWhenOneHasNoNumber)
{
    const auto numbers = [&] {
        // LIST leaves out NULL, so COALESCE keeps a root that still has no number visible as 0.
        return scalar("SELECT LIST(ID_SPR || '=' || COALESCE(KLASS_SPR, 0), ',') FROM"
                      " (SELECT ID_SPR, KLASS_SPR FROM SPRAV WHERE PRIZ_SPR = 11 AND ID_SPAR IS NULL ORDER BY ID_SPR)");
    };
    const struct {
        const char* set;
        const char* after;
    } cases[] = {
        {"UPDATE SPRAV SET KLASS_SPR = NULL WHERE PRIZ_SPR = 11", "61=1,62=2"},
        {"UPDATE SPRAV SET KLASS_SPR = CASE ID_SPR WHEN 62 THEN 4 ELSE NULL END WHERE PRIZ_SPR = 11", "61=2,62=1"},
        {"UPDATE SPRAV SET KLASS_SPR = CASE ID_SPR WHEN 62 THEN 4 ELSE 7 END WHERE PRIZ_SPR = 11", "61=7,62=4"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.set);
        exec(k.set);
        auto run = start(8);  // either mode
        ui_->window(kTooling).settle().press("?Exit");
        ASSERT_TRUE(run->wait());
        EXPECT_EQ(numbers(), k.after);
    }
}

// The template holds positions 3 and 12, hence the two rows. It applies only with request 4 and a
// setting that is a number as a whole: "59x1" is not read as 59 but as no template.
TEST_F(Catalogue, TemplateOfTheSettingsInSelectionModeOnly)
{
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, L_NAME) VALUES (5900, 21, 'Шаблоны')");
    exec("INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KOD_SPR, L_NAME) VALUES (5901, 5900, 21, 32, 'Сверловка')");
    exec("INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (5901, 3)");
    exec("INSERT INTO CEXOB (ID_SPR, ID_OB) VALUES (5901, 12)");
    glo::IDCEX = 32;  // the template's department
    const struct {
        const char* templ;
        int request;
        int rows;  // 0: every row
    } cases[] = {{"5901", 4, 2}, {"5901", 0, 0}, {"59x1", 4, 0}, {"", 4, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.templ) + " request " + std::to_string(k.request));
        rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "TEMPL", k.templ);
        rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "STR_TEMPL", "");  // the text would choose
        auto run = start(8, k.request);
        auto w = ui_->window(kTooling).settle();
        // Without a template the exact count does not matter; more than two rows already shows
        // that the list was not narrowed to it.
        if (k.rows) EXPECT_EQ(w.rowCount("?Positions"), k.rows);
        else EXPECT_GT(w.rowCount("?Positions"), 2);
        w.press("?Exit");
        ASSERT_TRUE(run->wait());
    }
}

}  // namespace
}  // namespace tooltest
