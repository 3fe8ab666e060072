// The dictionary's tables, then the pass-through ones, looked up by name.
#include "common/TableByName.h"

#include "shared/records/PassThrough.h"
#include "shared/records/Tables.h"

namespace common {

// The dictionary is asked first, so its definition wins when a pass-through table bears the same
// name.
const rt::TableDef* tableByName(std::string_view name)
{
    if (const rt::TableDef* t = db::findTable(name)) return t;
    for (const rt::TableDef* t : {&db::FINT, &db::AFINT, &db::FSTR, &db::AFSTR, &db::ZZZ,
                                  &db::ZZZ2, &db::ZZZ3})
        if (rt::sameName(t->name, name)) return t;
    return nullptr;
}

std::vector<const rt::TableDef*> tablesByName(const std::vector<std::string_view>& names)
{
    std::vector<const rt::TableDef*> found;
    // A name without a definition is skipped, so the result can be shorter than `names` and its
    // positions need not match; a name given twice comes back twice.
    for (std::string_view n : names)
        if (const rt::TableDef* t = tableByName(n)) found.push_back(t);
    return found;
}

}  // namespace common
