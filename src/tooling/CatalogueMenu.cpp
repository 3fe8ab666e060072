// The catalogue's menu entries.
#include "tooling/CatalogueMenu.h"

#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "tooling/OSNASTKA.h"

namespace tool {
namespace {

void call(int priz, int request, int node)
{
    // The host starts with no department: the user's own subdivision chooses the templates.
    if (glo::IDCEX == 0) {
        rt::Session::current().exec("SELECT ID_SLUG FROM SOTR WHERE ID_SOTR = ?",
                                    {rt::Value(glo::IDSOTR.load())}, [](const rt::Row& r) {
                                        glo::IDCEX = static_cast<std::int32_t>(r.cols[0].toInt());
                                        return false;
                                    });
    }
    glo::PRIZ = priz;
    glo::GLOBALREQUEST = request;
    if (node) glo::IDREL = node;
    OSNASTKA();
}

}  // namespace

void menuTooling() { call(8, 0, 0); }
void menuMaterials() { call(11, 0, 0); }
void menuSelectTooling() { call(8, 4, kDemoNode); }
void menuSelectMaterials() { call(11, 4, kDemoNode); }
// The demo node's tool node (RELTP 11) carries the alternatives note.
void menuAlternatives() { call(88, 4, kDemoNode + 1); }

}  // namespace tool
