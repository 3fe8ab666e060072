// The filter compiler: a small recursive-descent parser over the runtime's expression text that
// writes the SQL condition as it goes. Literals and variables leave the text as `?` and a
// value; only field names of the view's own tables and fixed keywords are ever written.
#include "runtime/view/Filter.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace rt {
namespace {

// Turns filter text into an SQL condition in one left-to-right pass: the parser holds one token at
// a time, and its mutually recursive methods return pieces of SQL while they append bound values
// to the shared result. As `?` marks and values arise in the same reading order, they line up
// without renumbering. The first failure is kept, stops the token stream and empties the partial
// SQL, values and fixed fields. A flag handed down the condition methods tells whether an equality
// there must hold for the whole filter, which decides if it is recorded as fixed.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

enum class Tok { End, Name, Number, String, Op, LParen, RParen };

// Operators are kept as spelled, so `~=` and `<>` are still different texts here; comparison()
// folds them together.
struct Token {
    Tok kind = Tok::End;
    std::string text;  // a name or operator as written; a string literal without its quotes
    // Zero-based offset of the token's first character; fail() adds 1 to make it a column.
    std::size_t at = 0;
};

// An operand as written into SQL. A bare `?` has no type for Firebird until it meets a
// column; `typed` says whether it has one.
struct Operand {
    std::string sql;
    bool typed = false;
    bool isField = false;
    // Meaningful only when isField is set.
    FixedField field;
    // Set for a literal or a variable: sql is then a bare `?` backed by exactly one entry in
    // params, which lets comparison() find the value by index. UPPER(...) sets neither this nor
    // isField.
    bool isValue = false;
};

// Keeps views and references to its arguments, so it must not outlive them; compileFilter() uses
// it as a temporary.
class Parser {
public:
    Parser(std::string_view text, const std::vector<ViewTable>& tables,
           const VariableResolver& resolve, CompiledFilter& out)
        : text_(text), tables_(tables), resolve_(resolve), out_(out) {}

    void run()
    {
        advance();
        // Blank text is a valid filter: ok with empty sql, not an error.
        if (tok_.kind == Tok::End) {
            out_.ok = true;
            return;
        }
        out_.sql = orExpr(true);
        // orExpr() stops at the first token it cannot use, so leftovers have to be caught here: in
        // "SPR:A = 1)" the stray parenthesis is reported.
        if (!failed_ && tok_.kind != Tok::End) fail(tok_.at, "operator or end of text expected");
        // Values and fixed fields were appended as parsing went, so a failure halfway leaves some
        // behind; clearing them keeps a failed result from carrying half a condition.
        if (failed_) {
            out_.sql.clear();
            out_.params.clear();
            out_.fixed.clear();
            return;
        }
        out_.ok = true;
    }

private:
    void fail(std::size_t at, std::string text)
    {
        // Callers up the stack may fail again while unwinding; only the first position and text
        // are kept, being the nearest to the cause.
        if (failed_) return;
        failed_ = true;
        out_.ok = false;
        out_.errorColumn = static_cast<int>(at) + 1;
        out_.errorText = std::move(text);
    }

    // Reads the next token into tok_ and leaves pos_ just past it. When the token itself is
    // malformed tok_ keeps its old value, so callers test failed_ before relying on it.
    void advance()
    {
        if (failed_) {
            tok_ = Token{Tok::End, {}, text_.size()};
            return;
        }
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        Token t;
        t.at = pos_;
        if (pos_ >= text_.size()) {
            t.kind = Tok::End;
        } else if (char c = text_[pos_]; isNameStart(c)) {
            std::size_t e = pos_;
            while (e < text_.size() && isNameChar(text_[e])) ++e;
            // A single prefix is taken into the name, and only when a name follows the colon:
            // SPR:A is one token, while in SPR:A:B the second colon is an unexpected character.
            if (e + 1 < text_.size() && text_[e] == ':' && isNameStart(text_[e + 1])) {
                ++e;
                while (e < text_.size() && isNameChar(text_[e])) ++e;
            }
            t.kind = Tok::Name;
            t.text = std::string(text_.substr(pos_, e - pos_));
            pos_ = e;
        } else if (startsNumber(pos_) ||
                   ((c == '-' || c == '+') && startsNumber(pos_ + 1))) {
            std::size_t e = (c == '-' || c == '+') ? pos_ + 1 : pos_;
            while (e < text_.size() && std::isdigit(static_cast<unsigned char>(text_[e]))) ++e;
            // Digits after the point are optional, so "5." is a number, and a real one, because
            // numberValue() looks for the point.
            if (e < text_.size() && text_[e] == '.') {
                ++e;
                while (e < text_.size() && std::isdigit(static_cast<unsigned char>(text_[e]))) ++e;
            }
            // Stops "12AB" from being read as 12 followed by a name; the column reported is that
            // of the A.
            if (e < text_.size() && isNameChar(text_[e])) return fail(e, "malformed number");
            t.kind = Tok::Number;
            t.text = std::string(text_.substr(pos_, e - pos_));
            pos_ = e;
        } else if (c == '\'' || c == '"') {
            std::size_t e = pos_ + 1;
            for (;;) {
                // Reported at the opening quote, since the end of the text would not show which
                // literal was left open.
                if (e >= text_.size()) return fail(pos_, "unterminated string");
                if (text_[e] == c) {
                    // A doubled quote adds one quote to the text and the literal goes on:
                    // 'O''Brien' yields O'Brien. The other kind of quote needs no doubling.
                    if (e + 1 < text_.size() && text_[e + 1] == c) {
                        t.text += c;
                        e += 2;
                        continue;
                    }
                    ++e;
                    break;
                }
                t.text += text_[e++];
            }
            t.kind = Tok::String;
            pos_ = e;
        } else if (c == '(') {
            t.kind = Tok::LParen;
            ++pos_;
        } else if (c == ')') {
            t.kind = Tok::RParen;
            ++pos_;
        } else if (c == '=' || c == '<' || c == '>' || c == '~') {
            std::size_t e = pos_ + 1;
            if (e < text_.size()) {
                char n = text_[e];
                // Takes two characters where they form an operator, so `~=` is not read as the
                // negation `~` followed by `=`.
                if ((c == '<' && (n == '>' || n == '=')) || (c == '>' && n == '=') ||
                    (c == '~' && (n == '=' || n == '<' || n == '>')) ||
                    (c == '=' && (n == '<' || n == '>')))
                    ++e;
            }
            t.kind = Tok::Op;
            t.text = std::string(text_.substr(pos_, e - pos_));
            pos_ = e;
        } else {
            return fail(pos_, "unexpected character");
        }
        tok_ = std::move(t);
    }

    // A digit, or a point before a digit; a sign before them belongs to the number, as the
    // expressions have no arithmetic.
    bool startsNumber(std::size_t p) const
    {
        auto digit = [&](std::size_t i) {
            return i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]));
        };
        return digit(p) || (p < text_.size() && text_[p] == '.' && digit(p + 1));
    }

    // Keywords arrive as ordinary names; a quoted 'AND' is a String token and so cannot match.
    bool isKeyword(std::string_view kw) const
    {
        return tok_.kind == Tok::Name && sameName(tok_.text, kw);
    }

    std::string orExpr(bool top)
    {
        // Remembers how many fields were fixed before this expression, so that an OR removes only
        // those added by its own left side.
        std::size_t mark = out_.fixed.size();
        std::string left = andExpr(top);
        while (!failed_ && isKeyword("OR")) {
            // The left side was parsed before the OR was seen. In "SPR:A = 1 AND SPR:B = 2 OR
            // SPR:C = 3" both A and B were recorded and are dropped here; the right side records
            // nothing, as it is parsed with top false.
            dropFixedSince(mark);
            advance();
            std::string right = andExpr(false);
            left = "(" + left + " OR " + right + ")";
        }
        return left;
    }

    std::string andExpr(bool top)
    {
        std::string left = unary(top);
        while (!failed_ && isKeyword("AND")) {
            advance();
            // Both sides of an AND must hold, so the flag passes on unchanged. Chained ANDs loop
            // here and do not add to the nesting depth.
            std::string right = unary(top);
            left = "(" + left + " AND " + right + ")";
        }
        return left;
    }

    // Fields fixed inside what turns out to be an OR branch fix nothing.
    void dropFixedSince(std::size_t mark)
    {
        out_.fixed.erase(out_.fixed.begin() + static_cast<long>(mark), out_.fixed.end());
    }

    std::string unary(bool top)
    {
        if (failed_) return {};
        // Nesting is bounded: procedure threads run on small stacks.
        if (++depth_ > kMaxDepth) {
            fail(tok_.at, "expression nested too deeply");
            return {};
        }
        // Gives the level back on whichever return is taken.
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{depth_};
        if (isKeyword("NOT") || (tok_.kind == Tok::Op && tok_.text == "~")) {
            advance();
            // Binds to the next unary only: "NOT SPR:A = 1 AND SPR:B = 2" negates the first
            // comparison alone. Under a negation an equality fixes nothing, hence false.
            return "NOT " + unary(false);
        }
        if (tok_.kind == Tok::LParen) {
            // A parenthesis opens either a condition or an operand ("(SPR:A) = 1" is rare);
            // the runtime's texts use it for conditions.
            advance();
            // Passing false means that "(SPR:A = 1)" fixes no field even without an OR inside; the
            // filter stays correct, and fixed merely lists less.
            std::string inner = orExpr(false);
            if (failed_) return {};
            if (tok_.kind != Tok::RParen) {
                fail(tok_.kind == Tok::End ? text_.size() : tok_.at, "')' expected");
                return {};
            }
            advance();
            return "(" + inner + ")";
        }
        // NULL counts as a test only with a parenthesis after it; otherwise it falls through to
        // operand(), which refuses it as a reserved word.
        if (isKeyword("NULL") && peekIsParen()) {
            advance();  // NULL
            advance();  // (
            Operand f = operand();
            if (failed_) return {};
            if (!f.isField) {
                // tok_ has already moved past the operand, so the position saved by operand() is
                // used.
                fail(lastAt_, "a field expected");
                return {};
            }
            if (tok_.kind != Tok::RParen) {
                fail(tok_.kind == Tok::End ? text_.size() : tok_.at, "')' expected");
                return {};
            }
            advance();
            return f.sql + " IS NULL";
        }
        return comparison(top);
    }

    // Looks at the text after the current token without consuming it; this works because pos_
    // already stands past tok_.
    bool peekIsParen() const
    {
        std::size_t p = pos_;
        while (p < text_.size() && std::isspace(static_cast<unsigned char>(text_[p]))) ++p;
        return p < text_.size() && text_[p] == '(';
    }

    std::string comparison(bool top)
    {
        std::size_t paramsBefore = out_.params.size();
        Operand l = operand();
        if (failed_) return {};
        if (tok_.kind != Tok::Op || tok_.text == "~") {
            fail(tok_.kind == Tok::End ? text_.size() : tok_.at, "comparison operator expected");
            return {};
        }
        // Copied because the next advance() overwrites tok_. The spellings then fold into SQL's
        // own: `~>` (not greater) becomes `<=`, `~<` becomes `>=`.
        std::string op = tok_.text;
        if (op == "~=" || op == "<>") op = "<>";
        else if (op == "=<" || op == "~>") op = "<=";
        else if (op == "=>" || op == "~<") op = ">=";
        advance();
        // Splits the values of the two operands: the left owns [paramsBefore, paramsMid), the
        // right everything from paramsMid on.
        std::size_t paramsMid = out_.params.size();
        Operand r = operand();
        if (failed_) return {};
        // Two values with no column between them: give Firebird their types.
        if (!l.typed && !r.typed) {
            l.sql = castParams(l.sql, paramsBefore, paramsMid);
            r.sql = castParams(r.sql, paramsMid, out_.params.size());
        }
        // Only a plain field against a plain value counts, in either order. "5 = SPR:A" fixes A to
        // the value at paramsBefore; UPPER(SPR:A) = 'X' fixes nothing, as several values of A can
        // satisfy it.
        if (top && op == "=") {
            if (l.isField && r.isValue) fix(l.field, out_.params[paramsMid]);
            else if (r.isField && l.isValue) fix(r.field, out_.params[paramsBefore]);
        }
        return l.sql + " " + op + " " + r.sql;
    }

    void fix(FixedField f, const Value& v)
    {
        f.value = v;
        out_.fixed.push_back(std::move(f));
    }

    // Rewrites each `?` of `sql` (params [from, to)) as a CAST to the value's own type.
    std::string castParams(const std::string& sql, std::size_t from, std::size_t to)
    {
        std::string outSql;
        std::size_t i = from;
        for (char c : sql) {
            if (c == '?' && i < to) {
                const Value& v = out_.params[i++];
                if (v.isInt()) outSql += "CAST(? AS BIGINT)";
                else if (v.isReal()) outSql += "CAST(? AS DOUBLE PRECISION)";
                else {
                    // Sized to the value, with 1 as the least because VARCHAR(0) is not a valid
                    // type: 'abc' gives VARCHAR(3), '' gives VARCHAR(1).
                    std::size_t n = v.toString().size();
                    outSql += "CAST(? AS VARCHAR(" + std::to_string(n == 0 ? 1 : n) + "))";
                }
            } else {
                outSql += c;
            }
        }
        return outSql;
    }

    Operand operand()
    {
        Operand o;
        if (failed_) return o;
        lastAt_ = tok_.at;
        switch (tok_.kind) {
        case Tok::String:
            o.sql = "?";
            o.isValue = true;
            // The text has to be stored before advance() replaces the token.
            out_.params.emplace_back(tok_.text);
            advance();
            return o;
        case Tok::Number: {
            o.sql = "?";
            o.isValue = true;
            out_.params.push_back(numberValue(tok_.text));
            advance();
            return o;
        }
        case Tok::Name:
            if (sameName(tok_.text, "UPPER") && peekIsParen()) {
                // UPPER recurses through operand() and not unary(), so it has to count its own
                // levels against the same limit.
                if (++depth_ > kMaxDepth) {
                    fail(tok_.at, "expression nested too deeply");
                    return o;
                }
                struct Leave {
                    int& d;
                    ~Leave() { --d; }
                } leave{depth_};
                advance();
                advance();
                std::size_t before = out_.params.size();
                Operand in = operand();
                if (failed_) return o;
                if (tok_.kind != Tok::RParen) {
                    fail(tok_.kind == Tok::End ? text_.size() : tok_.at, "')' expected");
                    return o;
                }
                advance();
                // The function's argument needs a type before any column can supply one:
                // UPPER('abc') becomes UPPER(CAST(? AS VARCHAR(3))). The result is typed, so
                // comparison() does not cast it again.
                o.sql = "UPPER(" + (in.typed ? in.sql : castParams(in.sql, before, out_.params.size())) + ")";
                o.typed = true;
                return o;
            }
            if (isReserved(tok_.text)) {
                fail(tok_.at, "a field or value expected");
                return o;
            }
            return name();
        default:
            fail(tok_.kind == Tok::End ? text_.size() : tok_.at, "a field or value expected");
            return o;
        }
    }

    static bool isReserved(std::string_view n)
    {
        return sameName(n, "AND") || sameName(n, "OR") || sameName(n, "NOT") ||
               sameName(n, "NULL") || sameName(n, "UPPER");
    }

    static Value numberValue(const std::string& s)
    {
        if (s.find('.') == std::string::npos) {
            // from_chars accepts a minus but no plus, so a leading plus is stepped over.
            const char* b = s.data() + (s[0] == '+' ? 1 : 0);
            std::int64_t v = 0;
            auto [p, ec] = std::from_chars(b, s.data() + s.size(), v);
            if (ec == std::errc() && p == s.data() + s.size()) return Value(v);
        }
        // Reached with a decimal point, or when the integer does not fit 64 bits:
        // 9223372036854775808 is bound as a real.
        return Value(std::strtod(s.c_str(), nullptr));
    }

    Operand name()
    {
        Operand o;
        std::string n = tok_.text;
        std::size_t at = tok_.at;
        std::size_t colon = n.find(':');
        if (colon != std::string::npos) {
            std::string_view pre = std::string_view(n).substr(0, colon);
            for (std::size_t t = 0; t < tables_.size(); ++t) {
                const TableDef* def = tables_[t].def;
                // The first table with a matching prefix decides: a field it lacks is an error and
                // is not offered to the resolver. A prefix no table has, as in GLO:IDSOTR, goes on
                // to the resolver with its full name.
                if (!sameName(def->prefix, pre)) continue;
                int f = def->fieldIndex(std::string_view(n).substr(colon + 1));
                if (f < 0) {
                    fail(at, "unknown field " + n);
                    return o;
                }
                // Writes the name from the table definition, not the characters of the filter
                // text.
                o.sql = tables_[t].alias + "." + std::string(def->fields[f].name);
                o.typed = true;
                o.isField = true;
                o.field = FixedField{static_cast<int>(t), f, Value{}};
                advance();
                return o;
            }
        }
        std::optional<Value> v;
        // The resolver may be empty, as it is by default; any name that is not a field then fails
        // as unknown.
        if (resolve_) v = resolve_(n);
        if (!v) {
            fail(at, "unknown name " + n);
            return o;
        }
        o.sql = "?";
        o.isValue = true;
        out_.params.push_back(std::move(*v));
        advance();
        return o;
    }

    std::string_view text_;
    const std::vector<ViewTable>& tables_;
    const VariableResolver& resolve_;
    CompiledFilter& out_;
    std::size_t pos_ = 0;
    Token tok_;
    bool failed_ = false;
    std::size_t lastAt_ = 0;
    int depth_ = 0;
    // Shared by parentheses, NOT and UPPER. A comparison takes a level too, so 63 parentheses
    // around a simple one parse and 64 do not.
    static constexpr int kMaxDepth = 64;
};

}  // namespace

CompiledFilter compileFilter(std::string_view text, const std::vector<ViewTable>& tables,
                             const VariableResolver& resolve)
{
    CompiledFilter out;
    Parser(text, tables, resolve, out).run();
    return out;
}

}  // namespace rt
