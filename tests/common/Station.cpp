// The second station of Station.h: one thread, one attachment, jobs handed over one at a time.
#include "common/Station.h"

#include "runtime/db/Session.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace testsupport {

// Runs database jobs on one long-lived thread, so that they use a session apart from the caller's.
// call() places a job, wakes loop() and waits up to 30 seconds for its result; false means that
// the job failed or the time ran out. hold() leaves its transaction open between jobs, and letGo()
// can end it because both run on this same thread.
struct Station::Impl {
    std::mutex m;
    std::condition_variable cv;
    std::function<bool()> job;
    bool done = false;
    bool result = false;
    bool quit = false;
    std::thread thread;

    bool call(std::function<bool()> j)
    {
        std::unique_lock lock(m);
        job = std::move(j);
        done = false;
        cv.notify_all();
        if (!cv.wait_for(lock, std::chrono::seconds(30), [this] { return done; })) return false;
        return result;
    }

    void loop()
    {
        std::unique_lock lock(m);
        for (;;) {
            cv.wait(lock, [this] { return quit || job; });
            if (job) {
                auto j = std::move(job);
                job = nullptr;
                // The job runs unlocked. wait_for must retake the mutex to return, so a job stuck
                // on a locked row would otherwise hold the caller past its timeout.
                lock.unlock();
                const bool r = j();
                lock.lock();
                result = r;
                done = true;
                cv.notify_all();
            }
            // Looked at after the job, so one already placed when quit is set still runs.
            if (quit) break;
        }
        lock.unlock();
        rt::Session::release();  // rolls back a transaction still held
    }
};

Station::Station() : impl_(std::make_unique<Impl>())
{
    impl_->thread = std::thread([this] { impl_->loop(); });
}

Station::~Station()
{
    {
        std::lock_guard lock(impl_->m);
        impl_->quit = true;
    }
    impl_->cv.notify_all();
    // Joined before impl_ is freed, because the thread works on its members to the end.
    impl_->thread.join();
}

bool Station::change(const std::string& sql)
{
    return impl_->call([sql] { return rt::Session::current().exec(sql); });
}

bool Station::hold(const std::string& sql)
{
    return impl_->call([sql] {
        rt::Session& s = rt::Session::current();
        // When the transaction cannot be started the statement is not tried.
        return s.begin(2) && s.exec(sql);
    });
}

bool Station::letGo()
{
    return impl_->call([] { return rt::Session::current().rollback(); });
}

}  // namespace testsupport
