// The work folder of a test program or benchmark: made under the temporary folder, removed
// with everything in it at the end.
#include "support/WorkFolder.h"

#include <cstdlib>
#include <stdexcept>

#ifndef MIRTA_SHOTS_DIR
#define MIRTA_SHOTS_DIR "shots"  // a program built without the test support's definitions
#endif

namespace testsupport {

namespace fs = std::filesystem;

namespace {
const WorkFolder* g_current = nullptr;
}

WorkFolder::WorkFolder()
{
    std::error_code ec;
    home_ = fs::current_path(ec);
    std::string tmpl = (fs::temp_directory_path(ec) / "mirta-work-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary work folder");
    path_ = tmpl;
    fs::current_path(path_);
    if (!g_current) g_current = this;
}

WorkFolder::~WorkFolder()
{
    if (g_current == this) g_current = nullptr;
    std::error_code ec;
    if (!home_.empty()) fs::current_path(home_, ec);
    fs::remove_all(path_, ec);
}

const WorkFolder* currentWorkFolder() { return g_current; }

std::string shotPath(const std::string& file)
{
    const char* dir = std::getenv("MIRTA_SHOTS");
    if (!dir || !*dir) dir = MIRTA_SHOTS_DIR;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return (fs::path(dir) / file).string();
}

}  // namespace testsupport
