// Another station for the integrity-rule tests: a thread with its own attachment that changes
// rows and commits, or holds them changed in an open transaction until let go. Every wait has
// a timeout; the destructor lets go and joins.
#pragma once

#include "runtime/db/Session.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class Station {
public:
    Station() : thread_([this] { loop(); }) {}
    ~Station()
    {
        {
            std::lock_guard lock(m_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Runs `sql` there and commits it; true when it ran.
    bool change(const std::string& sql)
    {
        return call([sql] { return rt::Session::current().exec(sql); });
    }
    // Runs `sql` there in a transaction that stays open until letGo().
    bool hold(const std::string& sql)
    {
        return call([sql] {
            rt::Session& s = rt::Session::current();
            return s.begin(2) && s.exec(sql);
        });
    }
    bool letGo()
    {
        return call([] { return rt::Session::current().rollback(); });
    }

private:
    bool call(std::function<bool()> job)
    {
        std::unique_lock lock(m_);
        job_ = std::move(job);
        done_ = false;
        cv_.notify_all();
        if (!cv_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) return false;
        return result_;
    }
    void loop()
    {
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return quit_ || job_; });
            if (job_) {
                auto job = std::move(job_);
                job_ = nullptr;
                lock.unlock();
                const bool r = job();
                lock.lock();
                result_ = r;
                done_ = true;
                cv_.notify_all();
            }
            if (quit_) break;
        }
        lock.unlock();
        rt::Session::release();
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::function<bool()> job_;
    bool done_ = false;
    bool result_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace testsupport
