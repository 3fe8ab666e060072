// The save checks that most forms share: no quotes in a name, no other row with the same
// values. Each refusal is told and leaves the focus where the user must act.
#include "shared/book/Form.h"

#include "shared/book/SideRead.h"
#include "shared/services/Messages.h"

#include <string>

namespace book {

bool Form::noQuotes(const std::string& text, std::string_view where, std::string_view use)
{
    if (text.find_first_of("'\"") == std::string::npos) return true;
    SOOB("Одинарные и двойные кавычки в " + std::string(where) + " не допустимы.", "Внимание !");
    window().select(use);
    return false;
}

bool Form::unique(std::string_view sql, const std::vector<rt::Value>& params, std::int64_t own,
                  std::string_view use, std::string_view message)
{
    const Found dup = otherRow(sql, params, own);
    if (dup == Found::No) return true;
    if (dup == Found::Yes) SOOB(message);
    if (!use.empty()) window().select(use);
    return false;
}

}  // namespace book
