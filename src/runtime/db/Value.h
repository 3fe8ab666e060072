// One field's value as the runtime carries it between records, SQL parameters and queues.
// Null is its own state, apart from 0 and the empty string. Dates travel as day numbers
// (Long) and decimals as doubles; the column's FieldDef says how to store them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rt {

class Value {
public:
    Value() = default;  // null
    Value(std::int64_t v) : v_(v) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}

    bool isNull() const { return v_.index() == 0; }
    bool isInt() const { return v_.index() == 1; }
    bool isReal() const { return v_.index() == 2; }
    bool isString() const { return v_.index() == 3; }

    // Conversions never throw: null reads as 0 / "", a non-numeric string as 0.
    std::int64_t toInt() const;
    double toReal() const;
    std::string toString() const;
    // A string value's text without a copy; empty for the other kinds.
    const std::string& str() const { return isString() ? *std::get_if<3>(&v_) : emptyText(); }
    // The string's text moved out (the value keeps an empty string); others as toString.
    std::string take();

    bool operator==(const Value&) const = default;

private:
    static const std::string& emptyText();
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

}  // namespace rt
