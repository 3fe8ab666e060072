// GETNUMBEROFTOOLS's record: two LONGs; further columns of a row are dropped.
#include "shared/records/GETNUMBEROFTOOLS.h"

namespace db {
namespace {

rt::TableDef stockTable()
{
    rt::TableDef t{"GETNUMBEROFTOOLS", "GTO", "",
                   {{"ID_OB", rt::FieldType::Long}, {"KOL", rt::FieldType::Long}}, {}};
    t.passThrough = true;
    return t;
}

}  // namespace

const rt::TableDef GETNUMBEROFTOOLS = stockTable();

}  // namespace db
