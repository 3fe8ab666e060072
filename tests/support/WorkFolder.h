// A fresh working folder for as long as the object lives: windows save their positions into
// .\MIRTA.INI of the working folder, which must not be the one the tests were started from.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class WorkFolder {
public:
    WorkFolder()
        : old_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() /
               ("mirta-work-" + std::to_string(::getpid()) + "-" + std::to_string(++count())))
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~WorkFolder()
    {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& path() const { return dir_; }

private:
    static int& count()
    {
        static int n = 0;
        return n;
    }
    std::filesystem::path old_, dir_;
};

}  // namespace testsupport
