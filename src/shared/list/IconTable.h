// List icons taken from file paths and keyed by a number of the row's own (a document type's
// id), which is too large to be a place in the control's icon list: each distinct path takes
// a place once, and the control's icons grow as new paths are met.
#pragma once

#include "runtime/ui/Window.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lst {

class IconTable {
public:
    IconTable(rt::Window* win, std::string_view use) : win_(win), use_(use) {}
    void setWindow(rt::Window* win) { win_ = win; }
    // The icon path of row number `number`; "" for none.
    void put(std::int64_t number, std::string path) { paths_[number] = std::move(path); }
    // The control's place of the row's icon (from 1), 0 for none.
    int place(std::int64_t number);

private:
    rt::Window* win_;
    std::string use_;
    std::map<std::int64_t, std::string> paths_;
    std::vector<std::string> icons_;  // the paths as the control numbers them
};

}  // namespace lst
