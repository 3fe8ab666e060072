// Building SQL text where a statement must carry a value in its text (the pass-through tables
// and GET_STRING run text as it stands). This is the one place that makes a literal of a
// value: everything else binds parameters. A name typed by the user reaches SQL only through
// sqlLiteral(), or after the form has refused quotes in it.
#pragma once

#include <string>
#include <string_view>

namespace svc {

// The text with every single quote doubled, ready to stand between single quotes.
std::string doubleQuotes(std::string_view text);

// A complete string literal: the text between single quotes, its own quotes doubled.
// sqlLiteral("O'Neil") == "'O''Neil'".
std::string sqlLiteral(std::string_view text);

// True when the text is a plain SQL identifier (letters, digits, '_' and '$', not starting
// with a digit, at most 63 bytes): the only names that are put into a statement's text.
bool isSqlIdentifier(std::string_view name);

}  // namespace svc
