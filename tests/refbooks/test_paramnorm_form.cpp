// The norming parameter form played through the headless driver with the buffer prepared
// as the tree prepares it: quotes in the name, the duplicate test over the kind, the unit of
// sub-parameters only, the clear button, and a change of the unit alone.
#include "refbooks/BookFixture.h"

#include "refbooks/U_PARAMNORM.h"
#include "runtime/db/Table.h"
#include "shared/records/SPRAV.h"

namespace booktest {
namespace {

std::function<void()> newRow(std::int32_t parent)
{
    return [=] {
        rt::Record& r = rt::Table::of(db::SPRAV).rec();
        r.clear();
        if (parent) r.set("SPR:ID_SPAR", parent);
    };
}

std::function<void()> stored(std::int32_t id)
{
    return [=] {
        rt::Table& t = rt::Table::of(db::SPRAV);
        t.open();
        t.rec().clear();
        t.rec().set("SPR:ID_SPR", id);
        t.get(*db::SPRAV.primaryKey());
        t.close();
    };
}

class NormForm : public BookTest {
protected:
    std::string row(const std::string& name)
    {
        return scalar("SELECT COALESCE(ID_SPAR, -1) || '/' || KOD_SPR || '/' || PRIZ_SPR FROM "
                      "SPRAV WHERE L_NAME = ?",
                      {rt::Value(name)});
    }
};

TEST_F(NormForm, InsertUnderATopWithAQuoteInTheName)
{
    BookRun run(U_PARAMNORM, 1, newRow(801));
    auto form = ui_->window("Новая запись").settle();
    EXPECT_TRUE(form.enabled("?Unit"));
    form.type("?SPR:L_NAME", "Шаг 'заклёпочный'");
    form.choose("?Unit", "м");
    form.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(row("Шаг 'заклёпочный'"), "801/3/18");
    // The same name again, under another top: a duplicate of the whole kind.
    BookRun again(U_PARAMNORM, 1, newRow(802));
    auto second = ui_->window("Новая запись").settle();
    second.type("?SPR:L_NAME", "Шаг 'заклёпочный'");
    second.press("?OK");
    EXPECT_EQ(ui_->answerMessage(rt::Ok).text, "Дублирование записи !");
    idle(second);
    EXPECT_TRUE(second.isOpen()) << "a duplicate stops the save whatever the answer";
    EXPECT_EQ(second.focus(), "?SPR:L_NAME");
    second.press("?Cancel");
    ASSERT_TRUE(again.wait());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SPRAV WHERE L_NAME = 'Шаг ''заклёпочный'''"), "1");
}

TEST_F(NormForm, TopHasNoUnitListButClearRemovesAUnit)
{
    exec("UPDATE SPRAV SET KOD_SPR = 3 WHERE ID_SPR = 801");
    BookRun run(U_PARAMNORM, 2, stored(801));
    auto form = ui_->window("Изменение записи").settle();
    EXPECT_FALSE(form.enabled("?Unit"));
    EXPECT_EQ(form.value("?Unit"), "м");
    form.press("?ClearUnit");
    EXPECT_EQ(form.value("?Unit"), "");
    form.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(row("Сверление"), "-1/0/18");
}

TEST_F(NormForm, OnlyTheUnitChangedIsWrittenWithoutAQuestion)
{
    BookRun run(U_PARAMNORM, 2, stored(811));
    auto form = ui_->window("Изменение записи").settle();
    EXPECT_EQ(form.value("?Unit"), "м");
    form.choose("?Unit", "шт");
    form.press("?OK");
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.outcome().response, 1);
    EXPECT_EQ(row("Диаметр отверстия"), "801/1/18");
    for (const auto& m : ui_->messagesShown()) EXPECT_NE(m.text, "Изменить эти данные ?");
}

}  // namespace
}  // namespace booktest
