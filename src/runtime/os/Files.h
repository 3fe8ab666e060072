// File services the procedures call by name: exists, remove, copy over, rename over, a
// folder's list by a pattern, and the working folder. Names may be written the Windows way
// (".\VESTNIK.INI", trailing blanks): each is taken through rt::localPath first. Each
// operation answers "" when done, else "NAME: the system's error text".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt::os {

bool exists(const std::string& path);  // a file or a folder

// Removes a file. A file that is not there is an error ("No such file or directory").
std::string removeFile(const std::string& path);

// Copies FROM onto TO, replacing TO: the copy is written beside TO and renamed over it, so
// TO is either the old file or the whole new one. TO keeps its permissions when it existed.
std::string copyOver(const std::string& from, const std::string& to);

// Moves FROM to TO, replacing TO at once; across file systems by a copy over, then removal.
std::string renameOver(const std::string& from, const std::string& to);

struct Entry {
    std::string name;         // the name alone, without its folder
    bool folder = false;
    std::uintmax_t size = 0;  // bytes; 0 for folders
};

// The entries of a folder whose names match a pattern, sorted by name: "*.INI",
// "./pics/VS_?.JPG". '*', '?' and [...] as in the shell (fnmatch), letters of either case
// alike, as users of Windows names expect. A pattern without a folder lists the working
// folder. A folder that cannot be read gives an empty list and *error (when asked for) says
// why.
std::vector<Entry> list(const std::string& pattern, std::string* error = nullptr);

// The working folder, absolute, ending in '/'; "" when it cannot be read.
std::string workingFolder();

}  // namespace rt::os
