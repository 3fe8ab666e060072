// The headless driver's front-end side: it records windows and services, and parks each
// question until the test answers it; and its test side: waits with timeouts, answers.
#include "runtime/ui/Headless_p.h"

#include "runtime/ui/Threads.h"
#include "runtime/ui/Threads_p.h"
#include "runtime/ui/Toolbar.h"
#include "runtime/ui/WindowModel_p.h"

#include <sstream>

namespace rt::headless {

namespace {

using Clock = std::chrono::steady_clock;

// Lets a test thread play the user for procedures that run on other threads. A question method
// fills a Question, and park queues it in pending and blocks the asking thread; the test side
// finds it through waitFor, writes the answer and calls settle to wake the asker. The test then
// waits in settleAnswered until that thread is idle, has ended or asks again. The mutex m guards
// the queue and the recorded services, while waits on the test side go through waitUntil, which
// wakes on the activity signal.
std::string quoted(const std::vector<std::string>& v)
{
    std::string out;
    for (auto& s : v) out += (out.empty() ? "\"" : ", \"") + s + "\"";
    return out.empty() ? "none" : out;
}

const char* kindName(Question::Kind k)
{
    return k == Question::Box    ? "message box"
           : k == Question::Menu ? "popup menu"
           : k == Question::File ? "file dialog"
                                 : "colour dialog";
}

}  // namespace

// The caller must hold m. New questions are appended at the back, so the first match is the
// oldest; null when none of this kind waits.
std::shared_ptr<Question> Driver::Impl::oldest(Question::Kind kind) const
{
    for (auto& q : pending)
        if (q->kind == kind) return q;
    return nullptr;
}

// The unnamed lock parameter makes callers show that they hold m. The answer must already be
// written into q, because its thread may return with it as soon as m is released.
void Driver::Impl::settle(const std::shared_ptr<Question>& q, std::unique_lock<std::mutex>&)
{
    q->answered = true;
    for (auto it = pending.begin(); it != pending.end(); ++it)
        if (*it == q) {
            pending.erase(it);
            break;
        }
    // All parked threads share one condition variable, so all are woken and each checks its own
    // question.
    answered.notify_all();
}

Driver::Driver(milliseconds timeout) : d(std::make_unique<Impl>()), timeout_(timeout)
{
    // park compares against this id to refuse questions asked on the test's own thread, so the
    // driver has to be constructed there.
    d->tester = std::this_thread::get_id();
    previous_ = setFrontend(this);
}

Driver::~Driver()
{
    {
        std::lock_guard lock(d->m);
        // From here on park returns without queueing, so a procedure that asks again while being
        // closed is not blocked.
        d->closing = true;
        for (auto& q : d->pending) {
            q->answered = true;
            q->button = dismissAnswer(q->box);
        }
        d->pending.clear();
    }
    d->answered.notify_all();
    // Close what the test left open, then give the threads a moment to end.
    auto deadline = Clock::now() + std::chrono::seconds(5);
    // Runs until no window and no started thread is left, or five seconds have passed. Windows
    // that are not active yet get their close in a later round, once those above them are gone.
    while (Clock::now() < deadline) {
        auto open = openWindows();
        auto threads = startedThreads();
        if (open.empty() && threads.empty()) break;
        for (auto& w : open) {
            if (w->isActive()) {
                Event e;
                e.kind = EventKind::CloseWindow;
                w->impl().ctx->push(e, w->id());
            }
        }
        auto seen = detail::activity();
        detail::waitActivity(seen, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
    }
    // Comes after the wait so that threads still closing their windows keep reporting to this
    // driver.
    setFrontend(previous_);
}

// Each round dismisses what the thread asks, then posts a close if it is idle, then waits for
// activity or 50 ms. A close may itself raise a question, such as whether to save, which the next
// round dismisses.
bool Driver::endThread(int thread, std::optional<milliseconds> timeout)
{
    auto deadline = Clock::now() + timeout.value_or(timeout_);
    for (;;) {
        auto ctx = detail::findContext(thread);
        // A thread without a context has ended. This is tested before the deadline, so an end just
        // in time still counts as success.
        if (!ctx) return true;
        if (Clock::now() >= deadline) return false;
        auto seen = detail::activity();
        bool dismissed = false;
        {
            std::lock_guard lock(d->m);
            for (auto it = d->pending.begin(); it != d->pending.end();) {
                auto& q = *it;
                if (q->thread != thread) {
                    ++it;
                    continue;
                }
                // q is a reference into the queue, so the answer is written before erase
                // invalidates it; the asking thread holds its own shared pointer. Button, item and
                // path are all set to their dismissed values, whatever the kind.
                q->answered = true;
                q->button = dismissAnswer(q->box);
                q->item = 0;
                q->path.reset();
                it = d->pending.erase(it);
                dismissed = true;
            }
        }
        if (dismissed) d->answered.notify_all();
        // One close at a time, when the window is back in its loop: a close it refuses
        // (asking first) is not stacked up behind.
        if (ctx->idle()) postClose(thread);
        detail::waitActivity(seen, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
    }
}

void Driver::fail(const std::string& what) const
{
    throw Failure(what + "; open windows: " + quoted(titles()));
}

// pred runs on the calling thread without m held, so it may lock m itself. It is checked at least
// once, even with a zero timeout.
bool Driver::waitUntil(const std::function<bool()>& pred, std::optional<milliseconds> timeout)
{
    auto deadline = Clock::now() + timeout.value_or(timeout_);
    for (;;) {
        // Read before pred: a change that arrives while pred runs then differs from this value and
        // ends the wait below at once.
        auto seen = detail::activity();
        if (pred()) return true;
        if (Clock::now() >= deadline) return false;
        // The activity signal wakes us; the slice only guards against a missed one.
        detail::waitActivity(seen, std::min(deadline, Clock::now() + std::chrono::milliseconds(20)));
    }
}

namespace {

// A procedure thread with a window open that works on something (an event queued for its
// window, or one being handled) instead of waiting in accept() or asking.
bool working(ThreadContext& c)
{
    std::lock_guard lock(c.m);
    // A thread that is asking waits for the test, so it does not count as working.
    if (c.ended || !c.started || c.asking > 0) return false;
    bool windowed = false;
    // The stack holds weak references; entries whose window is gone do not count.
    for (auto& w : c.stack) windowed = windowed || !w.expired();
    // accepting is 0 outside accept(), which means an event is being handled. Otherwise it names
    // the window being waited on, and the thread works only if an event can be delivered there.
    return windowed && (c.accepting == 0 || c.deliverable(c.accepting));
}

// An input's thread may have posted to another procedure's window (an editor that follows
// a book's row): that thread is waited for too, so that the input returns with both back.
// A thread the test keeps busy on purpose is left after the timeout.
void settleOthers(Driver& drv, int thread)
{
    drv.waitUntil([&] {
        for (auto& c : detail::allContexts())
            if (c->number != thread && working(*c)) return false;
        return true;
    });
}

}  // namespace

// An ended thread, one idle in its loop and one asking a question all count as settled, since in
// each case the input has been dealt with. Only this thread's timeout is a failure.
void Driver::settleThread(int thread)
{
    auto ok = waitUntil([&] {
        auto ctx = detail::findContext(thread);
        return !ctx || ctx->idle() || ctx->busyAsking();
    });
    if (!ok) fail("thread " + std::to_string(thread) + " did not come back to its window");
    settleOthers(*this, thread);
}

// After an answer the asking thread still counts as asking until it wakes, so "asking"
// only settles it once it asks again (a question of its own is pending).
void Driver::settleAnswered(int thread)
{
    auto ok = waitUntil([&] {
        auto ctx = detail::findContext(thread);
        if (!ctx || ctx->idle()) return true;
        // Neither idle nor asking means the procedure is still running on from the answer.
        if (!ctx->busyAsking()) return false;
        // Example: a procedure asks box A, then box B. After A is answered, busyAsking may still
        // be true with nothing queued for the thread, so the wait goes on; when B is queued, it
        // ends.
        std::lock_guard lock(d->m);
        for (auto& q : d->pending)
            if (q->thread == thread) return true;
        return false;
    });
    if (!ok) fail("thread " + std::to_string(thread) + " did not come back to its window");
    settleOthers(*this, thread);
}

void Driver::settleAll()
{
    // Threads are settled one after another, each with the full timeout, so the total may be
    // longer than one timeout.
    for (int t : startedThreads()) settleThread(t);
}

// ---- windows ----

Win Driver::window(std::string_view title, std::optional<milliseconds> timeout)
{
    WindowRef found;
    bool ok = waitUntil(
        [&] {
            auto open = openWindows();
            // Searched from the back so that the newest of several windows with the same title is
            // found.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                if ((*it)->title() == title) {
                    found = *it;
                    return true;
                }
            return false;
        },
        timeout);
    if (!ok) {
        std::ostringstream s;
        s << "no window \"" << title << "\" within " << timeout.value_or(timeout_).count() << " ms";
        fail(s.str());
    }
    Win w(*this, found);
    // Lets the procedure finish its opening events, so the test does not read or press controls
    // halfway through.
    settleThread(found->thread());
    return w;
}

bool Driver::waitNoWindow(std::string_view title, std::optional<milliseconds> timeout)
{
    return waitUntil(
        [&] {
            for (auto& w : openWindows())
                if (w->title() == title) return false;
            return true;
        },
        timeout);
}

std::vector<std::string> Driver::titles() const
{
    std::vector<std::string> out;
    for (auto& w : openWindows()) out.push_back(w->title());
    return out;
}

std::optional<Win> Driver::active()
{
    // Does not wait: the answer is whatever window is active at this moment.
    auto w = activeWindow();
    if (!w) return std::nullopt;
    return Win(*this, w);
}

// ---- questions, test side ----

namespace {

// Only looks at the question and leaves it queued. The shared pointer keeps it valid for the
// caller after settle has removed it from the queue.
std::shared_ptr<Question> waitFor(Driver& drv, Driver::Impl& d, Question::Kind kind,
                                  std::optional<milliseconds> timeout)
{
    std::shared_ptr<Question> q;
    bool ok = drv.waitUntil(
        [&] {
            std::lock_guard lock(d.m);
            q = d.oldest(kind);
            return q != nullptr;
        },
        timeout);
    if (!ok) drv.fail(std::string("no ") + kindName(kind) + " came");
    return q;
}

}  // namespace

MessageSpec Driver::message(std::optional<milliseconds> timeout)
{
    // The box stays pending, so a following answer() applies to this same box.
    return waitFor(*this, *d, Question::Box, timeout)->box;
}

void Driver::answer(Button b)
{
    auto q = waitFor(*this, *d, Question::Box, {});
    // Tests the mask: Yes|No is 6, so Ok (1) gives 0 and fails, as NoButton does for any box. The
    // box then stays pending and can still be answered.
    if (!(q->box.buttons & b))
        fail("the box \"" + q->box.text + "\" has no button " + std::to_string(b));
    {
        std::unique_lock lock(d->m);
        // Written under the same lock as settle, so the woken thread cannot see the question
        // answered before the button is in place.
        q->button = b;
        d->settle(q, lock);
    }
    detail::bumpActivity();
    // Returns only when the procedure has reacted, so the test can check the outcome directly.
    settleAnswered(q->thread);
}

void Driver::answerDefault() { answer(message().defaultButton); }

void Driver::dismiss()
{
    auto q = waitFor(*this, *d, Question::Box, {});
    {
        std::unique_lock lock(d->m);
        q->button = dismissAnswer(q->box);
        d->settle(q, lock);
    }
    detail::bumpActivity();
    settleAnswered(q->thread);
}

bool Driver::messagePending() const
{
    std::lock_guard lock(d->m);
    return d->oldest(Question::Box) != nullptr;
}

std::vector<MessageSpec> Driver::messagesShown() const
{
    std::lock_guard lock(d->m);
    return d->shown;
}

std::string Driver::popup(std::optional<milliseconds> timeout)
{
    return waitFor(*this, *d, Question::Menu, timeout)->menuText;
}

void Driver::choose(int number)
{
    auto q = waitFor(*this, *d, Question::Menu, {});
    // Refused before anything is changed, so the popup stays open after the failure.
    if (!q->menu.choosable(number))
        fail("popup \"" + q->menuText + "\" has no choosable item " + std::to_string(number));
    {
        std::unique_lock lock(d->m);
        q->item = number;
        d->settle(q, lock);
    }
    detail::bumpActivity();
    settleAnswered(q->thread);
}

void Driver::choose(std::string_view itemText)
{
    auto q = waitFor(*this, *d, Question::Menu, {});
    int n = q->menu.find(itemText);
    if (n == 0) fail("popup \"" + q->menuText + "\" has no item \"" + std::string(itemText) + "\"");
    // The number goes through the other overload, which also refuses an item that exists but is
    // disabled.
    choose(n);
}

void Driver::dismissPopup()
{
    auto q = waitFor(*this, *d, Question::Menu, {});
    {
        std::unique_lock lock(d->m);
        q->item = 0;
        d->settle(q, lock);
    }
    detail::bumpActivity();
    settleAnswered(q->thread);
}

bool Driver::popupPending() const
{
    std::lock_guard lock(d->m);
    return d->oldest(Question::Menu) != nullptr;
}

FileDialogSpec Driver::fileDialog(std::optional<milliseconds> timeout)
{
    return waitFor(*this, *d, Question::File, timeout)->file;
}

void Driver::answerFile(std::optional<std::string> path)
{
    auto q = waitFor(*this, *d, Question::File, {});
    {
        std::unique_lock lock(d->m);
        q->path = std::move(path);
        d->settle(q, lock);
    }
    detail::bumpActivity();
    settleAnswered(q->thread);
}

// ---- services ----

int Driver::beeps() const
{
    std::lock_guard lock(d->m);
    return d->beeps;
}

Cursor Driver::cursor() const
{
    std::lock_guard lock(d->m);
    return d->cursor;
}

std::vector<std::string> Driver::helpShown() const
{
    std::lock_guard lock(d->m);
    return d->help;
}

bool Driver::endRequested() const
{
    std::lock_guard lock(d->m);
    return d->ended;
}

bool Driver::pressToolbar(int number)
{
    // Taken before the press, because handling the button may open or close windows; the thread to
    // wait for is the one that was active when it was pressed.
    auto w = activeWindow();
    bool ok = toolbarPress(number);
    if (ok && w) settleThread(w->thread());
    return ok;
}

// ---- Frontend ----

void Driver::windowOpened(const WindowRef&) { detail::bumpActivity(); }
// Nothing is recorded: the test reads the model directly, so a notification only has to wake
// waiting predicates.
void Driver::windowChanged(const WindowRef&) { detail::bumpActivity(); }
void Driver::windowClosed(const WindowRef&) { detail::bumpActivity(); }
void Driver::windowActivated(const WindowRef&) { detail::bumpActivity(); }

namespace {

void park(Driver& drv, Driver::Impl& d, const std::shared_ptr<Question>& q)
{
    // The test plays the user on its own thread: a question asked there could never be
    // answered, so it fails the test instead of hanging it.
    if (std::this_thread::get_id() == d.tester)
        drv.fail(std::string("a ") + kindName(q->kind) +
                 " was asked on the test's own thread; run the procedure with rt::start");
    // Set before the question is queued, since settleAnswered and endThread match questions by
    // thread number.
    q->thread = currentThread();
    std::unique_lock lock(d.m);
    // The caller then returns whatever its Question already holds.
    if (d.closing) return;
    d.pending.push_back(q);
    // Signalled with m still held; a test woken by it can look at the queue only once the wait
    // below has released m.
    detail::bumpActivity();
    // The condition is needed because settling another thread's question wakes this one too.
    d.answered.wait(lock, [&] { return q->answered || d.closing; });
}

}  // namespace

Button Driver::messageBox(const MessageSpec& box)
{
    auto q = std::make_shared<Question>();
    q->kind = Question::Box;
    q->box = box;
    // Preset for the case that park returns early while the driver is closing.
    q->button = dismissAnswer(box);
    {
        std::lock_guard lock(d->m);
        // Recorded before parking, so messagesShown lists a box while it is still unanswered.
        d->shown.push_back(box);
    }
    park(*this, *d, q);
    return q->button;
}

// The owner and the position are ignored; the test chooses by item number or text.
int Driver::popup(const PopupMenu& menu, std::string_view text, const WindowRef&, int, int)
{
    auto q = std::make_shared<Question>();
    q->kind = Question::Menu;
    q->menu = menu;
    q->menuText = std::string(text);
    park(*this, *d, q);
    return q->item;
}

std::optional<std::string> Driver::fileDialog(const FileDialogSpec& request)
{
    auto q = std::make_shared<Question>();
    q->kind = Question::File;
    q->file = request;
    park(*this, *d, q);
    return q->path;
}

void Driver::beep()
{
    {
        std::lock_guard lock(d->m);
        ++d->beeps;
    }
    detail::bumpActivity();
}

void Driver::setCursor(Cursor c)
{
    std::lock_guard lock(d->m);
    // No activity signal is sent, so a waitUntil on cursor() notices the change at its next 20 ms
    // slice.
    d->cursor = c;
}

void Driver::setClipboard(const std::string& text)
{
    std::lock_guard lock(d->m);
    d->clipboard = text;
}

std::string Driver::clipboard()
{
    std::lock_guard lock(d->m);
    return d->clipboard;
}

void Driver::help(std::string_view keyword)
{
    {
        std::lock_guard lock(d->m);
        d->help.emplace_back(keyword);
    }
    detail::bumpActivity();
}

void Driver::toolbarChanged() { detail::bumpActivity(); }

void Driver::endApplication()
{
    std::lock_guard lock(d->m);
    // Only noted for endRequested(); no thread or window is ended here.
    d->ended = true;
}

// ---- colour dialogs ----

ColourDialogSpec Driver::colourDialog(std::optional<milliseconds> timeout)
{
    return waitFor(*this, *d, Question::Colour, timeout)->colour;
}

void Driver::answerColour(std::optional<std::int32_t> rgb)
{
    auto q = waitFor(*this, *d, Question::Colour, {});
    {
        std::unique_lock lock(d->m);
        // An empty value is stored as the cancelled answer and returned unchanged to the
        // procedure.
        q->chosen = rgb;
        d->settle(q, lock);
    }
    detail::bumpActivity();
    settleAnswered(q->thread);
}

std::optional<std::int32_t> Driver::colourDialog(const ColourDialogSpec& request)
{
    auto q = std::make_shared<Question>();
    q->kind = Question::Colour;
    q->colour = request;
    park(*this, *d, q);
    return q->chosen;
}

}  // namespace rt::headless
