// The outside libraries' stand-ins the catalogue calls: DOS_KLASS on the class chain, the
// pickers chosen and cancelled, MDM_VIEW, and the export file of ADD_BASIC read back.
#include "tooling/CatalogueFixture.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/pickers/DOS_KLASS.h"
#include "shared/pickers/GRAF_SPR.h"
#include "shared/pickers/IZDEL.h"
#include "shared/pickers/MAGVX.h"
#include "shared/pickers/MDM_VIEW.h"
#include "shared/pickers/SOTR.h"
#include "shared/records/KTS.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Basic.h"

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace tooltest {
namespace {

// The cases run in order on one database, so an update made by one stays in force for those after
// it. User 2 gets 0 on class 73 until the third case raises the right held on class 72 to 2; the
// same question then answers 1, found through the ancestor. Reordering the rows changes the
// expected answers.
TEST_F(Catalogue, DosKlassOnTheClassAnAncestorNoneAndACycle)
{
    // The technologists (user 2) may read 72 only; the administrators write every class.
    const struct {
        const char* set;
        int user;
        int klass;
        int want;
    } cases[] = {
        {"", 1, 73, 1},
        {"", 2, 73, 0},
        {"UPDATE SPRAV SET KLASS_SPR = 2 WHERE PRIZ_SPR = 23 AND ID_SPAR = 72 AND KOD_SPR = 21", 2, 73, 1},
        {"", 3, 73, 0},
        {"UPDATE SPRAV SET ID_SPAR = 73 WHERE ID_SPR = 72", 3, 73, 0},
        {"", 2, 74, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.user) + " on " + std::to_string(k.klass));
        if (*k.set) exec(k.set);
        glo::IDSOTR = k.user;
        EXPECT_EQ(DOS_KLASS(k.klass), k.want);
    }
    rt::Session::release();
}

struct PickerCase {
    void (*picker)();
    const char* title;
    const rt::TableDef* table;
    const char* idField;
    const char* first;  // the first row's first column
    int firstId;        // and its id
};

// Each picker runs twice, once choosing the first row and once closing. The two outcomes differ
// both in the response, 1 against 2, and in the id left in the record buffer.
TEST_F(Catalogue, PickersAnswerTheRowOrLeaveTheBuffer)
{
    // The documents are the demo's rows of its 'DOC' type.
    const PickerCase cases[] = {
        {SOTR, "Подразделения", &db::SPRAV, "ID_SPR", "ОГТ", 32},
        {IZDEL, "Изделия", &db::SPRAV, "ID_SPR", "Ту-204", 41},
        {GRAF_SPR, "Объекты сборки", &db::KTS, "ID_KTS", "Окончательная сборка Ту-204СМ", 60},
        {MAGVX, "Документы", &db::KTS, "ID_KTS", "ИИ-204-012", 41},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        for (bool choose : {true, false}) {
            testsupport::ProcRun run(k.picker, 4, *k.table, std::nullopt, [&] {
                // 77777 is a marker put in the buffer before the picker starts. After a cancel it
                // must still be there; after a choice the row's id replaces it, such as 32 for the
                // departments.
                rt::Table::of(*k.table).rec().set(k.idField, 77777);
            });
            auto w = ui_->window(k.title).settle();
            EXPECT_EQ(w.cell("?List", 1, 1), k.first);
            if (choose) {
                w.click("?List", 1);
                w.press("?Select");
            } else {
                w.press("?Close");
            }
            ASSERT_TRUE(run.wait());
            const auto end = run.end();
            EXPECT_EQ(end.response, choose ? 1 : 2);
            const auto id = end.buffer.at(k.table->fieldIndex(k.idField)).toInt();
            EXPECT_EQ(id, choose ? k.firstId : 77777);
        }
    }
}

TEST_F(Catalogue, MdmViewShowsWhatItWasGiven)
{
    // Set before the run starts, because the window shows this global in its fourth text beside
    // the arguments passed.
    glo::PRIZ = 61;
    testsupport::ProcRun run([] { MDM_VIEW("7", "", "У-30МЭС-5"); }, 0, db::KTS);
    auto w = ui_->window("Корректировка по КСУ ОД").settle();
    EXPECT_EQ(w.value("?Text1"), "7");
    EXPECT_EQ(w.value("?Text3"), "У-30МЭС-5");
    EXPECT_EQ(w.value("?Text4"), "61");
    w.press("?Close");
    ASSERT_TRUE(run.wait());
}

TEST(Basic, LinesKeepFiftyColumnsAndFailuresAreKept)
{
    const auto path = std::filesystem::temp_directory_path() / ("basic-" + std::to_string(::getpid()) + ".txt");
    // ADD_BASIC appends, so a file left under this name would add to the two lines counted below.
    std::filesystem::remove(path);
    glo::GBASIC.set(path.string());
    svc::basic().clear();
    svc::basic().f[0] = "Сверло\tспиральное";
    svc::basic().f[1] = "две\r\nстроки";
    // An overlong last column: of the 1200 characters written, 998 are expected back.
    svc::basic().f[49] = std::string(1200, 'x');
    ASSERT_TRUE(ADD_BASIC());
    svc::basic().clear();
    svc::basic().f[2] = "второй";
    ASSERT_TRUE(ADD_BASIC());
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // Two calls must give exactly two lines. A line break let through from the second field would
    // split the first record and raise the count.
    ASSERT_EQ(lines.size(), 2u);
    // Fifty columns need 49 separators, empty columns included. The tab inside the first field
    // must therefore have become a space, or the count would be 50.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 49);
    // The inner find gives the first tab and the outer one the second, so the substring is the
    // first two columns. CR and LF each turn into a space, hence the double space.
    EXPECT_EQ(lines[0].substr(0, lines[0].find('\t', lines[0].find('\t') + 1)),
              "Сверло спиральное\tдве  строки");
    EXPECT_EQ(lines[0].size() - lines[0].rfind('\t') - 1, 998u);
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), '\t'), 49);
    std::filesystem::remove(path);

    // The parent folder does not exist, so the file cannot be opened; the call returns false and
    // leaves an error text.
    glo::GBASIC.set((path.parent_path() / "no-such-folder" / "x.txt").string());
    EXPECT_FALSE(ADD_BASIC());
    EXPECT_FALSE(svc::basicError().empty());
    glo::GBASIC.clear();
    EXPECT_FALSE(ADD_BASIC());
}

}  // namespace
}  // namespace tooltest
