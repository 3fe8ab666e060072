// The form steps of the flat reference-book shell: entry, opening, the bound fields, ditto,
// cancel and closing. Completion and the write are in FormWrite.cpp.
#include "shared/book/Form.h"

#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Toolbar.h"
#include "shared/Globals.h"
#include "shared/window/WindowPosition.h"

#include <stdexcept>

namespace book {

std::string formTitle(int request)
{
    switch (request) {
    case 1: return "Новая запись";
    case 2: return "Изменение записи";
    case 3: return "Удаление записи";
    default: return "";
    }
}

std::string fieldText(const rt::Record& rec, const Field& f)
{
    const int i = rec.index(f.field);
    if (i < 0) return {};
    const auto p = rt::pic::Picture::parse(f.picture);
    if (p.kind == rt::pic::Kind::Number || p.kind == rt::pic::Kind::Date) {
        const rt::Value& v = rec.value(i);
        // A number kept in a text column is read back through the same picture.
        const double n = v.isString() ? rt::pic::deformatNumber(rt::utf8::trim(v.toString()), f.picture)
                                      : v.toReal();
        return std::string(rt::utf8::trim(rt::pic::format(n, p)));
    }
    return rec.clip(i);
}

rt::Value fieldValue(const rt::Record& rec, const Field& f, const std::string& text)
{
    const int i = rec.index(f.field);
    if (i < 0) return {};
    const auto p = rt::pic::Picture::parse(f.picture);
    if (p.kind != rt::pic::Kind::Number) return rt::pic::deformatText(text, f.picture);
    const double n = rt::pic::deformatNumber(text, f.picture);
    // A number kept in a text column is stored as the picture writes it.
    if (rec.def().fields[static_cast<std::size_t>(i)].type == rt::FieldType::String)
        return std::string(rt::utf8::trim(rt::pic::format(n, p)));
    if (p.places == 0) return static_cast<std::int64_t>(n);
    return n;
}

Form::Form(FormSpec spec) : spec_(std::move(spec))
{
    // A form that could not write would answer success and write nothing.
    auto missing = [&](const char* what) {
        throw std::logic_error("book::Form " + spec_.procedure + ": the FormSpec has no " + what);
    };
    if (!spec_.primary) missing("primary table");
    if (!spec_.update) missing("update rule");
    if (!spec_.remove) missing("delete rule");
}

Form::~Form() = default;

rt::Record& Form::rec() { return rt::Table::of(*spec_.primary).rec(); }

void Form::run()
{
    rq_ = Request::enter();
    {
        OpenTables tables(spec_.tables);
        if (tables.ok()) {
            if (spec_.snap) spec_.snap();
            snapshot_ = rec().values();
            win_ = std::make_unique<rt::Window>(formTitle(rq_.request), spec_.at, spec_.help);
            if (spec_.layout) spec_.layout(*win_);
            for (const Field& f : spec_.fields)
                if (f.ditto) win_->alert(f.use, rt::keys::CtrlQuote);
            wnd::restorePosition(*win_, spec_.procedure);
            win_->open();
            while (auto e = win_->accept())
                if (!event(e)) handle(e);
            wnd::savePosition(*win_, spec_.procedure);
            win_.reset();
        }
    }
    rq_.leave();
}

void Form::close(int response)
{
    rq_.response = response;
    win_->close();
}

void Form::opening()
{
    rt::Table& t = rt::Table::of(*spec_.primary);
    const rt::KeyDef* pk = spec_.primary->primaryKey();
    noted();
    if (rq_.request == 3) {
        for (const rt::Control& c : win_->model()->snapshot().controls)
            if (c.use != spec_.okUse && c.use != spec_.cancelUse) win_->disable(c.use);
    }
    rt::toolbarFormMode(rq_.request);
    if (!spec_.toolbarHelp) rt::toolbarEnable(rt::vcr::Help, false);
    // The form's own reads (a unit list) go beside the buffer: it still holds the row called.
    opened();
    if (rq_.request == 2 || rq_.request == 3) {
        // The row as stored now, watched: the write then notices another station's change.
        // When the row has gone meanwhile the read fails unreported, and a write misses it.
        if (pk && spec_.reread) {
            t.adopt();
            t.watch();
            t.get(*pk);
        }
    } else if (spec_.clearOnInsert) {
        rec().clear();
    }
    show();
    focusFirst();
}

void Form::show()
{
    for (const Field& f : spec_.fields) win_->setValue(f.use, fieldText(rec(), f));
    showMore();
}

void Form::focusFirst() { win_->selectFirst(); }

bool Form::takeField(const Field& f, bool check)
{
    const std::string text = win_->value(f.use);
    if (check && !f.picture.empty() && !rt::pic::accepts(f.picture, text)) {
        rt::beep();
        win_->select(f.use);
        return false;
    }
    if (spec_.keepUntyped && rt::utf8::clip(text) == fieldText(rec(), f)) return true;
    rt::Value v = fieldValue(rec(), f, text);
    if (check && f.max > 0 && (v.toInt() < f.min || v.toInt() > f.max)) {
        rt::beep();
        win_->select(f.use);
        return false;
    }
    rec().set(f.field, v);
    return true;
}

bool Form::acceptFields()
{
    for (const Field& f : spec_.fields)
        if (win_->enabled(f.use) && !takeField(f, true)) return false;
    return true;
}

void Form::takeFields()
{
    for (const Field& f : spec_.fields)
        if (win_->enabled(f.use)) takeField(f, false);
}

void Form::ditto(const std::string& use)
{
    // Before the first save there is nothing to bring back: what was typed stays.
    if (rq_.request != 3 && spec_.history && !spec_.history->empty())
        for (const Field& f : spec_.fields)
            if (f.ditto && f.use == use && win_->enabled(use)) {
                rec().set(f.field, spec_.history->value(rec(), f.field));
                win_->setValue(f.use, fieldText(rec(), f));
                return;
            }
    win_->display();
}

bool Form::handle(const rt::Event& e)
{
    using K = rt::EventKind;
    switch (e.kind) {
    case K::OpenWindow:
        opening();
        return true;
    case K::AlertKey:
        if (e.key == rt::keys::CtrlQuote) {
            ditto(e.control);
            return true;
        }
        return false;
    case K::Accepted:
        if (e.control.empty() && e.number >= rt::vcr::kFirst) {
            if (e.number == rt::vcr::Ditto) {
                ditto(win_->focus());
            } else if (e.number <= rt::vcr::Locate && rt::toolbar().button(e.number).enabled) {
                // A save-and-move button completes at once; the browse moves afterwards.
                glo::VCRREQUEST = e.number;
                complete(true);
            }
            return true;
        }
        if (e.control == spec_.okUse) {
            complete(false);
            return true;
        }
        if (e.control == spec_.cancelUse) {
            glo::VCRREQUEST = 0;
            close(2);
            return true;
        }
        for (const Field& f : spec_.fields)
            if (f.use == e.control) {
                takeField(f, false);
                return true;
            }
        return false;
    default:
        return false;
    }
}

}  // namespace book
