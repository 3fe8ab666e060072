// SOOB and the box of a failed statement, shown through the ui frontend.
#include "shared/services/Messages.h"

#include "runtime/ui/Dialogs.h"

#include <string>

namespace {

rt::Icon iconOf(SoobIcon icon)
{
    switch (icon) {
    case SoobIcon::Exclamation: return rt::Icon::Exclamation;
    case SoobIcon::Question: return rt::Icon::Question;
    case SoobIcon::Hand: return rt::Icon::Hand;
    case SoobIcon::Information: return rt::Icon::Information;
    case SoobIcon::None: break;
    }
    // None and a value outside the enumeration both end here, so an unknown code shows a box
    // without an icon.
    return rt::Icon::None;
}

// Cuts blanks at the end only; line breaks count as text and stay. A text of nothing but blanks
// becomes empty. The result is a view into `s` and must not outlive it.
std::string_view clipped(std::string_view s)
{
    const auto end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

}  // namespace

int SOOB(std::string_view text, std::string_view caption, int ask, SoobIcon icon)
{
    const std::string_view shown = caption.empty() ? kSoobCaption : caption;
    // Only exactly 1 asks; with any other value the box has just OK, and its answer 1 equals a
    // Yes.
    if (ask == 1)
        return rt::message(text, shown, iconOf(icon), rt::Yes | rt::No, rt::Yes) == rt::Yes ? 1
                                                                                         : 0;
    rt::message(text, shown, iconOf(icon), rt::Ok, rt::Ok);
    return 1;
}

namespace svc {

std::string sqlFailureText(const rt::Error& error, std::string_view statement)
{
    std::string text = "Ошибка выполнения запроса: ";
    // Either half of the driver's pair selects it: code 7 without a text gives " (7)", not the
    // runtime's text.
    if (error.driverCode != 0 || !error.driverText.empty())
        text += error.driverText + " (" + std::to_string(error.driverCode) + ")";
    else
        text += error.text + " (" + std::to_string(error.code) + ")";
    text += "\n\n";
    text += clipped(statement);
    return text;
}

void reportSqlFailure(const rt::Error& error, std::string_view statement)
{
    rt::message(sqlFailureText(error, statement), kSqlFailureCaption, rt::Icon::Hand, rt::Ok,
                rt::Ok);
}

}  // namespace svc
