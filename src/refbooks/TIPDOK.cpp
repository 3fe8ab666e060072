// TIPDOK, window " Справочник типов документов": the document types on the flat-book shell.
// Its differences: the types of kind 4 without a parent, each with the icon named by its
// kind-20 comment, the notice after an insert, the signing positions (PODPISI_S), the
// access-rights editor started, moved with every new selection and closed with the book, and
// the icon popup that copies an icon file under "RESOURCE/" and names it for the type.
#include "refbooks/TIPDOK.h"

#include "common/SPRDOST.h"
#include "refbooks/PODPISI_S.h"
#include "refbooks/U_TIPDOK.h"
#include "runtime/core/Picture.h"
#include "runtime/core/Utf8.h"
#include "runtime/db/Table.h"
#include "runtime/os/Files.h"
#include "runtime/ui/Dialogs.h"
#include "shared/Globals.h"
#include "shared/book/Browse.h"
#include "shared/book/SideRead.h"
#include "shared/list/IconTable.h"
#include "shared/records/COMMENT.h"
#include "shared/records/PassThrough.h"
#include "shared/records/SPRAV.h"
#include "shared/services/Comment.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kArea = 19;
constexpr int kIconKind = 20;          // COMMENT kind of a type's icon file name
constexpr std::size_t kIconChars = 20;  // the stored name's length
constexpr const char* kList = "?List";
constexpr const char* kSigns = "?Signs";
constexpr const char* kAccess = "?Access";
constexpr const char* kIcon = "?Icon";

// The icon's file name in a chosen or stored path: the part after the last "/" or "\", cut to
// 20 characters; "" when nothing usable is left (no name, "." or ".."), so that no path that
// reaches outside the icon folder is ever built.
std::string iconName(std::string_view path)
{
    const std::size_t cut = path.find_last_of("/\\");
    std::string name = rt::utf8::left(cut == std::string_view::npos ? path : path.substr(cut + 1), kIconChars);
    name = std::string(rt::utf8::trim(name));
    if (name.empty() || name == "." || name == "..") return {};
    return name;
}

// The folder of the icons: the application's folder, then "RESOURCE/".
std::string iconFolder()
{
    std::string top(rt::utf8::clip(glo::GTOP.get()));
    if (!top.empty() && top.back() != '/' && top.back() != '\\') top += '/';
    return top + "RESOURCE/";
}

// What the list's callbacks and the book share.
struct Shared {
    rt::Window* win = nullptr;
    std::int32_t last = 0;                  // the type the editor was last moved to
    lst::IconTable icons{nullptr, kList};   // a row's number is its id
};

// The icon path of a type, read with its id bound; "" when it has none.
std::string iconPath(std::int32_t id)
{
    const rt::Value v = book::sideValue(
        "SELECT FIRST 1 COMS FROM COMMENT WHERE CM_TAB = ? AND CM_ID = ? AND COALESCE(CM_MTP, 0) = 0",
        {rt::Value(kIconKind), rt::Value(id)});
    const std::string name = v.isNull() ? std::string() : iconName(v.toString());
    return name.empty() ? std::string() : iconFolder() + name;
}

class Tipdok : public book::Browse {
public:
    Tipdok(book::BrowseSpec s, std::shared_ptr<Shared> shared)
        : book::Browse(std::move(s)), shared_(std::move(shared))
    {
    }

protected:
    bool event(const rt::Event& e) override
    {
        // A running editor is told to close before this window goes, so that its notice
        // comes before the focus the editor may gain then.
        if (e.kind == rt::EventKind::CloseWindow || e.is(rt::EventKind::Accepted, "?Exit")) {
            dost::close();
            return false;
        }
        if (e.kind != rt::EventKind::Accepted) return false;
        if (e.control == kSigns) signs();
        else if (e.control == kAccess) access();
        else if (e.control == kIcon) iconMenu();
        else return false;
        return true;
    }

private:
    // The current row's id; 0 with an empty list.
    std::int32_t current()
    {
        list().makeCurrent();
        const rt::Record& r = rt::Table::of(db::SPRAV).rec();
        if (list().empty() || r.isNull("SPR:ID_SPR")) return 0;
        return static_cast<std::int32_t>(r.toInt("SPR:ID_SPR"));
    }

    void signs()
    {
        const std::int32_t id = current();
        if (id == 0) return;
        list().closeView();
        glo::GLOBALREQUEST = 0;
        PODPISI_S(id);
        list().reopenView();
        request().request = request().entry;
        refresh();
        retarget();
    }

    void access()
    {
        const std::int32_t id = current();
        if (id == 0) return;
        if (dost::open(kArea, id)) shared_->last = id;
    }

    // A new selection as the list signals it: a running editor follows the current row.
    void retarget()
    {
        const lst::Entry* e = list().currentEntry();
        if (!e || !dost::running()) return;
        const auto id = static_cast<std::int32_t>(e->fields[0].toInt());
        if (dost::follow(kArea, id)) shared_->last = id;
    }

    void iconMenu()
    {
        const std::int32_t id = current();
        if (id == 0) return;
        const int chosen = rt::popup("Подключить иконку|-|Удалить иконку");
        if (chosen == 1) {
            rt::FileDialogSpec d;
            d.kind = rt::FileDialogSpec::Open;
            d.title = "Select icon";
            d.filters = "Icon Files | *.ico";
            const std::optional<std::string> file = rt::fileDialog(d);
            if (!file) return;
            const std::string name = iconName(*file);
            if (name.empty()) {
                SOOB("Имя файла иконки не годится: " + *file);
                return;
            }
            // The copy replaces an icon of that name only when it is whole.
            if (const std::string failed = rt::os::copyOver(*file, iconFolder() + name); !failed.empty()) {
                SOOB(failed);
                return;
            }
            GET_COMMENT(svc::kCommentInsert, kIconKind, id, 0, name);
        } else if (chosen == 2) {
            GET_COMMENT(svc::kCommentDelete, kIconKind, id, 0, "");
        } else {
            return;
        }
        if (const rt::Error& err = svc::lastServiceError(); err.code != 0)
            svc::reportSqlFailure(err, "COMMENT");
        shared_->icons.put(id, {});
        refresh();
    }

    std::shared_ptr<Shared> shared_;
};

// The form, and after an insert it completed the notice about the new type's access.
void formThenNotice()
{
    const int request = glo::GLOBALREQUEST;
    U_TIPDOK();
    if (request == 1 && glo::GLOBALRESPONSE == 1)
        SOOB("Не забудьте установить доступ к новому типу документа. При отсутствии доступа "
             "\"на чтение\" документ будет не виден.",
             "Внимание!", 0, SoobIcon::Information);
}

book::BrowseSpec typesBook(const std::shared_ptr<Shared>& shared)
{
    book::BrowseSpec s;
    s.procedure = "TIPDOK";
    s.title = " Справочник типов документов";
    s.help = "~TIPDOK";
    s.at = {0, 0, 320, 200};
    s.area = kArea;
    s.tables = {&db::COMMENTS, &db::FINT, &db::FSTR, &db::SPRAV};
    s.primary = &db::SPRAV;
    s.selectHidden = false;

    lst::ListSpec& l = s.list;
    l.primary = &db::SPRAV;
    l.order = "SPR:I_PR_SNAME";
    l.filter = "SPR:PRIZ_SPR=4 AND NULL(SPR:ID_SPAR)";
    l.keep = {"SPR:ID_SPR", "SPR:PRIZ_SPR", "SPR:S_NAME", "SPR:L_NAME", "SPR:ID_SPAR",
              "SPR:KLASS_SPR"};
    l.tableName = "SPRAV";
    l.valueOnly = {"SPR:ID_SPR"};
    // Each row read into the page: its icon number is its id, and the icon table holds the
    // type's icon path under that number (one look-up per row read, none for the book).
    l.build = [shared](lst::Entry& e) {
        const auto id = static_cast<std::int32_t>(e.fields[0].toInt());
        shared->icons.put(id, iconPath(id));
        e.row.cells = {rt::fitString(e.fields[2].toString(), 30),
                       rt::fitString(e.fields[3].toString(), 130), std::to_string(id)};
    };
    l.decorate = [shared](const lst::Entry& e, rt::ListRow& row) {
        row.icon = shared->icons.place(e.fields[0].toInt());
    };
    // The order starts with the kind (4 on every row): a typed digit is compared with it.
    l.firstOrderText = lst::keptText(l, "SPR:PRIZ_SPR");
    l.setLocateValue = [](char32_t c) {
        int kind = c >= U'0' && c <= U'9' ? static_cast<int>(c - U'0') : 0;
        rt::Table::of(db::SPRAV).rec().set("SPR:PRIZ_SPR", kind);
    };
    // A new selection moves a running access-rights editor to the type.
    l.onCurrent = [shared](const lst::Entry* e) {
        if (!e) return;
        const auto id = static_cast<std::int32_t>(e->fields[0].toInt());
        if (id == shared->last) return;
        if (dost::running() && dost::follow(kArea, id)) shared->last = id;
    };

    s.layout = [shared](rt::Window& w) {
        shared->win = &w;
        shared->icons.setWindow(&w);
        w.addButton("?Exit", {4, 2, 16, 16}, "", "EXIT.ico");
        w.addButton("?Insert", {22, 2, 16, 16}, "&Добавить", "NEWINSERT.ICO");
        w.addButton("?Change", {40, 2, 16, 16}, "&Изменить", "NEWEDIT.ico");
        w.addButton("?Delete", {58, 2, 16, 16}, "&Удалить", "NEWDELETE.ico");
        w.addButton("?Select", {76, 2, 16, 16}, "Выбор", "OK.ICO");
        w.addButton(kSigns, {94, 2, 16, 16}, "", "BOOKS.ICO");
        w.setTip(kSigns, "Перечень подписей по должности");
        w.addButton(kAccess, {112, 2, 16, 16}, "", "KEY.ico");
        w.setTip(kAccess, "Управление доступом к документам");
        w.addButton(kIcon, {300, 2, 16, 16}, "", "BINOKL2.ICO");
        w.addList(kList, {4, 20, 312, 176},
                  {{"Сокр.обозн.", 80, true, true, true},
                   {"Полное обозначение", 160, true, true},
                   {"ID_SPR", 60, true, false, false, rt::CellAlign::Right}});
        w.setTip(kList, "Browsing Records");
    };
    s.popup = {book::Action::Insert, book::Action::Change, book::Action::Delete,
               book::Action::Select};
    s.closeUse = "?Exit";
    s.form = formThenNotice;
    return s;
}

}  // namespace

void TIPDOK()
{
    auto shared = std::make_shared<Shared>();
    // An editor running when the book closes goes with it, whichever book started it.
    Tipdok(typesBook(shared), shared).run();
    dost::close();
}
