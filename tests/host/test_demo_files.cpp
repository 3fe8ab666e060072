// The host's graphics folder: made in the working folder, holding a file for every demo
// FILEESK row that names one (but the row kept without its file), and named in PATH_GRAF.
#include "host/DemoFiles.h"
#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "support/TestDb.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DemoFiles : public testing::Test {
protected:
    void SetUp() override
    {
        home_ = fs::current_path();
        glo::PATH_GRAF.set("");
    }
    void TearDown() override
    {
        rt::Session::release();
        fs::current_path(home_);
        glo::PATH_GRAF.set("");
    }
    fs::path home_;
};

TEST_F(DemoFiles, TheFolderHoldsTheFilesOfTheDemoRowsAndKeepsWhatIsThere)
{
    auto db = testsupport::TestDb::fromProject(true);
    ASSERT_TRUE(db.ok()) << db.log();
    const fs::path work = fs::path(db.path()).parent_path() / "work";
    fs::create_directories(work);
    fs::current_path(work);
    ASSERT_EQ(host::prepareGraphicsFolder(), "");
    const std::string folder = (work / "graf").string() + "/";
    EXPECT_EQ(glo::PATH_GRAF.get(), folder);

    // The attached files and the sketch's pictures; the other sketch elements are no files.
    std::istringstream names(testsupport::TestDb::scalar(
        "SELECT LIST(ID_FLE || '.' || TRIM(EXT), ' ') FROM FILEESK WHERE TABL <> 2 OR TIPF = 1"));
    int rows = 0;
    bool missingKept = false;
    for (std::string name; names >> name; ++rows) {
        const fs::path file = folder + name;
        if (name == "104.pdf") {
            missingKept = true;
            EXPECT_FALSE(fs::exists(file)) << name;  // a row without its file, on purpose
            continue;
        }
        ASSERT_TRUE(fs::is_regular_file(file)) << name;
        if (file.extension() == ".jpg" || file.extension() == ".png")
            EXPECT_FALSE(QImage(QString::fromStdString(file.string())).isNull()) << name;
        else
            EXPECT_GT(fs::file_size(file), 0u) << name;
    }
    EXPECT_EQ(rows, 10);
    EXPECT_TRUE(missingKept);
    EXPECT_FALSE(QImage(QString::fromStdString(folder + "demo.jpg")).isNull());

    // Again: a file the user changed stays, and a folder named before is kept.
    std::ofstream(folder + "101.txt") << "свой текст";
    glo::PATH_GRAF.set("/elsewhere/");
    ASSERT_EQ(host::prepareGraphicsFolder(), "");
    EXPECT_EQ(readAll(folder + "101.txt"), "свой текст");
    EXPECT_EQ(glo::PATH_GRAF.get(), "/elsewhere/");
}

TEST_F(DemoFiles, AFolderThatCannotBeMadeIsToldAndNamesNothing)
{
    const fs::path work = fs::temp_directory_path() / ("mirta-graf-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::ofstream(work / "graf") << "a file where the folder goes";
    fs::current_path(work);
    const std::string why = host::prepareGraphicsFolder();
    EXPECT_EQ(why.rfind((work / "graf").string() + "/: ", 0), 0u) << why;
    EXPECT_EQ(glo::PATH_GRAF.get(), "");
    fs::current_path(home_);
    fs::remove_all(work);
}

}  // namespace
