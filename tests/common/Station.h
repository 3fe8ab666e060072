// Another station for the integrity-rule tests: a thread with its own attachment that changes
// rows and commits, or holds them changed in an open transaction until let go. Every wait has
// a timeout; the destructor lets go and joins.
#pragma once

#include <memory>
#include <string>

namespace testsupport {

class Station {
public:
    Station();
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Runs `sql` there and commits it; true when it ran.
    bool change(const std::string& sql);
    // Runs `sql` there in a transaction that stays open until letGo().
    bool hold(const std::string& sql);
    bool letGo();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport
