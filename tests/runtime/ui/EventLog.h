// Test kit of the window tests: a log of the events a procedure's accept loop handed out,
// which the test thread reads while the procedure runs.
#pragma once

#include "runtime/ui/Event.h"

#include <mutex>
#include <string>
#include <vector>

namespace uitest {

class EventLog {
public:
    void add(const rt::Event& e)
    {
        std::lock_guard lock(m_);
        events_.push_back(e);
    }
    std::vector<rt::Event> all() const
    {
        std::lock_guard lock(m_);
        return events_;
    }
    // "Accepted ?OK", "AlertKey ?LIST1 Insert", "Posted 4095": one line per event.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (auto& e : all()) out.push_back(line(e));
        return out;
    }
    static std::string line(const rt::Event& e)
    {
        std::string s = rt::eventName(e.kind);
        if (!e.control.empty()) s += " " + e.control;
        if (e.kind == rt::EventKind::AlertKey) s += " " + rt::keyName(e.key);
        if (e.kind == rt::EventKind::Posted || e.kind == rt::EventKind::ScrollDrag ||
            (e.kind == rt::EventKind::Accepted && e.control.empty()) || e.kind == rt::EventKind::Drop)
            s += " " + std::to_string(e.number);
        if (e.row) s += " row " + std::to_string(e.row);
        return s;
    }
    void clear()
    {
        std::lock_guard lock(m_);
        events_.clear();
    }

private:
    mutable std::mutex m_;
    std::vector<rt::Event> events_;
};

}  // namespace uitest
