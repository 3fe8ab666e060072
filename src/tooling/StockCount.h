// The stock count of the tooling catalogue: how many tools of each position a department
// holds, read from the accounting database through the pass-through GETNUMBEROFTOOLS on a
// read-only attachment of its own, and kept in QTC, one department at a time for the whole
// process, guarded, looked up by position id in constant time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace tool {

// The connection string that GTOOL names: a plain name or relative path is taken in the
// working folder; "host:/path" as it stands. Empty for an empty GTOOL.
std::string stockConnection(const std::string& gtool);

// The cache QTC.
class StockCache {
public:
    static StockCache& instance();
    // The department whose rows the cache holds; 0 when it holds none.
    std::int32_t department() const;
    // The count of a position for `department`: nothing when the cache holds another
    // department or no row of that position.
    std::optional<std::int32_t> count(std::int32_t department, std::int32_t position) const;
    void clear();
    // The rows of one department, replacing whatever the cache held.
    void fill(std::int32_t department, std::unordered_map<std::int32_t, std::int32_t> rows);
    bool holds(std::int32_t department) const;

private:
    StockCache() = default;
    struct Impl;
    Impl& d() const;
};

// Reads the department's stock into the cache unless it holds that department already.
// With an empty GTOOL or department 0 nothing is read (false). Failures are told with the
// messages "Ошибка подключения к 1С: ..." and "Ошибка 1С: ..." (the connection string is
// never shown) and answer false. True when the cache holds the department afterwards.
bool readStock(std::int32_t department);

}  // namespace tool
