// The data dictionary's shape: a table's columns and keys as the procedures see them.
// A TableDef is declared once per table (src/shared/records) and read by the file layer,
// the views and the schema checks. Field names carry no prefix here; lookups accept both
// "S_NAME" and "SPR:S_NAME". Definitions are constant and shared by every thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

enum class FieldType : std::uint8_t {
    Long,     // 32-bit signed (INTEGER)
    Short,    // 16-bit signed (SMALLINT)
    Byte,     // 0..255 (SMALLINT in the database)
    Real,     // double (DOUBLE PRECISION)
    Decimal,  // fixed point: size digits, scale after the point (NUMERIC(size, scale))
    String,   // size characters, padded with blanks and cut to size (VARCHAR(size))
    Date,     // day number counted from 28 December 1800 (DATE)
};

struct FieldDef {
    std::string_view name;  // column name in the database, e.g. "S_NAME"
    FieldType type;
    int size = 0;           // characters for String, digits for Decimal
    int scale = 0;          // digits after the point for Decimal
};

// A key: ordered fields. A component written "-NAME" is descending.
// `index` names the database index that walks the key forward; `indexDesc` the DESCENDING
// twin that walks it backward (empty when there is none: backward reading then sorts).
struct KeyDef {
    std::string_view name;  // "PrimaryKey", shown to the user as "SPR:PrimaryKey"
    std::vector<std::string_view> fields;
    bool unique = false;
    bool primary = false;
    std::string_view index;
    std::string_view indexDesc;
};

struct TableDef {
    std::string_view name;    // "SPRAV"
    std::string_view prefix;  // "SPR"
    std::string_view table;   // the database table when it differs from name (a second
                              // record buffer such as ASPRAV over SPRAV); empty otherwise
    std::vector<FieldDef> fields;
    std::vector<KeyDef> keys;
    bool passThrough = false;  // FINT, FSTR, ZZZ...: rows come from an SQL text set on the table

    // Index of a field by "NAME" or "PRE:NAME" (case-insensitive); -1 when unknown.
    int fieldIndex(std::string_view name) const;
    // Key by "NAME" or "PRE:NAME" (case-insensitive); nullptr when unknown.
    const KeyDef* key(std::string_view name) const;
    const KeyDef* primaryKey() const;
    std::string_view sqlTable() const { return table.empty() ? name : table; }
};

// Names of the dictionary (tables, fields, keys, indexes) compare without case.
bool sameName(std::string_view a, std::string_view b);

}  // namespace rt
