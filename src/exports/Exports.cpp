// Reading the arguments, the call behind the runtime's barrier, the C entry point.
#include "exports/Exports.h"

#include "exports/ArgumentWindow.h"
#include "runtime/core/Picture.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <limits>

namespace exports {

void init() {}
void kill() {}

std::string_view typeName(Type t)
{
    switch (t) {
    case Type::Byte: return "BYTE";
    case Type::Short: return "SHORT";
    case Type::Long: return "LONG";
    case Type::Real: return "REAL";
    case Type::Date: return "DATE";
    case Type::String: return "STRING";
    }
    return "?";
}

namespace {

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<std::int64_t> integer(std::string_view s)
{
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

bool allDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<Arg> readArgument(const Param& p, std::string_view text, std::string& error)
{
    const std::string_view t = trimmed(text);
    const std::string name(p.name);
    auto whole = [&](std::int64_t lo, std::int64_t hi) -> std::optional<Arg> {
        if (auto v = integer(t); v && *v >= lo && *v <= hi) return Arg(*v);
        error = name + ": введите целое число от " + std::to_string(lo) + " до " + std::to_string(hi);
        return std::nullopt;
    };
    switch (p.type) {
    case Type::Byte: return whole(0, 255);
    case Type::Short: return whole(-32768, 32767);
    case Type::Long:
        return whole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case Type::Real: {
        std::string s(t);
        for (char& c : s)
            if (c == ',') c = '.';
        if (!s.empty() && s.front() == '+') s.erase(0, 1);
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return Arg(v);
        error = name + ": введите число";
        return std::nullopt;
    }
    case Type::Date: {
        if (t.empty()) return Arg(std::int64_t{0});
        if (allDigits(t)) {
            if (auto v = integer(t); v && *v <= std::numeric_limits<std::int32_t>::max()) return Arg(*v);
        } else if (auto parsed = rt::pic::tryDeformat(t, "@D06.")) {
            if (const auto* day = std::get_if<std::int64_t>(&*parsed); day && *day > 0) return Arg(*day);
        }
        error = name + ": введите дату ДД.ММ.ГГГГ";
        return std::nullopt;
    }
    case Type::String: return Arg(std::string(text));
    }
    error = name + ": неизвестный тип";
    return std::nullopt;
}

namespace detail {

std::string resultText(double v)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace detail

const Export* find(std::string_view name, const std::vector<Export>& table)
{
    for (const Export& e : table)
        if (e.name == name) return &e;
    return nullptr;
}

Outcome call(const Export& e, const std::vector<std::string>& args)
{
    Outcome o;
    if (args.size() != e.params.size()) {
        o.status = Outcome::Status::Refused;
        o.error = std::string(e.name) + " takes " + std::to_string(e.params.size()) +
                  " arguments, not " + std::to_string(args.size());
        return o;
    }
    std::vector<Arg> read;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto a = readArgument(e.params[i], args[i], o.error);
        if (!a) {
            o.status = Outcome::Status::Refused;
            return o;
        }
        read.push_back(std::move(*a));
    }
    glo::GLOBALRESPONSE = 0;
    if (!rt::runGuarded([&] { o.value = e.invoke(read); })) {
        o.status = Outcome::Status::Stopped;
        o.value.reset();
    }
    o.response = glo::GLOBALRESPONSE;
    return o;
}

Outcome call(std::string_view name, const std::vector<std::string>& args,
             const std::vector<Export>& table)
{
    const Export* e = find(name, table);
    if (!e) {
        Outcome o;
        o.status = Outcome::Status::Unknown;
        o.error = "no export " + std::string(name);
        return o;
    }
    return call(*e, args);
}

Outcome runFromMenu(const Export& e)
{
    if (e.menu) {
        Outcome o;
        glo::GLOBALRESPONSE = 0;
        if (!rt::runGuarded(e.menu)) o.status = Outcome::Status::Stopped;
        o.response = glo::GLOBALRESPONSE;
        return o;
    }
    std::vector<std::string> args;
    std::int64_t request = 0;
    if (!e.params.empty() || e.request) {
        Export asked = e;  // the request is asked as one more argument, after the export's own
        if (e.request) asked.params.push_back(*e.request);
        auto typed = askArguments(asked);
        if (!typed) {
            Outcome o;
            o.status = Outcome::Status::Cancelled;
            return o;
        }
        args = std::move(*typed);
        if (e.request) {
            std::string error;
            request = std::get<std::int64_t>(*readArgument(*e.request, args.back(), error));
            args.pop_back();
        }
    }
    if (e.request) glo::GLOBALREQUEST = static_cast<std::int32_t>(request);
    Outcome o = call(e, args);
    if (e.result == Type::Date && o.value) {
        std::int64_t day = 0;
        const std::string& v = *o.value;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), day);
        if (ec == std::errc() && end == v.data() + v.size() && day > 0)
            o.value = rt::pic::format(static_cast<double>(day), "@D06.");
    }
    return o;
}

std::string statusText(std::string_view name, const Outcome& o)
{
    std::string n(name);
    using S = Outcome::Status;
    switch (o.status) {
    case S::Unknown: return n + ": no such export";
    case S::Refused: return n + " not called: " + o.error;
    case S::Cancelled: return n + " cancelled";
    case S::Stopped: return n + " stopped by an error";
    case S::Done: break;
    }
    std::string r = "GLOBALRESPONSE " + std::to_string(o.response);
    if (!o.value) return n + " ended; " + r;
    return n + " returned " + *o.value + "; " + r;
}

}  // namespace exports

extern "C" int mirta_call(const char* name, int argc, const char* const* argv, char* result,
                          std::size_t size)
{
    auto answer = [&](const std::string& text, int code) {
        if (result && size) {
            std::size_t n = std::min(text.size(), size - 1);
            std::memcpy(result, text.data(), n);
            result[n] = '\0';
        }
        return code;
    };
    if (!name) return answer("no export name", -1);
    if (argc < 0 || (argc > 0 && !argv)) return answer("no arguments", -2);
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        if (!argv[i]) return answer("argument " + std::to_string(i + 1) + " is null", -2);
        args.emplace_back(argv[i]);
    }
    try {
        const exports::Outcome o = exports::call(name, args);
        using S = exports::Outcome::Status;
        switch (o.status) {
        case S::Done: return answer(o.value.value_or(""), 0);
        case S::Unknown: return answer(o.error, -1);
        case S::Refused: return answer(o.error, -2);
        default: return answer("", -3);
        }
    } catch (...) {  // no exception crosses into C (std::bad_alloc from the copies above)
        return answer("", -3);
    }
}
