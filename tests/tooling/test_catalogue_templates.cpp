// The template drop list over the positions list: the entries of the user's department in
// text order, the positions filtered by the entry chosen, the choice remembered for the
// selections only and never filtering by a template the list does not show; the record
// toolbar's moves on the list.
#include "tooling/CatalogueFixture.h"

#include "runtime/core/Settings.h"
#include "runtime/ui/Toolbar.h"

#include <algorithm>

namespace tooltest {
namespace {

constexpr const char* kNone = "> Фильтр: без шаблона";

std::vector<std::string> firstColumn(rt::headless::Win& w, const char* use)
{
    std::vector<std::string> out;
    for (int r = 1; r <= w.rowCount(use); ++r) out.push_back(w.cell(use, r, 1));
    return out;
}

TEST_F(Catalogue, TemplateListOffersTheDepartmentsTemplatesAndFilters)
{
    exec("INSERT INTO SPRAV (ID_SPR, ID_SPAR, PRIZ_SPR, KOD_SPR, L_NAME) VALUES (5902, 77, 21, 31, 'Чужой шаблон')");
    glo::IDCEX = 32;
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    w.visibleRows("?Positions", 60);
    w.resize(w.state().at.w, w.state().at.h);
    EXPECT_EQ(firstColumn(w, "?Templates"),
              (std::vector<std::string>{kNone, "Сверловка панелей", "Слесарные работы"}));
    EXPECT_EQ(w.selected("?Templates"), 1);
    const int all = w.rowCount("?Positions");
    // Position 5 of the template is restricted (PAS 0): hidden until asked for.
    const struct {
        const char* entry;
        bool restricted;
        std::vector<std::string> ids;
    } cases[] = {
        {"Сверловка панелей", false, {"23", "4", "3"}},
        {"Сверловка панелей", true, {"23", "4", "5", "3"}},
        {"Слесарные работы", true, {"28", "27"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.entry);
        if ((w.value("?ShowRestricted") == "1") != k.restricted) w.press("?ShowRestricted");
        w.choose("?Templates", k.entry);
        auto got = w.column("?Positions", 1);
        std::sort(got.begin(), got.end());
        auto want = k.ids;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    w.press("?ShowRestricted");
    w.choose("?Templates", kNone);
    EXPECT_EQ(w.rowCount("?Positions"), all);
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
    // Browse mode remembers nothing.
    EXPECT_EQ(rt::getIni(".\\RUBRIKA.INI", "OSNASTKA", "STR_TEMPL"), "");
}

TEST_F(Catalogue, TemplateOfAnotherDepartmentOrGoneFiltersNothing)
{
    const struct {
        int department;
        const char* templ;
        const char* text;
        const char* shown;
        int rows;  // 0: every row
    } cases[] = {
        {32, "79", "", "Слесарные работы", 2},
        {32, "0", "Слесарные работы", "Слесарные работы", 2},
        {32, "78", "Удалённый шаблон", kNone, 0},
        {31, "79", "", kNone, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.templ) + " " + k.text + " department " + std::to_string(k.department));
        glo::IDCEX = k.department;
        rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "TEMPL", k.templ);
        rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "STR_TEMPL", k.text);
        auto run = start(8, 4);
        auto w = ui_->window(kTooling).settle();
        EXPECT_EQ(w.value("?Templates"), k.shown);
        if (k.rows) EXPECT_EQ(w.rowCount("?Positions"), k.rows);
        else EXPECT_GT(w.rowCount("?Positions"), 2);
        w.press("?Exit");
        ASSERT_TRUE(run->wait());
        // What the window showed is what the next selection starts from.
        EXPECT_EQ(rt::getIni(".\\RUBRIKA.INI", "OSNASTKA", "STR_TEMPL"), k.shown);
    }
}

TEST_F(Catalogue, RecordToolbarMovesOnTheModesList)
{
    for (int priz : {8, 11}) {
        SCOPED_TRACE(priz);
        auto run = start(priz);
        const char* list = priz == 8 ? "?Positions" : "?Materials";
        auto w = ui_->window(priz == 8 ? kTooling : kMaterials).settle();
        w.visibleRows(list, 3);
        w.resize(w.state().at.w, w.state().at.h);
        const rt::ToolbarState tb = rt::toolbarOf(*w.model());
        EXPECT_EQ(tb.mode, rt::ToolbarState::Mode::List);
        EXPECT_FALSE(tb.button(rt::vcr::Select).enabled);
        const std::string first = w.cell(list, 1, 1);
        ASSERT_TRUE(rt::toolbarPress(rt::vcr::Last));
        w.settle();
        const std::string last = w.cell(list, w.selected(list), 1);
        EXPECT_NE(last, first);
        ASSERT_TRUE(rt::toolbarPress(rt::vcr::First));
        w.settle();
        EXPECT_EQ(w.selected(list), 1);
        EXPECT_EQ(w.cell(list, 1, 1), first);
        ASSERT_TRUE(rt::toolbarPress(rt::vcr::Next));
        w.settle();
        EXPECT_EQ(w.selected(list), 2);
        w.press("?Exit");
        ASSERT_TRUE(run->wait());
    }
}

}  // namespace
}  // namespace tooltest

namespace tooltest {
namespace {

// The opening fills the list once; a later gain of focus shows what others wrote meanwhile.
TEST_F(Catalogue, AGainedFocusShowsWhatOthersWrote)
{
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    w.visibleRows("?Positions", 60);
    w.resize(w.state().at.w, w.state().at.h);
    const int before = w.rowCount("?Positions");
    exec("INSERT INTO OBOR (ID_OB, ID_KLAS, NM_OB, SHI, ID_EDI) VALUES (31, 73, 'Абразив новый', '1000-0001', 1)");
    EXPECT_EQ(w.rowCount("?Positions"), before);
    // The department picker takes the focus and gives it back, cancelled.
    w.press("?Department");
    ui_->popup();
    ui_->choose(1);
    ui_->window("Подразделения").settle().press("?Close");
    ASSERT_TRUE(ui_->waitNoWindow("Подразделения"));
    w.settle();
    EXPECT_EQ(w.rowCount("?Positions"), before + 1);
    EXPECT_EQ(w.cell("?Positions", 1, 2), "Абразив новый");
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

}  // namespace
}  // namespace tooltest
