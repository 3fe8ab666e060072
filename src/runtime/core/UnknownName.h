// Names the code uses that the data does not have (a field a record lacks): loud, so that a
// typo fails where it is made. In the tests and in debug builds such a name stops, with
// UnknownName thrown and its message naming the name and where it was looked for; in a
// release build the message goes to the log (standard error) once, and the call goes on as
// it always did (it reads 0 or "" and writes nothing).
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class UnknownName : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Strict (a name stops) in a debug build, or when MIRTA_STRICT_NAMES is set to anything but
// "0" in the environment, or after setStrictNames(true); the test support sets it.
bool strictNames();
void setStrictNames(bool strict);

// Tells an unknown name: throws UnknownName(message) when strict, otherwise logs the message
// the first time it is told in the process.
void unknownName(const std::string& message);

}  // namespace rt
