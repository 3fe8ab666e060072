// The request protocol as every book and form enters and leaves it: the entry copies of
// GLOBALREQUEST and the own response, and the tables a procedure opens on its thread by their
// use counters (check-and-open with one retry), closed again when the procedure ends.
// Procedure puts the two together as a procedure's frame.
#pragma once

#include "runtime/db/TableDef.h"

#include <initializer_list>
#include <optional>
#include <vector>

namespace book {

// Entry: GLOBALREQUEST copied into the local and the entry request, the response 2, both
// globals cleared.
struct Request {
    int request = 0;   // changes while a browse calls its form
    int entry = 0;     // as the procedure was entered
    int response = 2;

    static Request enter();
    // Closing: GLOBALRESPONSE := the response, or 2 when that is 0.
    void leave() const;
};

// Opening the tables: each table whose use counter is 0 is opened; every counter goes up by
// one. The destructor takes the counters down and closes each table whose counter reaches 0.
class OpenTables {
public:
    explicit OpenTables(std::initializer_list<const rt::TableDef*> tables);
    explicit OpenTables(const std::vector<const rt::TableDef*>& tables);
    ~OpenTables();
    OpenTables(const OpenTables&) = delete;
    OpenTables& operator=(const OpenTables&) = delete;

    // False when a table could not be opened (the user was told by the stop message).
    bool ok() const { return ok_; }

private:
    void open(const std::vector<const rt::TableDef*>& tables);
    std::vector<const rt::TableDef*> retained_;
    bool ok_ = true;
};

// A procedure's frame: entry (the request copied, the response 2), the tables opened, and at
// its end the tables closed and the response handed back through GLOBALRESPONSE.
//
//   book::Procedure p{&db::FINT, &db::SPRAV};
//   if (!p.ok()) return;        // the response stays 2
//   ... p.rq.response = 1;
class Procedure {
public:
    explicit Procedure(const std::vector<const rt::TableDef*>& tables);
    Procedure(std::initializer_list<const rt::TableDef*> tables);
    ~Procedure();
    Procedure(const Procedure&) = delete;
    Procedure& operator=(const Procedure&) = delete;

    bool ok() const { return tables_->ok(); }

    Request rq;

private:
    std::optional<OpenTables> tables_;
};

}  // namespace book
