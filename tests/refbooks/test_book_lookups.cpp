// Look-up columns beside a list keep the width their entry gives them: the resources book's
// unit text 20 characters, the objects book's saver 30.
#include "test_object_fixture.h"

#include "refbooks/RESURSES.h"
#include "runtime/core/Utf8.h"

namespace objtest {
namespace {

class Lookups : public ObjectTest {};

TEST_F(Lookups, UnitTextOfAResourceShowsItsFirstTwentyCharacters)
{
    const std::string unit = "Кубический метр в секундах";
    // The length counts characters, not UTF-8 bytes, of which each Cyrillic letter takes two. A
    // unit of 20 characters or fewer would pass whole and prove nothing about the cut.
    ASSERT_EQ(rt::utf8::length(unit), 26u);
    exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (900, 2, ?)", {unit});
    exec("UPDATE SPRAV SET KOD_SPR = 900 WHERE ID_SPR = 111");  // Азот газообразный
    booktest::BookRun run(RESURSES, 0);
    auto w = ui().window("Справочник ресурсов").settle();
    ASSERT_EQ(w.cell("?List", 1, 1), "Азот газообразный");
    // The cut falls inside the last word: 18 characters up to the space before it, then two
    // letters more.
    EXPECT_EQ(w.cell("?List", 1, 2), "Кубический метр в се");
    EXPECT_EQ(w.cell("?List", 2, 2), "л") << "a short unit stays whole";
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST_F(Lookups, SaverOfAnObjectShowsItsFirstThirtyCharacters)
{
    // The surname has 27 characters; a space, one initial and its dot make exactly 30, so the text
    // looked for below ends right at the column's limit.
    exec("UPDATE SOTR SET FAMILY = 'Преображенский-Новосельцева' WHERE ID_SOTR = 2");
    ProcRun run(OBJECT, 0);
    auto w = ui().window(kTitle).settle();
    const auto savers = w.column("?List", 9);
    EXPECT_NE(std::find(savers.begin(), savers.end(), "Преображенский-Новосельцева М."), savers.end());
    for (const std::string& s : savers) EXPECT_LE(rt::utf8::length(s), 30u) << s;
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

}  // namespace
}  // namespace objtest
