// Reading a view page by page: forward and backward across page boundaries that fall inside
// runs of equal names, turning round, standing on a position again, locating on a value.
#include "ViewFixture.h"

#include <algorithm>

namespace viewtest {
namespace {

class ViewPaging : public ViewDb, public ::testing::WithParamInterface<int> {};

TEST_P(ViewPaging, ForwardAndBackwardMatchTheOrder)
{
    auto v = resourcesView(GetParam());
    std::vector<std::int64_t> want = resources();
    ASSERT_EQ(want.size(), 44u);
    EXPECT_EQ(drain(*v, true), want);
    v->set();
    std::vector<std::int64_t> back(want.rbegin(), want.rend());
    EXPECT_EQ(drain(*v, false), back);

    // Whole pages of 5, as a list reads them: every row once, in order.
    v->set();
    std::vector<std::int64_t> paged;
    int n = 0;
    while ((n = v->read(5, true, [&] { paged.push_back(id()); })) == 5) {}
    EXPECT_EQ(paged, want);
    EXPECT_EQ(v->error().code, rt::View::kEndOfData);
}

INSTANTIATE_TEST_SUITE_P(FetchSizes, ViewPaging, ::testing::Values(0, 1, 3, 7, 44, 100));

// Rows without a name sort first; pages that start on them, end on them or cross from them
// to named rows run other statements than the rest, and a view keeps each shape's apart.
TEST_F(ViewDb, RowsWithoutANameTakeTheirPlace)
{
    auto& s = rt::Session::current();
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(s.exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (?, 8, ?)",
                           {400 + i, i % 3 == 0 ? Value("Болт") : Value()}));
    std::vector<std::int64_t> want = ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 8 ORDER BY PRIZ_SPR, S_NAME, ID_SPR");
    for (int fetch : {1, 2, 4}) {
        rt::View v(kSprav);
        ASSERT_TRUE(v.setOrder("SPR:I_PR_SNAME"));
        ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=8"));
        v.setFetchSize(fetch);
        ASSERT_TRUE(v.open());
        EXPECT_EQ(drain(v, true), want) << fetch;
        v.set();
        EXPECT_EQ(drain(v, false), std::vector<std::int64_t>(want.rbegin(), want.rend())) << fetch;
        // Back and forth from every row.
        std::vector<std::string> pos;
        v.set();
        while (v.next()) pos.push_back(v.position());
        for (std::size_t k = 0; k < pos.size(); ++k) {
            ASSERT_TRUE(v.reset(pos[k]));
            std::vector<std::int64_t> after = drain(v, true);
            EXPECT_EQ(after, std::vector<std::int64_t>(want.begin() + static_cast<long>(k), want.end())) << k;
            ASSERT_TRUE(v.reset(pos[k]));
            std::vector<std::int64_t> before = drain(v, false);
            EXPECT_EQ(before, std::vector<std::int64_t>(want.rend() - static_cast<long>(k) - 1, want.rend())) << k;
        }
    }
    ASSERT_TRUE(s.exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 8"));
}

// A page goes on from its end row without reading it again: the rows beyond a position,
// whatever NULLs the order holds, and beyond a row that has gone.
TEST_F(ViewDb, GoingOnAfterAPositionLeavesItsRowOut)
{
    auto& s = rt::Session::current();
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(s.exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (?, 8, ?)",
                           {400 + i, i % 3 == 0 ? Value("Болт") : Value()}));
    std::vector<std::int64_t> want = ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 8 ORDER BY PRIZ_SPR, S_NAME, ID_SPR");
    for (int fetch : {1, 4}) {
        rt::View v(kSprav);
        ASSERT_TRUE(v.setOrder("SPR:I_PR_SNAME"));
        ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=8"));
        v.setFetchSize(fetch);
        ASSERT_TRUE(v.open());
        std::vector<std::string> pos;
        while (v.next()) pos.push_back(v.position());
        ASSERT_EQ(pos.size(), want.size());
        for (std::size_t k = 0; k < pos.size(); ++k) {
            ASSERT_TRUE(v.resetAfter(pos[k]));
            EXPECT_EQ(v.position(), pos[k]);
            EXPECT_EQ(drain(v, true), std::vector<std::int64_t>(want.begin() + static_cast<long>(k) + 1, want.end()))
                << fetch << " " << k;
            ASSERT_TRUE(v.resetAfter(pos[k]));
            EXPECT_EQ(drain(v, false), std::vector<std::int64_t>(want.rend() - static_cast<long>(k), want.rend()))
                << fetch << " " << k;
        }
        EXPECT_FALSE(v.resetAfter("not a position"));
        EXPECT_EQ(v.error().code, rt::View::kBadPosition);
    }
    ASSERT_TRUE(s.exec("DELETE FROM SPRAV WHERE PRIZ_SPR = 8"));

    ASSERT_TRUE(s.exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (200, 5, 'Винт')"));
    auto r = resourcesView(5);
    want = resources();
    std::size_t k = std::find(want.begin(), want.end(), 200) - want.begin();
    ASSERT_TRUE(k > 0 && k + 1 < want.size());
    std::string gone;
    while (r->next())
        if (id() == 200) gone = r->position();
    ASSERT_TRUE(s.exec("DELETE FROM SPRAV WHERE ID_SPR = 200"));
    ASSERT_TRUE(r->resetAfter(gone));
    ASSERT_TRUE(r->next());
    EXPECT_EQ(id(), want[k + 1]);
    ASSERT_TRUE(r->resetAfter(gone));
    ASSERT_TRUE(r->previous());
    EXPECT_EQ(id(), want[k - 1]);
}

TEST_F(ViewDb, TurningRoundContinuesFromTheLastRow)
{
    auto v = resourcesView(4);
    std::vector<std::int64_t> want = resources();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), want[5]);
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), want[4]);
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), want[3]);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), want[4]);

    // At the end the last row stays current: turning round gives the one before it.
    v->set();
    while (v->next()) {}
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), want[want.size() - 2]);
}

TEST_F(ViewDb, PositionsStandOnTheirRowAgain)
{
    auto v = resourcesView(3);
    std::vector<std::int64_t> want = resources();
    std::vector<std::string> positions;
    while (v->next()) {
        positions.push_back(v->position());
        EXPECT_LE(v->position().size(), rt::View::kMaxPosition);
    }
    ASSERT_EQ(positions.size(), want.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        for (std::size_t j = i + 1; j < positions.size(); ++j) ASSERT_NE(positions[i], positions[j]);

    for (std::size_t k : {std::size_t{0}, std::size_t{7}, want.size() - 1}) {
        ASSERT_TRUE(v->reset(positions[k]));
        ASSERT_TRUE(v->next());
        EXPECT_EQ(id(), want[k]);
        EXPECT_EQ(v->position(), positions[k]);
        ASSERT_TRUE(v->reset(positions[k]));
        ASSERT_TRUE(v->previous());
        EXPECT_EQ(id(), want[k]);
        if (k > 0) {
            ASSERT_TRUE(v->previous());
            EXPECT_EQ(id(), want[k - 1]);
        }
    }
    // reget reads the row by its position and makes it current.
    ASSERT_TRUE(v->reget(positions[9]));
    EXPECT_EQ(id(), want[9]);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), want[10]);

    EXPECT_FALSE(v->reset("not a position"));
    EXPECT_EQ(v->error().code, rt::View::kBadPosition);
    EXPECT_FALSE(v->reget("V1|I5;"));
    EXPECT_EQ(v->error().code, rt::View::kBadPosition);
}

TEST_F(ViewDb, APositionWhoseRowHasGoneStandsBetweenItsNeighbours)
{
    auto& s = rt::Session::current();
    ASSERT_TRUE(s.exec("INSERT INTO SPRAV (ID_SPR, PRIZ_SPR, S_NAME) VALUES (200, 5, 'Винт')"));
    auto v = resourcesView(5);
    std::vector<std::int64_t> want = resources();
    std::size_t k = std::find(want.begin(), want.end(), 200) - want.begin();
    ASSERT_TRUE(k > 0 && k + 1 < want.size());
    std::string pos;
    while (v->next())
        if (id() == 200) pos = v->position();
    ASSERT_FALSE(pos.empty());
    ASSERT_TRUE(s.exec("DELETE FROM SPRAV WHERE ID_SPR = 200"));

    ASSERT_TRUE(v->reset(pos));
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), want[k + 1]);
    ASSERT_TRUE(v->reset(pos));
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), want[k - 1]);
    EXPECT_FALSE(v->reget(pos));
    EXPECT_EQ(v->error().code, rt::kNotFound);
}

TEST_F(ViewDb, LocateOnTheValuesInTheBuffer)
{
    auto v = resourcesView(4);
    std::vector<std::int64_t> want = resources();
    auto firstNamed = [&](const std::string& name) {
        return ids("SELECT FIRST 1 ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME >= ? ORDER BY S_NAME, ID_SPR",
                   {name});
    };
    rt::Record& rec = rt::Table::of(kSprav).rec();

    struct Case {
        const char* name;
        std::vector<std::int64_t> first;
    };
    for (const Case& c : {Case{"Винт", firstNamed("Винт")}, Case{"Вин", firstNamed("Вин")},
                          Case{"", firstNamed("")}, Case{"яяя", {}}}) {
        rec.clear();
        rec.set("PRIZ_SPR", 5);
        rec.set("S_NAME", c.name);
        v->resetToBuffer();
        if (c.first.empty()) {
            EXPECT_FALSE(v->next()) << c.name;
            EXPECT_EQ(v->error().code, rt::View::kEndOfData);
        } else {
            ASSERT_TRUE(v->next()) << c.name;
            EXPECT_EQ(id(), c.first[0]) << c.name;
        }
    }

    // Past the last row: the caller fills the last page backward from the end.
    v->set();
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), want.back());

    // The id takes part too: the row itself, then the ones after it.
    rec.clear();
    ASSERT_TRUE(v->reset(v->position()));
    rec.set("PRIZ_SPR", 5);
    rec.set("S_NAME", "Винт");
    std::vector<std::int64_t> vint = ids("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 AND S_NAME = 'Винт' ORDER BY ID_SPR");
    ASSERT_GE(vint.size(), 3u);
    rec.set("ID_SPR", vint[1]);
    v->resetToBuffer();
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), vint[1]);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), vint[2]);

    // On kind and name alone, whatever id the buffer holds: the whole group of equal names.
    rec.set("ID_SPR", 999999);
    v->resetToBuffer();
    ASSERT_TRUE(v->next());
    EXPECT_EQ(rec.clip("S_NAME"), "Гайка") << "after every Винт by the id";
    rec.set("S_NAME", "Винт");
    rec.set("ID_SPR", 999999);
    v->resetToBuffer(2);
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), vint.front());
    rec.set("S_NAME", "Винт");
    v->resetToBuffer(2);
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), vint.back());

    // A cleared buffer (kind and name null) stands before every row; a kind below the
    // filter's too; one above it after every row.
    rec.clear();
    v->resetToBuffer();
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), want.front());
    rec.set("PRIZ_SPR", 2);
    rec.set("S_NAME", "яяя");
    v->resetToBuffer();
    ASSERT_TRUE(v->next());
    EXPECT_EQ(id(), want.front());
    rec.set("PRIZ_SPR", 6);
    rec.set("S_NAME", "");
    v->resetToBuffer();
    EXPECT_FALSE(v->next());
    v->resetToBuffer();
    ASSERT_TRUE(v->previous());
    EXPECT_EQ(id(), want.back());
}

TEST_F(ViewDb, OrdersWrittenAsText)
{
    struct Case {
        const char* order;
        const char* sql;
    };
    for (const Case& c : {Case{"+SPR:PRIZ_SPR,-SPR:S_NAME", "PRIZ_SPR, S_NAME DESC, ID_SPR"},
                          Case{"+SPR:PRIZ_SPR,+SPR:S_NAME,+SPR:ID_SPR", "PRIZ_SPR, S_NAME, ID_SPR"},
                          Case{"+UPPER(SPR:S_NAME),+SPR:KOD_SPR", "UPPER(S_NAME), KOD_SPR, ID_SPR"},
                          Case{"SPR:KLASS_SPR", "KLASS_SPR, ID_SPR"}, Case{"-SPR:ID_SPR", "ID_SPR DESC"},
                          Case{"SPR:KKLAS", "KLASS_SPR, ID_SPR"}, Case{"", "ID_SPR"}}) {
        rt::View v(kSprav);
        ASSERT_TRUE(v.setOrder(c.order)) << c.order << ": " << v.error().text;
        ASSERT_TRUE(v.setFilter("SPR:PRIZ_SPR=5"));
        v.setFetchSize(6);
        ASSERT_TRUE(v.open()) << v.error().text;
        std::vector<std::int64_t> want = ids(std::string("SELECT ID_SPR FROM SPRAV WHERE PRIZ_SPR = 5 ORDER BY ") + c.sql);
        EXPECT_EQ(drain(v, true), want) << c.order;
        v.set();
        EXPECT_EQ(drain(v, false), std::vector<std::int64_t>(want.rbegin(), want.rend())) << c.order;
    }
    rt::View v(kSprav);
    EXPECT_FALSE(v.setOrder("+SPR:NOPE"));
    EXPECT_EQ(v.error().code, rt::View::kBadFilter);
}

// A key's order walks its index by name, both ways; an index name the database lacks is
// dropped at open and the rows still come in order.
TEST_F(ViewDb, TheKeysIndexWalksThePages)
{
    auto v = resourcesView(5);
    EXPECT_EQ(v->keysetRequest(true).index, "I_PR_SNAME");
    EXPECT_EQ(v->keysetRequest(false).index, "I_PR_SNAME_DESC");

    rt::TableDef wrong = kSprav;
    wrong.keys[1].index = "NO_SUCH_INDEX";
    rt::View w(wrong);
    ASSERT_TRUE(w.setOrder("SPR:I_PR_SNAME"));
    ASSERT_TRUE(w.setFilter("SPR:PRIZ_SPR=5"));
    ASSERT_TRUE(w.open()) << w.error().driverText;
    EXPECT_TRUE(w.keysetRequest(true).index.empty());
    std::vector<std::int64_t> got;
    while (w.next()) got.push_back(rt::Table::of(wrong).rec().toInt("ID_SPR"));
    EXPECT_EQ(got, resources());

    // Known as refused, the plan is not tried again: the rows still come in order, a bad
    // condition still fails the open, and the good index of the same key is still walked.
    rt::View again(wrong);
    ASSERT_TRUE(again.setOrder("SPR:I_PR_SNAME"));
    ASSERT_TRUE(again.setFilter("SPR:PRIZ_SPR=5"));
    ASSERT_TRUE(again.open()) << again.error().driverText;
    EXPECT_TRUE(again.keysetRequest(false).index.empty());
    got.clear();
    while (again.previous()) got.push_back(rt::Table::of(wrong).rec().toInt("ID_SPR"));
    std::reverse(got.begin(), got.end());
    EXPECT_EQ(got, resources());
    again.setFilter(rt::SqlCondition("A.NO_SUCH_COLUMN = 1"));
    EXPECT_FALSE(again.open());
    EXPECT_EQ(again.error().code, rt::View::kDriverError);
    EXPECT_EQ(resourcesView(5)->keysetRequest(true).index, "I_PR_SNAME");

    // Walking the primary key downward uses its DESCENDING twin forward.
    rt::View down(kSprav);
    ASSERT_TRUE(down.setOrder("-SPR:ID_SPR"));
    ASSERT_TRUE(down.open());
    EXPECT_EQ(down.keysetRequest(true).index, "PK_SPRAV_DESC");
    EXPECT_EQ(down.keysetRequest(false).index, "PK_SPRAV");
}

TEST_F(ViewDb, ReadingNeedsAnOpenView)
{
    rt::View v(kSprav);
    EXPECT_FALSE(v.next());
    EXPECT_EQ(v.error().code, rt::kFileNotOpen);
    ASSERT_TRUE(v.open());
    EXPECT_TRUE(v.next());
    v.close();
    EXPECT_FALSE(v.previous());
    EXPECT_EQ(v.error().code, rt::kFileNotOpen);
}

}  // namespace
}  // namespace viewtest
