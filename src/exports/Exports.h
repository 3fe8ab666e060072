// The export registry: every procedure the library offers its host, by the name the host
// calls it with, with its arguments (names and types) and what it returns. `mirta_call` is
// the C entry point for a program that loads the library: it runs the export on the calling
// thread, as the host's call did, with the arguments given as text.
//
// Adding an export is one line in Registry.cpp; the types come from the function itself:
// @code
//   exported<SPR_TEXN>("SPR_TEXN", "id", "kind"),            // void SPR_TEXN(int32_t, int32_t)
//   exported<KALENDAR>("KALENDAR", arg("date", Type::Date)),  // int32_t KALENDAR(int32_t)
//   exported<PODPISI_S>("PODPISI_S", Name("docType").proposing(firstDocumentType)),
// @endcode
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace exports {

// The host's argument types: BYTE, SHORT and LONG integers, REAL, a DATE (a LONG day number
// written dd.mm.yyyy) and STRING.
enum class Type { Byte, Short, Long, Real, Date, String };
std::string_view typeName(Type t);  // "BYTE", "SHORT", ...

// A proposed text for an argument, computed when the argument window opens (a demo row's id).
using Proposal = std::string (*)();

struct Param {
    std::string_view name;
    Type type;
    Proposal propose = nullptr;  // the argument window's first text; nullptr: empty
};

// An argument once read: the integer types and DATE as an integer, REAL, STRING.
using Arg = std::variant<std::int64_t, double, std::string>;

// Reads one argument from its text; nullopt with `error` set (the argument's name and what
// it takes) when the text does not fit the type. DATE takes dd.mm.yyyy, a day number, or
// nothing (0); the numbers take an optional sign and digits, REAL a ',' or '.' for the point.
std::optional<Arg> readArgument(const Param& p, std::string_view text, std::string& error);

using Invoke = std::optional<std::string> (*)(const std::vector<Arg>&);
using Procedure = void (*)();

struct Export {
    std::string_view name;          // "RESURSES", "MIRTA:INIT"
    std::vector<Param> params;      // in calling order
    std::optional<Type> result;     // what it returns; nullopt: nothing
    Invoke invoke = nullptr;        // runs it on arguments already read (their count and types)
    // What the host's menu runs in place of the argument window and the call: a window of
    // the host's own that asks in its terms and calls the export itself. nullptr: none.
    Procedure menu = nullptr;
    // The host's menu also asks for the request it sets in GLOBALREQUEST before the call
    // (an update form's 1 insert, 2 change, 3 delete); nullopt: it sets none.
    std::optional<Param> request;

    Export withMenu(Procedure m) &&
    {
        menu = m;
        return std::move(*this);
    }
    // What it returns where the C++ type does not tell it (a DATE is an int32_t).
    Export returning(Type t) &&
    {
        result = t;
        return std::move(*this);
    }
    Export withRequest(Proposal proposed = nullptr) &&
    {
        request = Param{"GLOBALREQUEST", Type::Byte, proposed};
        return std::move(*this);
    }
};

// What one call came to.
struct Outcome {
    enum class Status { Done, Unknown, Refused, Cancelled, Stopped };
    Status status = Status::Done;
    std::optional<std::string> value;  // what it returned, as text; nullopt: nothing
    std::int32_t response = 0;         // GLOBALRESPONSE after the call
    std::string error;                 // Refused: why; Stopped: the error
};

// Every export, in menu order: the set-up pair, then the subsystems' procedures.
const std::vector<Export>& registry();
// The export of that name (exact, as the host spells it) in `table`; nullptr when none.
const Export* find(std::string_view name, const std::vector<Export>& table = registry());

// Runs the export on the calling thread with its arguments as text: Refused (nothing
// called) for a wrong count or a text that does not read; Stopped when an exception reached
// the call (it is logged and shown as the stop message, as at a procedure thread's edge).
Outcome call(const Export& e, const std::vector<std::string>& args = {});
Outcome call(std::string_view name, const std::vector<std::string>& args = {},
             const std::vector<Export>& table = registry());
// As the host's menu runs it: the export's own menu window, else the argument window
// (ArgumentWindow.h) when it takes arguments or a request, then the call with the request
// in GLOBALREQUEST. Cancelled: nothing called. A DATE it returned reads dd.mm.yyyy (a day
// number below 1 as the number).
Outcome runFromMenu(const Export& e);
// The frame's status line after a call: "KALENDAR returned 30.09.2020; GLOBALRESPONSE 1".
std::string statusText(std::string_view name, const Outcome& o);

// MIRTA:INIT and MIRTA:KILL: the host hands over its error and settings objects; the
// library keeps nothing of them.
void init();
void kill();

// ---- Registering: exported<function>(name, argument names...) ----

// An argument's name, and its type where the C++ type does not tell it (a DATE is an int32_t).
struct Name {
    constexpr Name(const char* n) : name(n) {}
    constexpr Name(const char* n, Type t) : name(n), type(t) {}
    // The same argument with a text the argument window proposes.
    constexpr Name proposing(Proposal p) const
    {
        Name n = *this;
        n.propose = p;
        return n;
    }
    std::string_view name;
    std::optional<Type> type;
    Proposal propose = nullptr;
};
constexpr Name arg(const char* name, Type type) { return Name(name, type); }

namespace detail {

template <class T>
constexpr Type typeOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::uint8_t>) return Type::Byte;
    else if constexpr (std::is_same_v<U, std::int16_t>) return Type::Short;
    else if constexpr (std::is_same_v<U, std::int32_t>) return Type::Long;
    else if constexpr (std::is_same_v<U, double>) return Type::Real;
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
        return Type::String;
    else static_assert(sizeof(U) == 0, "an export takes BYTE, SHORT, LONG, REAL or STRING");
}

// By value: a procedure taking `const std::string&` gets a temporary that lives for the call.
template <class T>
std::remove_cvref_t<T> take(const Arg& a)
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, double>) return std::get<double>(a);
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>)
        return U(std::get<std::string>(a));
    else return static_cast<U>(std::get<std::int64_t>(a));
}

std::string resultText(double v);
inline std::string resultText(std::int64_t v) { return std::to_string(v); }
inline std::string resultText(std::string v) { return v; }

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr std::size_t arity = sizeof...(A);
};

template <auto F, std::size_t... I>
std::optional<std::string> invoke(const std::vector<Arg>& a, std::index_sequence<I...>)
{
    using S = Signature<decltype(F)>;
    if constexpr (std::is_void_v<typename S::Result>) {
        F(take<std::tuple_element_t<I, typename S::Args>>(a[I])...);
        return std::nullopt;
    } else {
        using R = typename S::Result;
        R r = F(take<std::tuple_element_t<I, typename S::Args>>(a[I])...);
        if constexpr (std::is_integral_v<R>) return resultText(static_cast<std::int64_t>(r));
        else return resultText(r);
    }
}

template <auto F>
std::optional<std::string> invokeAll(const std::vector<Arg>& a)
{
    return invoke<F>(a, std::make_index_sequence<Signature<decltype(F)>::arity>{});
}

}  // namespace detail

template <auto F, class... N>
Export exported(std::string_view name, N... names)
{
    using S = detail::Signature<decltype(F)>;
    static_assert(sizeof...(N) == S::arity, "one name per argument");
    Export e;
    e.name = name;
    const Name given[] = {Name(names)..., Name("")};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (e.params.push_back({given[I].name,
                             given[I].type.value_or(detail::typeOf<std::tuple_element_t<I, typename S::Args>>()),
                             given[I].propose}),
         ...);
    }(std::make_index_sequence<S::arity>{});
    using R = typename S::Result;
    if constexpr (std::is_same_v<R, double>) e.result = Type::Real;
    else if constexpr (std::is_integral_v<R>) e.result = detail::typeOf<R>();
    else if constexpr (std::is_same_v<R, std::string>) e.result = Type::String;
    else static_assert(std::is_void_v<R>, "an export returns nothing, a number or a text");
    e.invoke = &detail::invokeAll<F>;
    return e;
}

}  // namespace exports

// The C entry point. Runs export `name` with `argc` arguments as text (`argv` may be null
// when `argc` is 0) and writes what it returned as text into `result` (`size` bytes, always
// terminated; may be null). Answers 0 when it ran, -1 for an unknown name, -2 when the
// arguments were refused (the reason in `result`), -3 when it was stopped by an error.
extern "C" int mirta_call(const char* name, int argc, const char* const* argv, char* result,
                          std::size_t size);
