// What a workbook holds, as openpyxl (a reader that is not ours) reads it: the lines of
// read_xlsx.py in a map, "SHEET!A1" -> "s:text" and so on.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace xlsx {

using Contents = std::map<std::string, std::string>;

inline std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Reads PATH (a file the test made, in a folder it made: no quote in it); fails the test
// when the reader cannot open the file.
inline Contents read(const std::string& path) {
    Contents out;
    const char* src = std::getenv("MIRTA_SOURCE_DIR");
    EXPECT_TRUE(src) << "MIRTA_SOURCE_DIR is not set";
    if (!src || path.find('\'') != std::string::npos) return out;
    const std::string command = std::string("/usr/bin/python3 '") + src +
                                "/tests/runtime/office/read_xlsx.py' '" + path + "' 2>&1";
    std::FILE* p = ::popen(command.c_str(), "r");
    EXPECT_TRUE(p) << command;
    if (!p) return out;
    std::string all;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) all.append(buf, n);
    const int status = ::pclose(p);
    EXPECT_EQ(status, 0) << "openpyxl could not read " << path << ":\n" << all;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            out[line.substr(0, tab)] = unescape(line.substr(tab + 1));
        start = end + 1;
    }
    return out;
}

// The value of KEY, "" when the workbook does not have it.
inline std::string at(const Contents& c, const std::string& key) {
    const auto it = c.find(key);
    return it == c.end() ? std::string() : it->second;
}

}  // namespace xlsx
