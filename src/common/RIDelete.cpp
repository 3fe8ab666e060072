// The delete rule of SPRAV, PARAMOSN, OBOR and KTS: deletes the buffer's row in a transaction
// of its own over the table and its children, after walking the children that refer to the
// row. What referring rows mean for the delete is left to the database's own constraints.
#include "common/RIFrame_p.h"
#include "common/RIRule_p.h"

#include "runtime/db/Table.h"
#include "shared/window/CheckOpen.h"
#include "shared/window/StandardWarnings.h"

#include <string>
#include <vector>

namespace ri {

namespace {

// The children opened for the rule, given back on every way out.
class ChildUse {
public:
    explicit ChildUse(const std::vector<Child>& children)
    {
        for (const Child& c : children) {
            rt::Table& t = rt::Table::of(c.def);
            if (t.uses() == 0) wnd::checkAndOpen(t);
            t.retain();
            tables_.push_back(&t);
        }
    }
    ~ChildUse()
    {
        for (rt::Table* t : tables_)
            if (t->release() == 0) t->close();
    }
    ChildUse(const ChildUse&) = delete;
    ChildUse& operator=(const ChildUse&) = delete;

    const std::vector<rt::Table*>& tables() const { return tables_; }

private:
    std::vector<rt::Table*> tables_;
};

// Reads the child's rows that refer to `parentId`, from the first one until the key changes.
// False on a read error other than the end of the rows.
bool walkChild(rt::Table& child, const Child& c, const rt::Value& parentId)
{
    const rt::KeyDef* key = child.def().key(c.foreignKey);
    if (!key || key->fields.empty()) return false;
    const std::string field(key->fields.front());
    child.rec().clear();
    child.rec().set(field, parentId);
    if (!child.set(*key)) return false;
    while (child.next()) {
        if (!child.rec().same(child.rec().index(field), parentId)) return true;
    }
    return rt::Table::error().code == rt::kNotAvailable;
}

}  // namespace

int deleteRow(const RuleTable& rule)
{
    rt::Table& table = rt::Table::of(rule.def);
    const rt::KeyDef* pk = rule.def.key(rule.primaryKey);
    const std::string position = table.position(pk);
    const rt::Value parentId = pk && !pk->fields.empty() ? table.rec().value(pk->fields.front())
                                                         : rt::Value{};

    ChildUse children(rule.children);
    std::vector<const rt::Table*> covered{&table};
    for (const rt::Table* t : children.tables()) covered.push_back(t);

    Frame frame(covered);
    if (!frame.began()) {
        wnd::standardWarning(34, {"Delete", rule.name});
        return 1;
    }
    if (!table.reget(position)) {
        frame.fail();
        wnd::standardWarning(17, {rule.name});
        return 1;
    }
    for (std::size_t i = 0; i < rule.children.size(); ++i) {
        if (!walkChild(*children.tables()[i], rule.children[i], parentId)) {
            frame.fail();
            wnd::standardWarning(35, {rule.children[i].name});
            return 1;
        }
    }
    if (!table.remove() || !frame.commit()) {
        frame.fail();
        wnd::standardWarning(17, {rule.name});
        return 1;
    }
    return 0;
}

}  // namespace ri
