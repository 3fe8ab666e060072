// GET_COMMENT over the COMMENT table, with bound values (see Comment.h).
#include "shared/services/Comment.h"

#include "runtime/db/Session.h"
#include "runtime/db/Table.h"
#include "shared/records/COMMENT.h"
#include "shared/services/Lookups.h"

#include <vector>

namespace {

// The WHERE clause naming one text, and its bound values.
struct CommentKey {
    std::string where;
    // Kept in the order of the ? marks in the clause; a statement with marks of its own before the
    // clause must put their values first.
    std::vector<rt::Value> params;
};

CommentKey keyOf(int kind, std::int32_t owner, std::int32_t second)
{
    CommentKey k{" WHERE CM_TAB = ? AND CM_ID = ? AND ", {rt::Value(kind), rt::Value(owner)}};
    // CM_MTP = ? would never match a NULL, so a second id of 0 is spelled out to find rows stored
    // either way. It binds nothing: params then holds two values, otherwise three.
    if (second == 0) {
        k.where += "(CM_MTP = 0 OR CM_MTP IS NULL)";
    } else {
        k.where += "CM_MTP = ?";
        k.params.emplace_back(second);
    }
    return k;
}

bool run(std::string_view sql, const std::vector<rt::Value>& params,
         const std::function<bool(const rt::Row&)>& onRow = {})
{
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(sql, params, onRow);
    // Noted after each statement, success included, so when an UPDATE is followed by an INSERT the
    // INSERT's outcome is noted last.
    svc::noteServiceResult(ok ? rt::Error{} : s.error());
    return ok;
}

// The stored text; empty when there is none or the read failed.
std::string readText(const CommentKey& key)
{
    std::string text;
    run("SELECT FIRST 1 COMS FROM COMMENT" + key.where, key.params, [&](const rt::Row& row) {
        if (!row.cols.empty()) text = row.cols[0].toString();
        return false;
    });
    return text;
}

void leaveInRecord(int kind, std::int32_t owner, std::int32_t second, const std::string& text)
{
    rt::Record& rec = rt::Table::of(db::COMMENTS).rec();
    rec.clear();
    rec.set("COM:CM_TAB", kind);
    rec.set("COM:CM_ID", owner);
    // With no second id the column stays as clear() left it.
    if (second != 0) rec.set("COM:CM_MTP", second);
    rec.set("COM:COMS", text);
}

}  // namespace

std::string GET_COMMENT(int request, int kind, std::int32_t owner, std::int32_t second,
                        std::string_view text)
{
    const CommentKey key = keyOf(kind, owner, second);
    switch (request) {
    case svc::kCommentRead: {
        const std::string value = readText(key);
        leaveInRecord(kind, owner, second, value);
        return value;
    }
    case svc::kCommentInsert:
    // Both requests take one path, UPDATE first and INSERT if no row was hit: an insert over an
    // existing text replaces it, and a change of a missing one creates it.
    case svc::kCommentChange: {
        if (text.empty()) {
            run("DELETE FROM COMMENT" + key.where, key.params);
            return {};
        }
        // The new text goes first because SET COMS = ? precedes the WHERE marks; with second 7 the
        // order is text, kind, owner, 7.
        std::vector<rt::Value> params{rt::Value(std::string(text))};
        params.insert(params.end(), key.params.begin(), key.params.end());
        bool ok = run("UPDATE COMMENT SET COMS = ?" + key.where, params);
        // Read before any other statement runs on the session, while the count is still the
        // UPDATE's.
        if (ok && rt::Session::current().affected() == 0)
            ok = run("INSERT INTO COMMENT (CM_TAB, CM_ID, COMS, CM_MTP) VALUES (?, ?, ?, ?)",
                     {rt::Value(kind), rt::Value(owner), rt::Value(std::string(text)),
                      second != 0 ? rt::Value(second) : rt::Value()});
        // A failed write answers an empty string, as a deletion does; only the error noted by run
        // tells them apart.
        return ok ? std::string(text) : std::string{};
    }
    case svc::kCommentDelete:
        run("DELETE FROM COMMENT" + key.where, key.params);
        return {};
    default:
        return {};
    }
}
