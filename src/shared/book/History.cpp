// The history copy, guarded by its own lock.
#include "shared/book/History.h"

namespace book {

void History::save(const rt::Record& rec)
{
    std::lock_guard lock(m_);
    row_ = rec.values();
}

// The copy keeps bare values without field names, so `like` must have the column layout of the
// saved record; while the copy is empty, every index fails the size test.
rt::Value History::value(const rt::Record& like, std::string_view field) const
{
    int i = like.index(field);
    std::lock_guard lock(m_);
    if (i < 0 || static_cast<std::size_t>(i) >= row_.size()) return {};
    return row_[static_cast<std::size_t>(i)];
}

bool History::empty() const
{
    std::lock_guard lock(m_);
    return row_.empty();
}

void History::clear()
{
    std::lock_guard lock(m_);
    row_.clear();
}

}  // namespace book
