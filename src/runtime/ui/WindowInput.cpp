// User input into the window model: the default handling of keys and mouse on each kind of
// control, entries checked by their pictures, lists moved within the page or scrolled
// through events, and the events queued for the owning thread.
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/ui/Frontend.h"
#include "runtime/ui/WindowModel_p.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace rt {

namespace {

// Key, column, place, target and number keep their defaults; callers that need them fill them in
// before emitting. The control name is copied, so the event does not depend on the caller's view.
Event ev(EventKind k, std::string_view use = {}, int row = 0)
{
    Event e;
    e.kind = k;
    e.control = std::string(use);
    e.row = row;
    return e;
}

// Drop lists are left out although they have rows too: their keys go through dropListKey() and
// choose(), which also rewrite the control's value.
bool isList(const Control& c)
{
    return c.type == ControlType::List || c.type == ControlType::Tree;
}

// Decides both who may type and who is checked on leaving: commit() lets a control that fails this
// test go at once, so a button or a read-only entry can't hold the focus back.
bool takesText(const Control& c)
{
    // A read-only entry shows its text and takes no typing, as the desktop draws it.
    return (c.type == ControlType::Entry && !c.readOnly) || c.type == ControlType::Spin ||
           (c.type == ControlType::DropList && c.editable) ||
           (c.type == ControlType::Text && !c.readOnly);
}

bool focusable(const Control& c) { return takesFocus(c.type); }

// Whether the picture checks each character typed. A multi-line text's picture ("@s8191")
// gives only its size: line breaks belong to its text.
bool checksCharacters(const Control& c)
{
    return !c.picture.empty() && c.type != ControlType::Text;
}

// The most characters a picture lets an entry hold (text pictures: their size).
std::size_t capacity(const Control& c)
{
    // npos means no limit. The limit counts characters, not bytes, to match the utf8::length()
    // test in type(). Pictures that are neither text nor number get no limit here and are checked
    // by character and on commit.
    if (c.picture.empty()) return std::string::npos;
    auto p = pic::Picture::parse(c.picture);
    if (p.kind == pic::Kind::Text && p.size > 0) return static_cast<std::size_t>(p.size);
    if (p.kind == pic::Kind::Number && p.size > 0) return static_cast<std::size_t>(p.size);
    return std::string::npos;
}

// A spin box's text as a number (blanks around it allowed).
bool spinNumber(std::string_view s, double& out)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // The blanks had to go first because from_chars skips no leading whitespace. The end pointer
    // is compared as well, since "12x" parses as 12 and stops at the x; that text is refused.
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The shortest text that reads back as the number (1, not 1.000000).
std::string spinText(double v)
{
    // The shortest form of a double needs at most 24 characters, so to_chars can't run out of room
    // here. It writes no terminating zero, hence the string built up to r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A spin box of hours and minutes: its picture is a time picture and its range and step
// count minutes; the text reads "hh:mm" (24:00 the end of the day), "" when empty.
bool spinIsTime(const Control& c)
{
    return c.picture.size() > 1 && c.picture[0] == '@' && (c.picture[1] == 'T' || c.picture[1] == 't');
}

// "08:30" gives 8 * 60 + 30 = 510. Only blanks around the whole text are dropped; "8: 30" fails,
// as does a missing part such as ":30". Hours have no upper limit here, so "24:00" gives 1440 and
// the range is left to fits().
bool spinMinutes(std::string_view s, double& out)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    auto colon = s.find(':');
    if (colon == std::string_view::npos) return false;
    int h = 0, m = 0;
    auto a = std::from_chars(s.data(), s.data() + colon, h);
    auto b = std::from_chars(s.data() + colon + 1, s.data() + s.size(), m);
    if (a.ec != std::errc() || a.ptr != s.data() + colon || b.ec != std::errc() ||
        b.ptr != s.data() + s.size() || h < 0 || m < 0 || m > 59)
        return false;
    // Written only on success, so a refused text leaves the caller's number as it was.
    out = h * 60 + m;
    return true;
}

// The inverse of spinMinutes(): 510 gives "08:30" and 1440 gives "24:00". A fraction of a minute
// is cut off, not rounded.
std::string minutesText(double v)
{
    int total = static_cast<int>(v);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60, total % 60);
    return buf;
}

// Whether the text may leave its control: a time spin box takes blank or "hh:mm" within
// its range (24:00 the end of the day, past a time picture's 23:59).
bool fits(const Control& c)
{
    // The picture is not consulted for a time spin box; its range decides, both ends included.
    // With low 0 and high 1440, "24:00" passes and "24:01" (1441) does not. Blank text passes
    // before any parsing.
    if (c.type == ControlType::Spin && spinIsTime(c)) {
        double m = 0;
        return c.value.find_first_not_of(' ') == std::string::npos ||
               (spinMinutes(c.value, m) && m >= c.low && m <= c.high);
    }
    return pic::accepts(c.picture, c.value);
}

}  // namespace

// Use out only when the answer is true: for a plain spin box "12x" may leave 12 in it although the
// text is refused.
bool spinValue(const Control& c, double& out)
{
    return spinIsTime(c) ? spinMinutes(c.value, out) : spinNumber(c.value, out);
}

// All input handlers below run under the model's lock and collect their effects.
namespace {

// Handlers change the model through d at once but only collect beeps, help and events in fx. The
// caller moves fx out and delivers it after releasing the lock, so neither the frontend nor the
// thread's queue is called with the model locked.
struct Input {
    WindowModel::Impl& d;
    Effects fx;

    void emit(Event e) { fx.events.push_back(std::move(e)); }

    // Leaves an entry: its picture must take the whole text.
    bool commit(Control& c, bool force)
    {
        if (!takesText(c)) return true;
        // The check comes before any bookkeeping, so a refusal leaves the text, its dirty mark and
        // the last committed value alone, and the next attempt is judged afresh.
        if (checksCharacters(c) && !fits(c)) {
            ++fx.beeps;
            d.touch();  // redrawn, keeps the focus
            return false;
        }
        // The dirty mark reports a change even when the text ended up the same, as after typing a
        // letter and deleting it. The comparison below catches text changed without a mark, and a
        // control with no committed value yet counts as changed too.
        bool changed = d.dirty.erase(c.use) > 0;
        auto it = d.committed.find(c.use);
        if (it == d.committed.end() || it->second != c.value) changed = true;
        // Stored only after the comparison above, which needs the previous value.
        d.committed[c.use] = c.value;
        if (c.type == ControlType::DropList) {
            // Typed text is matched against the first cell of the rows to keep the 1-based
            // selection in step. With duplicates the first row wins; text found in no row leaves
            // 0, no selection.
            c.selected = 0;
            for (std::size_t i = 0; i < c.rows.size(); ++i)
                if (!c.rows[i].cells.empty() && c.rows[i].cells[0] == c.value) {
                    c.selected = static_cast<int>(i) + 1;
                    break;
                }
        }
        // Enter passes force and so reports Accepted even for unchanged text; merely leaving the
        // control reports it only after a change.
        if (changed || force) emit(ev(EventKind::Accepted, c.use));
        return true;
    }

    // One step of a spin box, kept within its range; at an end nothing changes.
    void spinKey(Control& c, bool up)
    {
        double now = 0;
        const bool time = spinIsTime(c);
        const bool number = spinValue(c, now);
        // Unreadable or empty text starts at the low end instead of stepping. Otherwise, with
        // range 0 to 10 and step 3, "9" going up gives 12, held to 10. std::clamp requires low not
        // to exceed high.
        double next = !number ? c.low : std::clamp(now + (up ? c.step : -c.step), c.low, c.high);
        std::string text = time ? minutesText(next) : spinText(next);
        // Texts are compared, not numbers, so at an end of the range a value written differently,
        // such as " 10 ", is still rewritten to "10" once.
        if (text == c.value) return;
        c.value = std::move(text);
        // The step itself reports only NewSelection; the mark makes the later commit report
        // Accepted.
        d.dirty.insert(c.use);
        d.touch();
        emit(ev(EventKind::NewSelection, c.use));
    }

    // Moves the focus; the entry left is committed first and may refuse.
    bool focus(std::string_view use)
    {
        // Focusing the control that already has the focus does not commit it, so half-typed text
        // stays as it is.
        if (d.s.focus == use) return true;
        // A refused commit leaves the focus where it was, and callers that test the answer drop
        // their own action. A successful one queues its Accepted first, so the program sees the
        // entry's new text before the event of the control gone to.
        if (Control* old = d.find(d.s.focus); old && !commit(*old, false)) return false;
        d.s.focus = std::string(use);
        d.touch();
        return true;
    }

    // Appends at the end of the text, whatever the caret. Refused characters are skipped with a
    // beep and the rest still tried: with room for 3 and "ab" present, typing "cde" takes c,
    // refuses d and e, and answers 2.
    int type(Control& c, std::string_view text)
    {
        int refused = 0;
        std::size_t cap = capacity(c);
        for (char32_t ch : utf8::decode(text)) {
            bool ok = !checksCharacters(c) || pic::acceptsChar(c.picture, ch);
            // Measured again for each character because the text grows within the loop.
            if (ok && cap != std::string::npos && utf8::length(c.value) >= cap) ok = false;
            if (!ok) {
                ++refused;
                ++fx.beeps;
                continue;
            }
            c.value += utf8::encode(ch);
        }
        // Marked outside the loop because userSetText() clears the text first: setting an empty
        // text runs no pass of the loop, yet it is a change to commit.
        d.dirty.insert(c.use);
        d.touch();
        return refused;
    }

    // Walks the controls in their stored order, wrapping round, to the next one that can take the
    // focus. The walk is bounded by the number of controls, so a window without such a control
    // ends it with nothing changed.
    void tab(bool back)
    {
        auto& cs = d.s.controls;
        if (cs.empty()) return;
        int n = static_cast<int>(cs.size());
        // Stays -1 when the focus names no control; going forward then starts at index 0.
        int at = -1;
        for (int i = 0; i < n; ++i)
            if (cs[i].use == d.s.focus) at = i;
        for (int step = 1; step <= n; ++step) {
            // The remainder of a negative number is negative in C++, so n is added and the
            // remainder taken again. Going back from index 0 of 3: -1 % 3 is -1, plus 3 is 2, the
            // last control.
            int i = ((at + (back ? -step : step)) % n + n) % n;
            if (focusable(cs[i]) && d.usable(cs[i])) {
                // The search ends here even if the entry being left refuses; no other control is
                // tried.
                focus(cs[i].use);
                return;
            }
        }
    }

    void select(Control& c, int row, const KeyStroke& k)
    {
        // Callers rely on this test instead of checking for an empty list: End on no rows asks for
        // row 0 and Home for row 1, and both are ignored. Choosing the highlighted row again
        // reports nothing.
        if (row < 1 || row > static_cast<int>(c.rows.size()) || row == c.selected) return;
        c.selected = row;
        d.touch();
        Event e = ev(EventKind::NewSelection, c.use, row);
        e.key = k;
        emit(std::move(e));
    }

    // A paged list holds only part of its data, so moves beyond its rows become scroll events for
    // the program and the highlight stays. Otherwise the highlight moves within the rows present.
    void listKey(Control& c, const KeyStroke& k)
    {
        int n = static_cast<int>(c.rows.size());
        int s = c.selected;
        int page = detail::visibleRowsOf(c);
        // Sends the current highlight and the key; neither the selection nor the rows change here.
        auto scroll = [&](EventKind kind) {
            Event e = ev(kind, c.use, s);
            e.key = k;
            emit(std::move(e));
        };
        switch (k.key) {
        case Key::Down:
            // In a paged list of 5 rows, Down on row 3 moves to row 4, while on row 5 it asks for
            // ScrollDown. With nothing highlighted (0), Down takes row 1.
            if (s < n) select(c, s + 1, k);
            else if (c.paged) scroll(EventKind::ScrollDown);
            break;
        case Key::Up:
            if (s > 1) select(c, s - 1, k);
            else if (c.paged) scroll(EventKind::ScrollUp);
            break;
        case Key::PgDn:
            // Without paging the jump stops at the last row: 20 rows, highlight 15 and a page of 8
            // give min(20, 23) = 20.
            if (c.paged) scroll(EventKind::PageDown);
            else select(c, std::min(n, s + page), k);
            break;
        case Key::PgUp:
            if (c.paged) scroll(EventKind::PageUp);
            else select(c, std::max(1, s - page), k);
            break;
        case Key::Home:
            if (c.paged) scroll(EventKind::ScrollTop);
            else select(c, 1, k);
            break;
        case Key::End:
            if (c.paged) scroll(EventKind::ScrollBottom);
            else select(c, n, k);
            break;
        case Key::Enter:
            if (k.mods == NoMod) {
                Event e = ev(EventKind::Accepted, c.use, s);
                e.key = k;
                emit(std::move(e));
            }
            break;
        case Key::Right:
        case Key::Left:
            // Rows count from 1 and 0 means no highlight, so the range is checked before rows[s -
            // 1] is read.
            if (c.type == ControlType::Tree && s >= 1 && s <= n) {
                bool open = k.key == Key::Right;
                // Right on an open branch or Left on a closed one does nothing, so an event stands
                // for a real change.
                if (c.rows[s - 1].expanded != open) {
                    c.rows[s - 1].expanded = open;
                    d.touch();
                    emit(ev(open ? EventKind::Expanded : EventKind::Contracted, c.use, s));
                }
            }
            break;
        default:
            break;
        }
    }

    void dropListKey(Control& c, const KeyStroke& k)
    {
        int n = static_cast<int>(c.rows.size());
        int to = c.selected;
        if (k.key == Key::Down) to = std::min(n, c.selected + 1);
        else if (k.key == Key::Up) to = std::max(1, c.selected - 1);
        else if (k.key == Key::Home) to = 1;
        else if (k.key == Key::End) to = n;
        // The range test covers the empty list, where Down yields 0 and Up or Home yields 1, past
        // the last row. At either end the row stays the same and no events are sent.
        if (to >= 1 && to <= n && to != c.selected) choose(c, to);
    }

    // The caller must pass a row from 1 to the number of rows; it is not checked here. Choosing
    // the row already selected still sends both events.
    void choose(Control& c, int row)
    {
        c.selected = row;
        c.value = c.rows[row - 1].cells.empty() ? std::string() : c.rows[row - 1].cells[0];
        // A choice counts as committed at once. Without these two lines, leaving the list later
        // would report Accepted a second time for the same value.
        d.committed[c.use] = c.value;
        d.dirty.erase(c.use);
        d.touch();
        emit(ev(EventKind::NewSelection, c.use, row));
        emit(ev(EventKind::Accepted, c.use, row));
    }

    // The order sets priority: alerted keys come first, so a program can take over Esc, F1 or Tab;
    // then the keys of the window itself; only then the focused control.
    void key(const KeyStroke& k)
    {
        Control* c = d.find(d.s.focus);
        // A focused control that has become hidden or disabled is treated as absent: its own
        // alerts and handling stop, while the window's alerts, Esc, F1 and Tab still work.
        if (c && !d.usable(*c)) c = nullptr;
        if (detail::alerted(d.s, c, k)) {
            Event e = ev(EventKind::AlertKey, c ? c->use : std::string());
            e.key = k;
            if (c && isList(*c)) e.row = c->selected;
            emit(std::move(e));
            return;
        }
        if (k.key == Key::Esc && k.mods == NoMod) {
            emit(ev(EventKind::CloseWindow));
            return;
        }
        if (k.key == Key::F1 && k.mods == NoMod) {
            fx.helpAsked = true;
            // With a help file the request is the file, a blank and the topic; without one it is
            // the topic alone.
            fx.help = d.s.helpFile.empty() ? d.s.help : d.s.helpFile + " " + d.s.help;
            return;
        }
        if (k.key == Key::Tab) {
            // Only Shift reverses the direction; other modifiers are ignored. Tab ends here, so it
            // is not typed into a text.
            tab(k.mods & Shift);
            return;
        }
        if (!c) return;
        if (isList(*c)) {
            listKey(*c, k);
            return;
        }
        switch (c->type) {
        case ControlType::Button:
            if ((k.key == Key::Enter && k.mods == NoMod) || (k.key == Key::Char && k.ch == U' '))
                emit(ev(EventKind::Accepted, c->use));
            break;
        case ControlType::Check:
            if (k.key == Key::Char && k.ch == U' ') {
                // Anything other than "1" counts as unchecked, so an empty value becomes "1" on
                // the first press.
                c->value = c->value == "1" ? "0" : "1";
                d.touch();
                emit(ev(EventKind::Accepted, c->use));
            }
            break;
        case ControlType::DropList:
            // These keys choose a row even in an editable list; other keys fall through to the
            // text handling below.
            if (k.key == Key::Up || k.key == Key::Down || k.key == Key::Home || k.key == Key::End) {
                dropListKey(*c, k);
                break;
            }
            [[fallthrough]];
        case ControlType::Spin:
            // The type is tested again because drop lists fall through into this case. Up or Down
            // with a modifier does not step.
            if (c->type == ControlType::Spin && (k.key == Key::Up || k.key == Key::Down) &&
                k.mods == NoMod) {
                spinKey(*c, k.key == Key::Up);
                break;
            }
            [[fallthrough]];
        case ControlType::Entry:
        case ControlType::Text:
            // Stops read-only entries and texts, and drop lists that can't be edited, which reach
            // this point by falling through.
            if (!takesText(*c)) break;
            // Characters with Ctrl or Alt are commands, not text. The rest go through type(),
            // which applies the picture and the size.
            if (k.key == Key::Char && !(k.mods & (Ctrl | Alt))) {
                type(*c, utf8::encode(k.ch));
            } else if (k.key == Key::Backspace && !c->value.empty()) {
                // Cut by characters, not bytes: dropping only the last byte of a two-byte letter
                // such as é would leave broken UTF-8. The test for empty text keeps the length
                // minus 1 from wrapping round.
                c->value.resize(utf8::prefixBytes(c->value, utf8::length(c->value) - 1));
                d.dirty.insert(c->use);
                d.touch();
            } else if (k.key == Key::Enter && k.mods == NoMod) {
                // Forced, so Enter on unchanged text still reports Accepted; a text its picture
                // refuses is still refused. In a multi-line text too, Enter commits and adds no
                // line break.
                commit(*c, true);
            }
            break;
        default:
            break;
        }
    }
};

}  // namespace

// Runs one input handler under the model's lock when the window takes input, then
// delivers what it caused. Answers the handler's verdict.
template <class F>
bool runInput(WindowModel& w, F handler)
{
    // Closed and inactive windows refuse input with false, and the handler is not called.
    auto& d = w.impl();
    Effects fx;
    bool ok = false;
    {
        std::lock_guard lock(d.m);
        Input in{d, {}};
        if (d.s.open && d.s.active) ok = handler(in);
        fx = std::move(in.fx);
    }
    // Skipped when nothing was caused, because deliver() also signals activity.
    if (fx.any()) detail::deliver(w, std::move(fx));
    return ok;
}

// Activation may land on another window: the topmost living one on this window's thread stack gets
// it, and GainFocus goes to that window. The two locks are taken one after the other, not nested.
bool WindowModel::userActivate()
{
    WindowRef target;
    {
        std::lock_guard lock(d->m);
        if (!d->s.open) return false;
    }
    {
        // A window covered by a later one of its thread hands the focus to that one.
        std::lock_guard lock(d->ctx->m);
        for (auto it = d->ctx->stack.rbegin(); it != d->ctx->stack.rend() && !target; ++it)
            target = it->lock();
    }
    if (!target) return false;
    // False means the target already had the focus; no second GainFocus is sent, but the call
    // still succeeds.
    if (detail::setActive(target)) {
        Effects fx;
        fx.events.push_back(ev(EventKind::GainFocus));
        detail::deliver(*target, std::move(fx));
    }
    return true;
}

// False covers both a control that can't take the focus and a current entry that refuses to be
// left.
bool WindowModel::userFocus(std::string_view use)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && focusable(*c) && d->usable(*c)) return in.focus(use);
        return false;
    });
}

// True means the window took input, not that the key had an effect.
bool WindowModel::userKey(const KeyStroke& k)
{
    return runInput(*this, [&](Input& in) {
        in.key(k);
        return true;
    });
}

// Answers the number of refused characters, 0 when the whole text went in, and -1 when nothing was
// tried: window closed or inactive, unsuitable control, or the previous entry refusing to be left.
int WindowModel::userType(std::string_view use, std::string_view text)
{
    Effects fx;
    int refused = -1;
    {
        std::lock_guard lock(d->m);
        Input in{*d, {}};
        Control* c = d->find(use);
        if (d->s.open && d->s.active && c && takesText(*c) && d->usable(*c) && in.focus(use)) {
            refused = in.type(*c, text);
            // 0 stands for the end of the text, where type() has just appended.
            c->caret = 0;
        }
        fx = std::move(in.fx);
    }
    // Done even when the answer is -1, since the entry that refused to be left has a beep to
    // deliver.
    if (fx.any()) detail::deliver(*this, std::move(fx));
    return refused;
}

// Replaces the text, but clears it only after the focus has moved, so a refusal loses nothing. The
// answer is that of userType(). Accepted waits for the commit.
int WindowModel::userSetText(std::string_view use, std::string_view text)
{
    Effects fx;
    int refused = -1;
    {
        std::lock_guard lock(d->m);
        Input in{*d, {}};
        Control* c = d->find(use);
        if (d->s.open && d->s.active && c && takesText(*c) && d->usable(*c) && in.focus(use)) {
            c->value.clear();
            refused = in.type(*c, text);
            c->caret = 0;
        }
        fx = std::move(in.fx);
    }
    if (fx.any()) detail::deliver(*this, std::move(fx));
    return refused;
}

// Reports no event itself; the mark makes the next commit do so, and the picture judges the empty
// text only then.
bool WindowModel::userClear(std::string_view use)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && takesText(*c) && d->usable(*c) && in.focus(use)) {
            c->value.clear();
            d->dirty.insert(c->use);
            d->touch();
            return true;
        }
        return false;
    });
}

// The control need not have the focus and doesn't get it. Usable controls that take no text answer
// true.
bool WindowModel::userCommit(std::string_view use)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && d->usable(*c)) return in.commit(*c, false);
        return false;
    });
}

bool WindowModel::userPress(std::string_view use)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && d->usable(*c)) {
            switch (c->type) {
            case ControlType::Button:
                // Taking the focus commits the entry being left, so its Accepted precedes the
                // button's. If that entry refuses, the button is not pressed.
                if (in.focus(use)) {
                    if (c->toggle) {
                        c->value = c->value == "1" ? "0" : "1";
                        d->touch();
                    }
                    in.emit(ev(EventKind::Accepted, use));
                    return true;
                }
                break;
            // A region takes no focus, so pressing it leaves the focused entry uncommitted.
            case ControlType::Region:
                in.emit(ev(EventKind::Accepted, use));
                return true;
            case ControlType::Check:
                if (in.focus(use)) {
                    c->value = c->value == "1" ? "0" : "1";
                    d->touch();
                    in.emit(ev(EventKind::Accepted, use));
                    return true;
                }
                break;
            // The selection belongs to the radio's parent: it stores the button's number and
            // caption, and the event carries the parent's name.
            case ControlType::Radio: {
                Control* opt = d->find(c->parent);
                if (!opt || !d->usable(*opt) || !in.focus(use)) break;
                int n = 0;
                for (auto& r : d->s.controls) {
                    // Counts before testing for the pressed button, so it is included: the third
                    // radio of the group gives 3, whatever controls lie between. The other order
                    // would give 2.
                    if (r.type == ControlType::Radio && r.parent == c->parent) ++n;
                    if (&r == c) break;
                }
                if (opt->selected != n) {
                    opt->selected = n;
                    opt->value = c->caption;
                    d->touch();
                    in.emit(ev(EventKind::Accepted, opt->use, n));
                }
                return true;
            }
            default:
                break;
            }
        }
        return false;
    });
}

// Row 0 is a click beside the rows: it moves the focus, keeps the highlight, and its events carry
// the row highlighted so far.
bool WindowModel::userClickRow(std::string_view use, int row, KeyStroke mouse, int column)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        int n = c ? static_cast<int>(c->rows.size()) : 0;
        if (c && (isList(*c) || c->type == ControlType::DropList) && d->usable(*c) && row >= 0 &&
            row <= n && in.focus(use)) {
            // A click with Ctrl or Shift that the list alerts is the procedure's (marks):
            // the highlight stays where it was.
            const bool handedOver = mouse.key == Key::MouseLeft && (mouse.mods & (Ctrl | Shift)) &&
                                    detail::alerted(d->s, c, mouse);
            if (row > 0 && !handedOver) in.select(*c, row, mouse);
            if (mouse.key == Key::MouseLeft2 || mouse.key == Key::MouseRight ||
                mouse.key == Key::MouseLeft) {
                // An alert takes precedence: an alerted double click arrives as AlertKey, not
                // Accepted. A plain left click without an alert ends with the selection.
                // NewSelection was queued above, so it comes first.
                bool alert = detail::alerted(d->s, c, mouse);
                if (alert || mouse.key == Key::MouseLeft2) {
                    Event e = ev(alert ? EventKind::AlertKey : EventKind::Accepted, use,
                                 row > 0 ? row : c->selected);
                    e.key = mouse;
                    e.column = column;
                    in.emit(std::move(e));
                }
            }
            return true;
        }
        return false;
    });
}

// Columns count from 1. The click neither moves the focus nor reorders rows; it is only reported.
bool WindowModel::userClickHeader(std::string_view use, int column)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && isList(*c) && d->usable(*c) && column >= 1 &&
            column <= static_cast<int>(c->columns.size())) {
            Event e = ev(EventKind::HeaderClick, use);
            e.column = column;
            in.emit(std::move(e));
            return true;
        }
        return false;
    });
}

bool WindowModel::userChoose(std::string_view use, int row)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && c->type == ControlType::DropList && d->usable(*c) && row >= 1 &&
            row <= static_cast<int>(c->rows.size()) && in.focus(use)) {
            in.choose(*c, row);
            return true;
        }
        return false;
    });
}

// Switching tabs neither moves the focus nor commits an entry. Tabs count from 1, hidden ones are
// refused, and the tab already shown answers true without an event.
bool WindowModel::userTab(std::string_view sheet, int tab)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(sheet);
        if (c && c->type == ControlType::Sheet && d->usable(*c) && tab >= 1 &&
            tab <= static_cast<int>(c->tabs.size()) &&
            std::find(c->hiddenTabs.begin(), c->hiddenTabs.end(), tab) == c->hiddenTabs.end()) {
            if (c->selected != tab) {
                c->selected = tab;
                d->touch();
                in.emit(ev(EventKind::NewSelection, sheet, tab));
            }
            return true;
        }
        return false;
    });
}

bool WindowModel::userDragThumb(std::string_view use, int position)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && isList(*c) && d->usable(*c)) {
            // The thumb is a position from 0 to 100; 130 becomes 100, and the event carries the
            // limited number. The rows stay as they are.
            c->thumb = std::clamp(position, 0, 100);
            d->touch();
            Event e = ev(EventKind::ScrollDrag, use, c->selected);
            e.number = c->thumb;
            in.emit(std::move(e));
            return true;
        }
        return false;
    });
}

// Does what Left and Right do in listKey(), but on a given row, without moving the highlight or
// the focus. A row already in the wanted state answers true without an event.
bool WindowModel::userExpand(std::string_view use, int row, bool open)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (c && c->type == ControlType::Tree && d->usable(*c) && row >= 1 &&
            row <= static_cast<int>(c->rows.size())) {
            if (c->rows[row - 1].expanded != open) {
                c->rows[row - 1].expanded = open;
                d->touch();
                in.emit(ev(open ? EventKind::Expanded : EventKind::Contracted, use, row));
            }
            return true;
        }
        return false;
    });
}

bool WindowModel::userMove(int x, int y)
{
    return runInput(*this, [&](Input& in) {
        d->s.at.x = x;
        d->s.at.y = y;
        d->touch();
        return true;
    });
}

bool WindowModel::userResize(int w, int h)
{
    return runInput(*this, [&](Input& in) {
        // Sizes below the window's minimum are raised to it: 50 with a minimum of 80 gives 80.
        // Resize is sent even if the size ends up the same.
        d->s.at.w = std::max(w, d->s.minWidth);
        d->s.at.h = std::max(h, d->s.minHeight);
        d->touch();
        in.emit(ev(EventKind::Resize));
        return true;
    });
}

bool WindowModel::userClose()
{
    return runInput(*this, [&](Input& in) {
        // Only a request: the window stays open here, and the program handling the event decides.
        in.emit(ev(EventKind::CloseWindow));
        return true;
    });
}

// Bypasses runInput(), so a window that is inactive or closed accepts the report too. Touching the
// model only on a real change keeps repeated equal reports from making it look altered.
void WindowModel::reportVisibleRows(std::string_view use, int rows)
{
    std::lock_guard lock(d->m);
    if (Control* c = d->find(use); c && rows > 0 && c->visibleRows != rows) {
        c->visibleRows = rows;
        d->touch();
    }
}

// ---- places, drag and drop, ticks ----

namespace {

// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14, so adjoining controls
// don't share a point. A rectangle without width or height contains nothing.
bool contains(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

bool isFrame(const Control& c)
{
    return c.type == ControlType::Sheet || c.type == ControlType::Panel || c.type == ControlType::Option;
}

// Shown on the screen: not hidden, nor on a hidden parent or a tab not shown.
bool shown(const WindowModel::Impl& d, const Control& c)
{
    const Control* cur = &c;
    // Unlike usable(), this follows the parents upward and ignores whether controls are enabled.
    // The limit of 16 steps ends the walk if parents form a circle; a parent that isn't found ends
    // it as shown.
    for (int depth = 0; cur && depth < 16; ++depth) {
        if (cur->hidden) return false;
        if (cur->parent.empty()) return true;
        const Control* p = d.find(cur->parent);
        if (p && p->type == ControlType::Sheet && cur->tab != 0 && p->selected != cur->tab) return false;
        cur = p;
    }
    return true;
}

const Control* regionUnder(const WindowModel::Impl& d, int x, int y)
{
    auto& cs = d.s.controls;
    // Searched from the back, so of overlapping regions the later one in the window's order wins.
    for (auto it = cs.rbegin(); it != cs.rend(); ++it)
        if (it->type == ControlType::Region && shown(d, *it) && contains(it->at, x, y)) return &*it;
    return nullptr;
}

// Later controls lie on top, so the search runs backward. A sheet, panel or option is remembered
// but answers only if nothing else lies under the point; otherwise it would hide its own contents.
const Control* controlUnder(const WindowModel::Impl& d, int x, int y)
{
    const Control* frame = nullptr;
    auto& cs = d.s.controls;
    for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
        if (!shown(d, *it) || !contains(it->at, x, y)) continue;
        if (isFrame(*it)) {
            if (!frame) frame = &*it;
            continue;
        }
        if (it->type == ControlType::Image || it->type == ControlType::Prompt || it->type == ControlType::Text)
            if (const Control* r = regionUnder(d, x, y)) return r;
        return &*it;
    }
    return frame;
}

// The control a drag end stands on: by name, or the one under its place; an image or text
// over a region stands for the region.
Control* dragEnd(WindowModel::Impl& d, const DragPoint& p)
{
    const Control* c = nullptr;
    // A name takes precedence over a place, and an unknown name finds nothing even if a place is
    // given.
    if (!p.use.empty()) c = d.find(p.use);
    else if (p.place) c = controlUnder(d, p.place->x, p.place->y);
    // A picture or text with drag or drop ids of its own stands for itself. Without a place its
    // centre is used to look for a region: x 10 and width 21 give 10 + 10 = 20.
    if (c && (c->type == ControlType::Image || c->type == ControlType::Prompt || c->type == ControlType::Text) &&
        c->dragId.empty() && c->dropIds.empty()) {
        int x = p.place ? p.place->x : c->at.x + c->at.w / 2;
        int y = p.place ? p.place->y : c->at.y + c->at.h / 2;
        if (const Control* r = regionUnder(d, x, y)) c = r;
    }
    // The control lives in d, which came in as non-const, so writing through the result is
    // allowed.
    return const_cast<Control*>(c);
}

bool dragKind(const Control& c)
{
    return isList(c) || c.type == ControlType::Region;
}

}  // namespace

// True means the drag began, even if it ends where nothing can be dropped. False means there was
// no usable source, no valid row, or an entry that refused to be left.
bool WindowModel::userDrag(const DragPoint& from, const DragPoint& to)
{
    return runInput(*this, [&](Input& in) {
        Control* src = dragEnd(*d, from);
        if (!src || !dragKind(*src) || src->dragId.empty() || !d->usable(*src)) return false;
        int n = static_cast<int>(src->rows.size());
        if (isList(*src)) {
            if (from.row < 1 || from.row > n || !in.focus(src->use)) return false;
            // Highlights the dragged row first, so NewSelection precedes DragStart and the program
            // finds the right row current.
            in.select(*src, from.row, keys::MouseLeft);
        }
        Event start = ev(EventKind::DragStart, src->use, isList(*src) ? from.row : 0);
        start.place = from.place;
        in.emit(std::move(start));
        Control* dst = dragEnd(*d, to);
        // A drop needs the source's drag id among the target's drop ids. Without a match only
        // DragStart is reported.
        if (!dst || !dragKind(*dst) || !d->usable(*dst) ||
            std::find(dst->dropIds.begin(), dst->dropIds.end(), src->dragId) == dst->dropIds.end())
            return true;
        int targetRow = 0;
        if (isList(*dst)) {
            targetRow = to.row;
            // A row outside the target list becomes 0, a drop on the list but on no row.
            if (targetRow < 0 || targetRow > static_cast<int>(dst->rows.size())) targetRow = 0;
        }
        // Drag is addressed to the source and names the target in its own field.
        Event drag = ev(EventKind::Drag, src->use, isList(*src) ? from.row : 0);
        drag.target = dst->use;
        drag.place = to.place;
        in.emit(std::move(drag));
        // The drop is kept in the model rather than queued with the events; a later drag that
        // finds a target replaces it.
        Impl::PendingDrop p;
        p.source = src->use;
        p.target = dst->use;
        p.text = src->dragId;
        p.sourceRow = isList(*src) ? from.row : 0;
        p.targetRow = targetRow;
        p.place = to.place;
        d->drop = std::move(p);
        return true;
    });
}

bool WindowModel::userClickText(std::string_view use, int caret)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (!c || c->type != ControlType::Text || !d->usable(*c) || !in.focus(use)) return false;
        const int length = static_cast<int>(utf8::length(c->value));
        // Caret places count characters from 1, and length + 1 is behind the last: "abc" allows 1
        // to 4, so 9 becomes 4.
        c->caret = std::clamp(caret, 1, length + 1);
        d->touch();
        if (detail::alerted(d->s, c, keys::MouseLeft)) {
            Event e = ev(EventKind::AlertKey, use);
            e.key = keys::MouseLeft;
            in.emit(std::move(e));
        }
        return true;
    });
}

// Moves the caret without taking the focus or sending an event.
bool WindowModel::userMoveCaret(std::string_view use, int caret)
{
    return runInput(*this, [&](Input&) {
        Control* c = d->find(use);
        if (!c || c->type != ControlType::Text || !d->usable(*c)) return false;
        const int length = static_cast<int>(utf8::length(c->value));
        const int place = std::clamp(caret, 1, length + 1);
        // The end is stored as 0, so the caret stays at the end when text is appended: in "abc", 4
        // becomes 0 while 2 stays 2.
        const int kept = place == length + 1 ? 0 : place;
        if (c->caret != kept) {
            c->caret = kept;
            d->touch();
        }
        return true;
    });
}

// Like userPress() on a region, but the event also tells where.
bool WindowModel::userPressAt(std::string_view use, const Place& at)
{
    return runInput(*this, [&](Input& in) {
        Control* c = d->find(use);
        if (!c || c->type != ControlType::Region || !d->usable(*c)) return false;
        Event e = ev(EventKind::Accepted, use);
        e.place = at;
        in.emit(std::move(e));
        return true;
    });
}

// The event names no control, only the place.
bool WindowModel::userClickAt(const Place& at)
{
    return runInput(*this, [&](Input& in) {
        Event e = ev(EventKind::Click);
        e.place = at;
        in.emit(std::move(e));
        return true;
    });
}

// Answers for closed and inactive windows too. Over the bare part of a sheet, panel or option it
// gives that frame's name, and over nothing an empty one.
std::string WindowModel::controlAt(int x, int y) const
{
    std::lock_guard lock(d->m);
    const Control* c = controlUnder(*d, x, y);
    return c ? c->use : std::string();
}

// A closed window answers 0, the same as no timer.
int WindowModel::timer() const
{
    std::lock_guard lock(d->m);
    return d->s.open ? d->timer : 0;
}

// Doesn't go through runInput(), because ticks must also reach a window that is open but not
// active.
bool WindowModel::userTick()
{
    {
        std::lock_guard lock(d->m);
        if (!d->s.open || d->timer <= 0) return false;
    }
    Effects fx;
    fx.events.push_back(ev(EventKind::Timer));
    detail::deliver(*this, std::move(fx));
    return true;
}

}  // namespace rt
