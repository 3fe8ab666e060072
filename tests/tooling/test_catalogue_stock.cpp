// The stock count: the department popup, the cache of one department, the stock database
// made from db/stock, its failures, and the department of two windows on two threads.
#include "tooling/CatalogueFixture.h"

#include "runtime/core/Settings.h"
#include "tooling/StockCount.h"

namespace tooltest {
namespace {

// Runs the catalogue with a stock database and picks departments the way a user does, through the
// popup and the picker window.
class Stock : public Catalogue {
protected:
    void SetUp() override
    {
        Catalogue::SetUp();
        // The cache is one instance for the whole process; a department left in it by an earlier
        // test would be shown without reading the stock database.
        tool::StockCache::instance().clear();
    }
    // Sets the stock database in the settings table; an empty text is stored as NULL.
    void gtool(const std::string& value)
    {
        exec("UPDATE NASTR SET VAL = ? WHERE PARAM = 'GTOOL'",
             {value.empty() ? rt::Value() : rt::Value(value)});
    }
    // "Выбрать подразделение" and the department of that short name in the picker.
    void choose(rt::headless::Win& w, const std::string& name)
    {
        w.press("?Department");
        ui_->popup();
        ui_->choose(1);
        auto p = ui_->window("Подразделения").settle();
        auto names = p.column("?List", 1);
        int r = 0;
        // Rows count from 1, so r stays 0 when no department has that name and the assertion stops
        // the helper.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) r = static_cast<int>(i) + 1;
        ASSERT_GT(r, 0) << name;
        p.click("?List", r);
        p.press("?Select");
        // The picker must be gone before the catalogue is settled and read, as the choice refills
        // the list.
        ASSERT_TRUE(ui_->waitNoWindow("Подразделения"));
        w.settle();
    }
};

TEST_F(Stock, DepartmentsAreReadOnceAndFilterTheList)
{
    makeStock();
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    EXPECT_EQ(w.caption("?Department"), "Подразделение");
    // No department yet: two items, the second greyed.
    w.press("?Department");
    EXPECT_EQ(ui_->popup(), "Выбрать подразделение|-|~Снять фильтр");
    ui_->dismissPopup();

    choose(w, "ЦОС");  // 31
    EXPECT_EQ(w.caption("?Department"), "ЦОС");
    EXPECT_EQ(w.column("?Positions", 1), (std::vector<std::string>{"12", "13", "1", "3", "7"}));
    // Counts in the row order of the ids above: 12 has 40, 1 has 12, 3 has 5 and 7 has 2. Position
    // 13 belongs to the department but shows an empty count.
    EXPECT_EQ(w.column("?Positions", 4), (std::vector<std::string>{"40", "", "12", "5", "2"}));
    EXPECT_EQ(rt::getIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH"), "31");
    EXPECT_EQ(tool::StockCache::instance().department(), 31);

    choose(w, "ЦП");  // 33: the cache now holds B only
    EXPECT_EQ(w.column("?Positions", 1), (std::vector<std::string>{"16", "19", "15"}));
    EXPECT_EQ(tool::StockCache::instance().department(), 33);
    choose(w, "ЦОС");
    // The cache holds one department, so 33 had replaced 31 and going back loads 31 again.
    EXPECT_EQ(tool::StockCache::instance().department(), 31);
    EXPECT_EQ(w.rowCount("?Positions"), 5);

    // Three items now; "Отобрать по" reads nothing new for the cached department.
    w.press("?Department");
    EXPECT_EQ(ui_->popup(), "Выбрать подразделение|-|Снять фильтр|-|Отобрать по \"ЦОС\"");
    // Separators are not counted: in this popup 1 is the picker, 2 removes the filter and 3
    // applies the last department.
    ui_->choose(2);  // "Снять фильтр"
    w.settle();
    EXPECT_EQ(w.caption("?Department"), "Подразделение...");
    EXPECT_GT(w.rowCount("?Positions"), 5);
    // Removing the filter saves 0 as the department, yet the window still remembers ЦОС for the
    // third item.
    EXPECT_EQ(rt::getIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH"), "0");
    w.press("?Department");
    ui_->popup();
    ui_->choose(3);  // "Отобрать по"
    w.settle();
    EXPECT_EQ(w.rowCount("?Positions"), 5);
    EXPECT_EQ(rt::getIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH"), "31");

    // The picker cancelled changes nothing.
    w.press("?Department");
    ui_->popup();
    ui_->choose(1);
    ui_->window("Подразделения").settle().press("?Close");
    w.settle();
    EXPECT_EQ(w.rowCount("?Positions"), 5);
    w.press("?Exit");
    ASSERT_TRUE(run->wait());

    // A second opening with the saved department shows the counts from the cache.
    auto again = start(8, 4);
    auto w2 = ui_->window(kTooling).settle();
    EXPECT_EQ(w2.caption("?Department"), "ЦОС");
    EXPECT_EQ(w2.rowCount("?Positions"), 5);
    w2.press("?Exit");
    ASSERT_TRUE(again->wait());
}

// With no stock database set, the saved department 31 still filters the list, so it is empty, but
// no connection is tried and no box appears.
TEST_F(Stock, EmptyGtoolReadsNothing)
{
    gtool("");
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH", "31");
    auto run = start(8);
    auto w = ui_->window(kTooling).settle();
    EXPECT_EQ(w.caption("?Department"), "Подразделение");
    EXPECT_EQ(w.rowCount("?Positions"), 0) << "the department filters by an empty cache";
    EXPECT_TRUE(ui_->messagesShown().empty());
    w.press("?Exit");
    ASSERT_TRUE(run->wait());
}

TEST_F(Stock, MissingDatabaseAndFailingProcedureAreTold)
{
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH", "31");
    {
        gtool("nosuch-stock.fdb");
        auto run = start(8);
        // The box comes up while the window is being set up and has to be answered before the
        // window can be settled.
        auto m = ui_->message();
        EXPECT_EQ(m.text.rfind("Ошибка подключения к 1С: ", 0), 0u) << m.text;
        EXPECT_EQ(m.text.find("nosuch-stock"), std::string::npos) << "the connection is not shown";
        ui_->answer(rt::Ok);
        auto w = ui_->window(kTooling).settle();
        EXPECT_EQ(w.rowCount("?Positions"), 0);
        w.press("?Exit");
        ASSERT_TRUE(run->wait());
    }
    {
        // The demo database itself can be connected to, so the failure comes from the call and is
        // told with the other text. Its path must not appear there either.
        gtool(db_->path());  // a database without the procedure
        auto run = start(8);
        auto m = ui_->message();
        EXPECT_EQ(m.text.rfind("Ошибка 1С: ", 0), 0u) << m.text;
        EXPECT_EQ(m.text.find(db_->path()), std::string::npos);
        ui_->answer(rt::Ok);
        auto w = ui_->window(kTooling).settle();
        w.press("?Exit");
        ASSERT_TRUE(run->wait());
    }
}

// Both windows share the settings file and the one-department cache. Opening the second puts 33
// into both, so the first can show its five rows again only from a department it keeps itself.
TEST_F(Stock, TwoWindowsOnTwoThreadsEachWithItsDepartment)
{
    makeStock();
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH", "31");
    auto a = start(8);
    auto wa = ui_->window(kTooling).settle();
    EXPECT_EQ(wa.rowCount("?Positions"), 5);
    rt::putIni(".\\RUBRIKA.INI", "OSNASTKA", "LOC:IDUCH", "33");
    auto b = start(8);
    // Both windows have the same title: without waiting for the second, the lookup could return
    // the first one again. The comparison of the models below confirms that they differ.
    ASSERT_TRUE(ui_->waitUntil([&] { return ui_->titles().size() == 2; }));
    auto wb = ui_->window(kTooling).settle();
    ASSERT_NE(wb.model(), wa.model());
    EXPECT_EQ(wb.rowCount("?Positions"), 3);
    // The first window reads its own department again when it comes to the front and when
    // it refills.
    wa.activate();
    wa.settle();
    EXPECT_EQ(wa.rowCount("?Positions"), 5);
    wa.press("?SearchButton");
    EXPECT_EQ(wa.rowCount("?Positions"), 5);
    wa.press("?Exit");
    wb.activate();
    wb.press("?Exit");
    ASSERT_TRUE(a->wait());
    ASSERT_TRUE(b->wait());
}

// An empty setting stays empty, a server path is passed on unchanged, trailing blanks are cut, and
// a bare file name is placed in the current folder.
TEST(StockConnection, PathsInTheWorkingFolderAndServersAsGiven)
{
    EXPECT_EQ(tool::stockConnection(""), "");
    EXPECT_EQ(tool::stockConnection("host:/data/stock.fdb"), "host:/data/stock.fdb");
    EXPECT_EQ(tool::stockConnection("/data/stock.fdb  "), "/data/stock.fdb");
    EXPECT_EQ(tool::stockConnection("stock.fdb"),
              (std::filesystem::current_path() / "stock.fdb").lexically_normal().string());
}

}  // namespace
}  // namespace tooltest
