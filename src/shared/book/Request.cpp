// Entry and closing of the request protocol, and the use-counted opening of tables.
#include "shared/book/Request.h"

#include "runtime/db/Table.h"
#include "shared/Globals.h"
#include "shared/window/CheckOpen.h"

namespace book {

Request Request::enter()
{
    Request r;
    r.request = glo::GLOBALREQUEST;
    r.entry = r.request;
    r.response = 2;
    // Cleared only after the copy, so that a procedure entered later does not take this request
    // for its own.
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
    return r;
}

void Request::leave() const { glo::GLOBALRESPONSE = response == 0 ? 2 : response; }

OpenTables::OpenTables(std::initializer_list<const rt::TableDef*> tables)
{
    open(std::vector<const rt::TableDef*>(tables));
}

OpenTables::OpenTables(const std::vector<const rt::TableDef*>& tables) { open(tables); }

void OpenTables::open(const std::vector<const rt::TableDef*>& tables)
{
    for (const rt::TableDef* def : tables) {
        rt::Table& t = rt::Table::of(*def);
        // The first table that does not open ends the loop uncounted; those before it stay in
        // retained_, and the destructor takes back just these.
        if (t.uses() == 0 && !wnd::checkAndOpen(t)) {
            ok_ = false;
            return;
        }
        t.retain();
        retained_.push_back(def);
    }
}

OpenTables::~OpenTables()
{
    for (auto it = retained_.rbegin(); it != retained_.rend(); ++it) {
        rt::Table& t = rt::Table::of(**it);
        // A table that an outer procedure still counts stays open here.
        if (t.release() == 0) t.close();
    }
}

Procedure::Procedure(const std::vector<const rt::TableDef*>& tables) : rq(Request::enter())
{
    tables_.emplace(tables);
}

Procedure::Procedure(std::initializer_list<const rt::TableDef*> tables)
    : Procedure(std::vector<const rt::TableDef*>(tables))
{
}

Procedure::~Procedure()
{
    // The tables are closed by hand because members are destroyed after this body, which would be
    // after the response is handed back.
    tables_.reset();
    rq.leave();
}

}  // namespace book
