// A fresh folder per test that is also the working folder, as the users' settings files
// live there; removed afterwards, with the old working folder back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

namespace fs = std::filesystem;

namespace testfs {

struct TempFolder : testing::Test {
    fs::path dir, oldCwd;
    void SetUp() override {
        oldCwd = fs::current_path();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("mirta-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(oldCwd);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    static void write(const fs::path& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }
    static std::string read(const fs::path& name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder, sorted: what a test leaves behind.
    std::string names(const fs::path& folder = {}) const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(folder.empty() ? dir : folder))
            v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        std::string out;
        for (const auto& n : v) out += (out.empty() ? "" : " ") + n;
        return out;
    }
};

}  // namespace testfs
