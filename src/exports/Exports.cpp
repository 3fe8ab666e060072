// The lookup and the C entry point over the export registry.
#include "exports/Exports.h"

#include <exception>

namespace exports {

void init() {}
void kill() {}

const Export* find(std::string_view name)
{
    for (const Export& e : registry())
        if (e.name == name) return &e;
    return nullptr;
}

int call(std::string_view name)
{
    const Export* e = find(name);
    if (!e) return -1;
    // No exception crosses into the host: a procedure that throws has still run.
    try {
        e->procedure();
    } catch (const std::exception&) {
    } catch (...) {
    }
    return 0;
}

}  // namespace exports

extern "C" int mirta_call(const char* name)
{
    return name ? exports::call(name) : -1;
}
