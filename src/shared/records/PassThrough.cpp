// Fields of the pass-through tables. A text column of FSTR holds up to 10001 characters, one
// of ZZZ up to 999; the numbers are a REAL (FINT) and a LONG (FSTR).
#include "shared/records/PassThrough.h"

#include <array>
#include <string>

namespace db {
namespace {

using rt::FieldType;

rt::TableDef numberTable(std::string_view name, std::string_view prefix)
{
    rt::TableDef t{name, prefix, "", {{"RVAL", FieldType::Real}}, {}};
    t.passThrough = true;
    return t;
}

rt::TableDef stringTable(std::string_view name, std::string_view prefix)
{
    rt::TableDef t{name, prefix, "", {{"RSTR", FieldType::String, 10001}, {"RINT", FieldType::Long}}, {}};
    t.passThrough = true;
    return t;
}

// The column names A1 .. A100 live as long as the program: TableDef holds views of them.
const std::array<std::string, 100>& columnNames()
{
    static const std::array<std::string, 100> names = [] {
        std::array<std::string, 100> n;
        for (int i = 0; i < 100; ++i) n[i] = "A" + std::to_string(i + 1);
        return n;
    }();
    return names;
}

rt::TableDef wideTable(std::string_view name, std::string_view prefix)
{
    rt::TableDef t{name, prefix, "", {}, {}};
    for (const auto& n : columnNames()) t.fields.push_back({n, FieldType::String, 999});
    t.passThrough = true;
    return t;
}

}  // namespace

const rt::TableDef FINT = numberTable("FINT", "FIN");
const rt::TableDef AFINT = numberTable("AFINT", "AFN");
const rt::TableDef FSTR = stringTable("FSTR", "FST");
const rt::TableDef AFSTR = stringTable("AFSTR", "AFS");
const rt::TableDef ZZZ = wideTable("ZZZ", "Z");
const rt::TableDef ZZZ2 = wideTable("ZZZ2", "Z2");
const rt::TableDef ZZZ3 = wideTable("ZZZ3", "Z3");

}  // namespace db
