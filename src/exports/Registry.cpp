// The table of exports. A subsystem's procedure joins the host's menu and mirta_call with
// one line in its block below, naming its arguments in calling order (their types and the
// result come from the function; a DATE is named so); a block is compiled when its
// subsystem's library exists.
#include "exports/Exports.h"

#include "exports/Demo.h"

#ifdef MIRTA_HAVE_COMMON
#include "common/BUFER.h"
#include "common/BuferMenu.h"
#include "common/COMMENTAR.h"
#include "common/GET_SPR_LIST.h"
#include "common/REOPEN.h"
#include "common/SEL_SOTR.h"
#include "common/SEL_SPRAV.h"
#include "common/SEL_UCH.h"
#include "common/TCE.h"
#include "common/TERMINS_NEW.h"
#include "common/KALENDAR.h"
#include "common/OPEN_ESKIZ.h"
#include "common/PDFILE.h"
#include "common/PRINT_FILES.h"
#include "shared/Globals.h"
#include "common/VM.h"
#include "exports/PickerMenus.h"
#endif
#ifdef MIRTA_HAVE_REFBOOKS
#include "refbooks/CatalogueStandIns.h"
#include "refbooks/OBJECT.h"
#include "refbooks/PARAMOSN.h"
#include "refbooks/PARAMNORM.h"
#include "refbooks/PODPISI_S.h"
#include "refbooks/KLASS_TP.h"
#include "refbooks/PRICHINA.h"
#include "refbooks/TIPKTS.h"
#include "refbooks/TIPDOK.h"
#include "refbooks/RESURSES.h"
#include "refbooks/SPR_TEXN.h"
#include "refbooks/TARIF_NEW.h"
#include "shared/book/SideRead.h"
#endif
#ifdef MIRTA_HAVE_TOOLING
#include "tooling/CatalogueMenu.h"
#include "tooling/OSNASTKA.h"
#endif
#ifdef MIRTA_HAVE_PRODUCTION
#include "production/RAS_FACT.h"
#include "production/RasFactMenu.h"
#include "production/OBESPEC.h"
#include "production/SPR_OPERA.h"
#include "production/SprOperaMenu.h"
#endif

namespace exports {

namespace {

#ifdef MIRTA_HAVE_REFBOOKS
// The demo's first document type, proposed for the signing positions.
std::string firstDocumentType()
{
    const rt::Value first =
        book::sideValue("SELECT MIN(ID_SPR) FROM SPRAV WHERE PRIZ_SPR = ?", {rt::Value(4)});
    return first.isNull() ? std::string() : std::to_string(first.toInt());
}
#endif

#ifdef MIRTA_HAVE_COMMON
// The demo note on part 1 (kind 17), asked for as an insert.
std::string demoNoteKind() { return "17"; }
std::string demoNoteOwner() { return "1"; }
std::string zero() { return "0"; }
std::string insertRequest() { return "1"; }
// The date picker called with 0 (today); the demo part's files (owner kind 1, owner 1) with
// the menu; the demo sketch's picture opened as a jpg.
std::string zeroValue() { return "0"; }
std::string oneValue() { return "1"; }
std::string hundred() { return "100"; }
std::string demoPicture() { return glo::PATH_GRAF.get() + "demo.jpg"; }
std::string jpg() { return "jpg"; }
// Stands in for the work instruction's sketch printout: the demo sketch, node 9001.
void printDemoSketch() { PRINT_FILES(9001); }
#endif

std::vector<Export> build()
{
    std::vector<Export> all = {
        exported<init>("MIRTA:INIT"),
        exported<kill>("MIRTA:KILL"),
        // ---- Common dialogs and services ----
#ifdef MIRTA_HAVE_COMMON
        // From the menu the phrase book has no caller; the comment editor asks its keys and
        // request with the demo note proposed; a second BUFER asks the open list for its id.
        exported<TERMINS_NEW>("TERMINS_NEW", "caller").withMenu([] { TERMINS_NEW(""); }),
        exported<COMMENTAR>("COMMENTAR", Name("CM_TAB").proposing(demoNoteKind),
                            Name("CM_ID").proposing(demoNoteOwner), Name("CM_MTP").proposing(zero))
            .withRequest(insertRequest),
        exported<BUFER>("BUFER").withMenu(BUFER_MENU),
        exported<REOPEN>("REOPEN"),
        exported<KALENDAR>("KALENDAR", arg("date", Type::Date).proposing(zeroValue))
            .returning(Type::Date),
        exported<PDFILE>("PDFILE", Name("kind").proposing(oneValue), Name("owner").proposing(oneValue),
                         Name("x").proposing(hundred), Name("y").proposing(hundred),
                         Name("menu").proposing(oneValue), Name("fileKind").proposing(zeroValue)),
        exported<OPEN_ESKIZ>("OPEN_ESKIZ", Name("file").proposing(demoPicture),
                             Name("ext").proposing(jpg)),
        exported<OPEN_GRAF>("OPEN_GRAF"),
        exported<U_FILEESK>("U_FILEESK"),
        exported<printDemoSketch>("PRINT_FILES:DEMO"),
        // The pickers: from the menu each runs under request 4 and shows what it handed back.
        exported<SEL_SOTR>("SEL_SOTR", "id", "place", "digit", "title").withMenu(SEL_SOTR_MENU),
        exported<SEL_UCH>("SEL_UCH", "klass", "cex").withMenu(SEL_UCH_MENU),
        exported<VM>("VM", "idkts").withMenu(VM_MENU),
        exported<TCE>("TCE", "search").withMenu(TCE_MENU),
        exported<GET_SPR_LIST>("GET_SPR_LIST", "condition", "order", "text")
            .withMenu(GET_SPR_LIST_MENU),
        exported<SEL_SPRAV>("SEL_SPRAV", "kind", "value").withMenu(SEL_SPRAV_MENU),
#endif
        // ---- Reference books ----
#ifdef MIRTA_HAVE_REFBOOKS
        exported<RESURSES>("RESURSES"),
        exported<TARIF_NEW>("TARIF_NEW"),
        exported<OBJECT>("OBJECT"),
        exported<SPR_TEXN>("SPR_TEXN", "id", "kind"),
        // The menu proposes the first document type.
        exported<PODPISI_S>("PODPISI_S", Name("docType").proposing(firstDocumentType)),
        exported<PARAMOSN>("PARAMOSN"),
        exported<PARAMNORM>("PARAMNORM"),
        // Stand-ins for the catalogue's parameters tab and class tree, until they land.
        exported<standin::valueForm>("U_PAROB", "request", "position", "parameter"),
        exported<standin::classForm>("U_TIPOSN", "request", "kind", "parentOrClass"),
        exported<PRICHINA>("PRICHINA"),
        exported<KLASS_TP>("KLASS_TP"),
        exported<TIPKTS>("TIPKTS"),
        exported<TIPDOK>("TIPDOK"),
#endif
        // ---- Production support and reports ----
#ifdef MIRTA_HAVE_PRODUCTION
        // The menu asks for the aircraft by its number in a window of its own.
        exported<RAS_FACT>("RAS_FACT", "object", arg("origin", Type::Date),
                           arg("planDate", Type::Date), "show")
            .withMenu(production::RAS_FACT_MENU),
        // The stock window: the menu asks for the search text and the on-top flag, or tells
        // the open window the new text.
        exported<OBESPEC>("OBESPEC", "search", "onTop").withMenu(production::OBESPEC_MENU),
        // The menu asks for the work item and starts the card on a thread of its own, or
        // points the open card at it.
        exported<SPR_OPERA>("SPR_OPERA").withMenu(production::SPR_OPERA_MENU),
#endif
        // ---- Tooling and materials catalogue ----
#ifdef MIRTA_HAVE_TOOLING
        exported<OSNASTKA>("OSNASTKA"),
        exported<tool::menuTooling>("OSNASTKA:TOOLING"),
        exported<tool::menuMaterials>("OSNASTKA:MATERIALS"),
        exported<tool::menuSelectTooling>("OSNASTKA:SELECT_TOOLING"),
        exported<tool::menuSelectMaterials>("OSNASTKA:SELECT_MATERIALS"),
        exported<tool::menuAlternatives>("OSNASTKA:ALTERNATIVES"),
#endif
        // ---- Messages and mail ----
#ifdef MIRTA_HAVE_MESSAGING
#endif
    };
    // The sample window stands in only while no real procedure is registered.
    if (all.size() == 2) all.push_back(exported<DEMO>("DEMO"));
    return all;
}

}  // namespace

const std::vector<Export>& registry()
{
    static const std::vector<Export> all = build();
    return all;
}

}  // namespace exports
