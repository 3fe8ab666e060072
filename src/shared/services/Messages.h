// Messages of the common-services library: SOOB, the message box every procedure uses, and
// SQLERR, the report of a failed pass-through statement. Both show their box through the ui
// frontend (the Qt desktop, or the headless driver in tests) and block the calling thread
// until the user has answered.
#pragma once

#include "runtime/db/Error.h"

#include <string>
#include <string_view>

// The icon codes that the callers pass to SOOB.
enum class SoobIcon { None, Exclamation, Question, Hand, Information };

// The caption of a plain notice shown without one.
inline constexpr std::string_view kSoobCaption = "Сообщение";
// The caption of the box that tells a failed statement.
inline constexpr std::string_view kSqlFailureCaption = "Ошибка SQL !";

// Shows `text` in a modal box under `caption` (kSoobCaption when empty). With `ask` 1 the user
// answers Yes or No: non-zero for Yes, 0 for No (or a closed box). Without it the box has
// an OK button and the answer is non-zero once the user has closed it.
int SOOB(std::string_view text, std::string_view caption = {}, int ask = 0,
         SoobIcon icon = SoobIcon::None);

// Called right after `statement` was set as the SQL text of a pass-through table of this
// thread, with the text read back: when that table's statement failed, tells the user its
// error and the statement. A statement that did not fail, or one this thread never set, is
// passed over in silence. The result is not used by the callers.
void SQLERR(std::string_view statement);

namespace svc {

// The box that SQLERR and GET_STRING show for a failed statement.
void reportSqlFailure(const rt::Error& error, std::string_view statement);

// The text of that box: the driver's message and code (the runtime's when there is no
// driver error), a blank line, then the statement.
std::string sqlFailureText(const rt::Error& error, std::string_view statement);

}  // namespace svc
