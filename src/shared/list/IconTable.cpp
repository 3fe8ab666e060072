/*
 * Turns a row's number into an icon place: rows with equal paths share one, and new paths go at
 * the end, so places already given stay valid.
 */
#include "shared/list/IconTable.h"

#include <algorithm>

namespace lst {

int IconTable::place(std::int64_t number)
{
    auto it = paths_.find(number);
    if (it == paths_.end() || it->second.empty()) return 0;
    auto at = std::find(icons_.begin(), icons_.end(), it->second);
    if (at == icons_.end()) {
        icons_.push_back(it->second);
        at = icons_.end() - 1;
        if (win_) win_->setIcons(use_, icons_);
    }
    return static_cast<int>(at - icons_.begin()) + 1;
}

}  // namespace lst
