// Record buffers: values converted to their field's type on the way in.
#include "runtime/db/Record.h"

#include "runtime/core/UnknownName.h"
#include "runtime/core/Utf8.h"

#include <cmath>

namespace rt {

namespace {

// value() returns a reference, so an index out of range needs a null that outlives the call.
const Value kNull;

// The bytes of `s` that fit `chars` characters (any when negative), trailing blanks dropped.
std::size_t fittedLength(std::string_view s, int chars)
{
    // The cut comes before the trim, since cutting can expose new trailing blanks: "ab  cd" at 4
    // characters becomes "ab  " and then "ab", length 2. The result counts bytes, not characters.
    std::size_t end = chars >= 0 ? utf8::prefixBytes(s, static_cast<std::size_t>(chars)) : s.size();
    while (end > 0 && s[end - 1] == ' ') --end;
    return end;
}

// Both setters and same() rely on this one conversion, so stored and compared values take the same
// form. Null stays null for every type. Narrowing casts wrap: 40000 in a Short becomes -25536, 300
// in a Byte becomes 44.
Value convert(const FieldDef& f, const Value& v)
{
    if (v.isNull()) return {};
    switch (f.type) {
    case FieldType::Long: return Value(std::int64_t{static_cast<std::int32_t>(v.toInt())});
    case FieldType::Short: return Value(std::int64_t{static_cast<std::int16_t>(v.toInt())});
    case FieldType::Byte: return Value(std::int64_t{static_cast<std::uint8_t>(v.toInt())});
    case FieldType::Date: return Value(std::int64_t{static_cast<std::int32_t>(v.toInt())});
    case FieldType::Real: return Value(v.toReal());
    case FieldType::Decimal: {
        // With scale 2, 1.239 becomes 123.9, rounds to 124 and is stored as 1.24.
        double scale = std::pow(10.0, f.scale);
        return Value(std::round(v.toReal() * scale) / scale);
    }
    case FieldType::String: {
        // A text that already fits is copied once: every row a view reads comes this way.
        if (!v.isString()) return Value(fitString(v.toString(), f.size));
        const std::string& text = v.str();
        const std::size_t end = fittedLength(text, f.size);
        return end == text.size() ? v : Value(text.substr(0, end));
    }
    }
    return {};
}

}  // namespace

std::string fitString(std::string_view s, int chars) { return std::string(s.substr(0, fittedLength(s, chars))); }

// Only the address of def is kept. The number of values is fixed here and serves as the bound for
// each index check.
Record::Record(const TableDef& def) : def_(&def), values_(def.fields.size()) {}

int Record::named(std::string_view field) const
{
    // When unknownName returns instead of throwing, -1 goes on to the caller, whose range check
    // turns it into a null read or a refused write.
    const int i = def_->fieldIndex(field);
    if (i < 0)
        unknownName("unknown field \"" + std::string(field) + "\" of table " + std::string(def_->name));
    return i;
}

void Record::clear()
{
    for (auto& v : values_) v = Value{};
}

bool Record::set(int field, const Value& v)
{
    if (field < 0 || field >= size()) return false;
    values_[field] = convert(def_->fields[field], v);
    return true;
}

bool Record::set(int field, Value&& v)
{
    if (field < 0 || field >= size()) return false;
    const FieldDef& f = def_->fields[field];
    // v is moved from only when its text needs no cut or trim; otherwise convert builds a new
    // value and v keeps its own.
    if (f.type == FieldType::String && v.isString() && fittedLength(v.str(), f.size) == v.str().size())
        values_[field] = std::move(v);
    else
        values_[field] = convert(f, v);
    return true;
}

const Value& Record::value(int field) const
{
    if (field < 0 || field >= size()) return kNull;
    return values_[field];
}

std::string Record::str(int field) const
{
    if (field < 0 || field >= size()) return {};
    std::string s = values_[field].toString();
    const FieldDef& f = def_->fields[field];
    if (f.type == FieldType::String) {
        // Padding is counted in characters, so a two-letter Cyrillic text of four bytes in a field
        // of size 5 gets three blanks. A null reads as all blanks.
        const auto have = static_cast<int>(utf8::length(s));
        if (have < f.size) s.append(static_cast<std::size_t>(f.size - have), ' ');
    }
    return s;
}

std::string Record::clip(int field) const
{
    std::string s = value(field).toString();
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool Record::same(int field, const Value& v) const
{
    // An unknown field matches nothing, not even null.
    if (field < 0 || field >= size()) return false;
    return values_[field] == convert(def_->fields[field], v);
}

void Record::setValues(const std::vector<Value>& values)
{
    // A short list leaves the remaining fields null, and surplus values are ignored.
    for (int i = 0; i < size(); ++i)
        set(i, i < static_cast<int>(values.size()) ? values[i] : Value{});
}

void Record::copyFrom(const Record& other)
{
    // With one shared field list the values already have the right types and are copied without
    // conversion.
    if (&other.def().fields == &def_->fields || other.def_ == def_) {
        values_ = other.values_;
        return;
    }
    for (int i = 0; i < other.size(); ++i) {
        // Asked quietly through fieldIndex, as a field missing here is expected and skipped. set()
        // then fits the value to this record's type, so a longer text is cut.
        int j = def_->fieldIndex(other.def().fields[i].name);
        if (j >= 0) set(j, other.values_[i]);
    }
}

}  // namespace rt
