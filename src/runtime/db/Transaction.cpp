// The transaction guard (Transaction.h): a frame of the thread's session, known by its number
// so that a guard never ends a frame it did not begin.
#include "runtime/db/Transaction.h"

#include "runtime/db/Session.h"

#include <string>

namespace rt {

Transaction::Transaction(int timeoutSeconds, std::initializer_list<const Table*> tables)
{
    begin(timeoutSeconds, std::vector<const Table*>(tables));
}

Transaction::Transaction(int timeoutSeconds, const std::vector<const Table*>& tables)
{
    begin(timeoutSeconds, tables);
}

void Transaction::begin(int timeoutSeconds, const std::vector<const Table*>& tables)
{
    std::vector<std::string> names;
    for (const Table* t : tables)
        if (t && !t->def().passThrough) names.emplace_back(t->def().sqlTable());
    Session& s = Session::current();
    if (s.begin(timeoutSeconds, names)) id_ = s.frameId();
}

Transaction::~Transaction()
{
    if (active()) Session::current().rollback();
}

bool Transaction::active() const
{
    return id_ != 0 && Session::current().frameId() == id_;
}

bool Transaction::commit()
{
    if (!active()) return false;
    const bool ok = Session::current().commit();
    id_ = 0;
    return ok;
}

void Transaction::rollback()
{
    if (active()) Session::current().rollback();
    else Session::current().clearError();
    id_ = 0;
}

}  // namespace rt
