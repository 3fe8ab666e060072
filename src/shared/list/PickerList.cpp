// The pickers' share of a page-loaded list: the step locator on a text field, the window's events.
#include "shared/list/PickerList.h"

#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"

namespace lst {

void locateOnText(ListSpec& spec, std::string_view field,
                  std::vector<std::pair<std::string_view, rt::Value>> others)
{
    // The field's index is looked up in `spec.keep` at this moment, so fields added in front of it
    // later would shift it.
    spec.firstOrderText = keptText(spec, field);
    // The field names are captured as views, not copies, so their text must live as long as the
    // spec's function; string literals do.
    spec.setLocateValue = [table = spec.primary, field, others = std::move(others)](char32_t c) {
        rt::Record& r = rt::Table::of(*table).rec();
        r.set(field, rt::utf8::encode(c));
        for (const auto& [name, value] : others) r.set(name, value);
    };
}

bool handlePicker(PagedList& list, rt::Window& win, const rt::Event& e)
{
    if (list.handle(e)) return true;
    switch (e.kind) {
    case rt::EventKind::OpenWindow:
        list.reset();
        list.refreshPage();
        win.select(list.use());
        return true;
    case rt::EventKind::Resize:
        list.refreshPage();
        return true;
    default:
        break;
    }
    // `PagedList::handle` refuses alerted keys, so they arrive here. Keys other than characters,
    // such as Enter, are left to the picker.
    if (e.is(rt::EventKind::AlertKey, list.use()) && e.key.key == rt::Key::Char) {
        list.stepLocate(e.key.ch);
        return true;
    }
    return false;
}

}  // namespace lst
