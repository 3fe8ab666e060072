// The resources book as the tests play it: the demo resources in the book's order with their
// units, a buffer preset for select mode, and the fixture that opens the book and its forms.
#pragma once

#include "refbooks/BookFixture.h"

#include "runtime/db/Table.h"
#include "shared/records/SPRAV.h"

#include <string>
#include <vector>

namespace booktest {

inline const char* kBook = "Справочник ресурсов";

// The demo resources in the book's order, with their unit texts.
inline const std::vector<std::string> kNames = {
    "Азот газообразный", "Бензин Нефрас", "Ветошь", "Вода техническая", "Герметик У-30М",
    "Грунт ЭП-0208", "Заклёпки", "Набор крепежа", "Проволока контровочная", "Сжатый воздух",
    "Смазка ЦИАТИМ-201", "Ткань бязь", "Электроэнергия"};
inline const std::vector<std::string> kUnits = {"т", "л", "", "л", "кг", "кг", "шт",
                                                "компл", "м", "м2", "", "м2", "ч"};

inline std::vector<std::string> slice(std::size_t from, std::size_t n)
{
    return {kNames.begin() + static_cast<long>(from), kNames.begin() + static_cast<long>(from + n)};
}

// A resource in this thread's SPRAV buffer, as a caller leaves it for select mode.
inline void putResource(std::int32_t id, const char* name)
{
    rt::Record& r = rt::Table::of(db::SPRAV).rec();
    r.clear();
    if (id) r.set("SPR:ID_SPR", id);
    r.set("SPR:PRIZ_SPR", 5);
    r.set("SPR:S_NAME", name);
}

class Resources : public BookTest {
protected:
    rt::headless::Win open() { return ui_->window(kBook).settle(); }
    std::string current(const rt::headless::Win& w) { return w.cell("?List", w.selected("?List"), 1); }
    // The form of the highlighted row, opened with Ctrl+Enter.
    rt::headless::Win change(rt::headless::Win& w)
    {
        w.key("?List", rt::keys::CtrlEnter);
        return ui_->window("Изменение записи").settle();
    }
    std::string today() { return scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"); }
};

}  // namespace booktest
