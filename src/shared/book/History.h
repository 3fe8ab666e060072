// The history copy of an update form: the row of the form's last save, one per form and per
// process, shared by every thread that runs the form; the ditto key (Ctrl+') puts fields back
// from it. Guarded, since forms on several threads save and read it.
#pragma once

#include "runtime/db/Record.h"
#include "runtime/db/Value.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace book {

class History {
public:
    // Overwrites the copy with the record's values.
    void save(const rt::Record& rec);
    // The copy's value of `field` (null while the copy is empty, or for an unknown field).
    rt::Value value(const rt::Record& like, std::string_view field) const;
    bool empty() const;
    void clear();

private:
    mutable std::mutex m_;
    std::vector<rt::Value> row_;  // empty until the first save
};

}  // namespace book
