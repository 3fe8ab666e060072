// A record buffer over a TableDef: one Value per field, in record order, typed by the field.
// Setting a field converts the value to the field's type (numbers wrap as the field's width,
// STRING(n) keeps at most n characters, counted as rt::utf8 counts them, with trailing blanks
// trimmed). Null is its own state: a cleared buffer holds nulls, which the typed getters read
// as 0 and "", and which an insert sends as NULL so the database can fill them.
// A field name the record does not have is a fault of the caller: every access by name
// reports it through rt::unknownName (it stops in the tests and debug builds, is logged once
// in a release build, and the access then reads null and writes nothing); index() alone asks
// quietly.
#pragma once

#include "runtime/db/TableDef.h"
#include "runtime/db/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Cuts `s` to at most `chars` characters (any when negative) and trims trailing blanks, as a
// STRING field stores it. Characters are counted as rt::utf8 counts them.
std::string fitString(std::string_view s, int chars);

class Record {
public:
    // The buffer starts cleared (every field null). `def` must outlive the record.
    explicit Record(const TableDef& def);

    const TableDef& def() const { return *def_; }
    int size() const { return static_cast<int>(values_.size()); }
    // Field index by "NAME" or "PRE:NAME" (case-insensitive); -1 when unknown, quietly.
    int index(std::string_view name) const { return def_->fieldIndex(name); }

    // Every field null.
    void clear();

    // Setters convert to the field's type; an unknown index changes nothing and answers
    // false (an unknown name, once reported, the same). A null Value makes the field null.
    //   Long/Short/Byte: integers wrap to 32/16/8 bits; reals are truncated toward zero;
    //   Real: as double; Decimal: rounded to `scale` digits; Date: a day number (Long);
    //   String: cut to `size` characters, trailing blanks trimmed.
    bool set(int field, const Value& v);
    bool set(int field, Value&& v);  // a text that fits is taken, not copied
    bool set(std::string_view field, const Value& v) { return set(named(field), v); }
    bool setNull(int field) { return set(field, Value{}); }
    bool setNull(std::string_view field) { return set(named(field), Value{}); }

    // The stored value (null, integer, real or trimmed string); null for an unknown field.
    const Value& value(int field) const;
    const Value& value(std::string_view field) const { return value(named(field)); }
    bool isNull(int field) const { return value(field).isNull(); }
    bool isNull(std::string_view field) const { return value(field).isNull(); }

    // Typed reads: null reads as 0 / "".
    std::int64_t toInt(int field) const { return value(field).toInt(); }
    std::int64_t toInt(std::string_view field) const { return value(field).toInt(); }
    double toReal(int field) const { return value(field).toReal(); }
    double toReal(std::string_view field) const { return value(field).toReal(); }
    // A STRING field padded with blanks to its size (other types as their text).
    std::string str(int field) const;
    std::string str(std::string_view field) const { return str(named(field)); }
    // The text without trailing blanks.
    std::string clip(int field) const;
    std::string clip(std::string_view field) const { return clip(named(field)); }

    // True when the field holds what `v` would store (strings compared padded, so
    // "abc" equals "abc  "; null equals only null).
    bool same(int field, const Value& v) const;

    // All values in record order, and their replacement (each converted by set()).
    const std::vector<Value>& values() const { return values_; }
    void setValues(const std::vector<Value>& values);
    // Copies the fields of `other` with the same names (every field when both records share
    // one TableDef's field list, as ASPRAV and SPRAV do); others stay as they are.
    void copyFrom(const Record& other);

private:
    // index() for an access by name: an unknown name is reported (rt::unknownName).
    int named(std::string_view field) const;

    const TableDef* def_;
    std::vector<Value> values_;
};

}  // namespace rt
