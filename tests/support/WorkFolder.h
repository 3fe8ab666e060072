// Every test program and benchmark works in a temporary folder of its own: what a procedure
// writes into its working folder (MIRTA.INI, MASTEROK.INI, ...) never lands where the
// program was started (the build folder, under CTest) and goes when the program ends.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class WorkFolder {
public:
    // Makes the folder and makes it the working folder; the destructor goes back and removes it.
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& startedFrom() const { return home_; }

private:
    std::filesystem::path home_, path_;
};

// The working folder of the running test program, and the folder it was started from
// (both empty outside a program that made a WorkFolder).
const WorkFolder* currentWorkFolder();

// Where a test saves a picture meant to be looked at: the folder named by MIRTA_SHOTS, else
// the build folder's shots/.
std::string shotPath(const std::string& file);

}  // namespace testsupport
