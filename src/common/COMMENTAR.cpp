// COMMENTAR: the comment editor. Called by the host. A new text of kind 4 gets its owner, a
// parentless RELTP node of kind 7, in one transaction with the text: a failed store leaves
// no node, and an empty text makes none.
#include "common/COMMENTAR.h"

#include "runtime/db/Table.h"
#include "runtime/db/Transaction.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Window.h"
#include "shared/book/Request.h"
#include "shared/records/COMMENT.h"
#include "shared/records/RELTP.h"
#include "shared/services/AddReltp.h"
#include "shared/services/Comment.h"
#include "shared/services/Lookups.h"
#include "shared/services/Messages.h"
#include "shared/window/Resizer.h"
#include "shared/window/StandardWarnings.h"
#include "shared/window/WindowPosition.h"

#include <string>

namespace {

constexpr const char* kProcedure = "COMMENTAR";
constexpr const char* kText = "?COM:COMS";
constexpr int kLockSeconds = 1;

// The file layer's text of an error (the driver's message when there is one).
std::string fileError(const rt::Error& e)
{
    return e.driverText.empty() ? wnd::errorText(e) : e.driverText;
}

class CommentEditor {
public:
    CommentEditor(rt::Window& w, int kind, std::int32_t owner, std::int32_t second, int request)
        : w_(w), kind_(kind), owner_(owner), second_(second), request_(request)
    {
    }

    void layout()
    {
        w_.addText(kText, {4, 4, 322, 150}, false);
        // The size of COM:COMS: the control takes no more.
        const int size = db::COMMENTS.fields[db::COMMENTS.fieldIndex("COMS")].size;
        w_.update(kText, [size](rt::Control& c) { c.picture = "@s" + std::to_string(size); });
        w_.addButton("?Save", {4, 160, 104, 16}, "Ссхранить изменения", "OK.ICO");
        w_.addButton("?NoSave", {113, 160, 104, 16}, "Не сохранять изменения", "CANCEL.ICO");
        w_.addButton("?Clear", {222, 160, 104, 16}, "Удалить примечание", "CLEAR.ico");
    }

    // Answers 1 after a successful save, 2 otherwise.
    int run()
    {
        w_.open();
        const std::string text = GET_COMMENT(svc::kCommentRead, kind_, owner_, second_, "");
        w_.setValue(kText, text);
        if (!text.empty() && request_ == 1) {
            request_ = 2;
            w_.setTitle(comments::kChangeTitle);
        }
        wnd::Resizer resizer(w_);
        wnd::restorePosition(w_, kProcedure);
        w_.select(kText);
        int response = 2;
        while (auto e = w_.accept()) {
            if (e.is(rt::EventKind::Accepted, "?Save")) {
                if (save(w_.value(kText))) {
                    response = 1;
                    closeWindow();
                }
            } else if (e.is(rt::EventKind::Accepted, "?Clear")) {
                if (SOOB("Удалить примечание?", "Внимание!", 1, SoobIcon::Question)) {
                    w_.setValue(kText, {});
                    if (save({})) {
                        response = 1;
                        closeWindow();
                    }
                }
            } else if (e.is(rt::EventKind::Accepted, "?NoSave")) {
                closeWindow();
            } else if (e.is(rt::EventKind::CloseWindow)) {
                wnd::savePosition(w_, kProcedure);
            }
        }
        return response;
    }

private:
    void closeWindow()
    {
        wnd::savePosition(w_, kProcedure);
        w_.close();
    }

    // GET_COMMENT's answer read as the window reads it.
    static bool stored(const std::string& answer)
    {
        return !answer.empty() || svc::lastServiceError().ok();
    }

    bool save(const std::string& text)
    {
        if (request_ == 0) request_ = 1;
        if (kind_ == comments::kNodeOwnedKind && request_ == 1) return saveWithNode(text);
        if (stored(GET_COMMENT(request_, kind_, owner_, second_, text))) return true;
        storeFailed(svc::lastServiceError());
        return false;
    }

    // The owner node and the text, committed together or not at all.
    bool saveWithNode(const std::string& text)
    {
        if (text.empty()) return true;  // nothing to own: no node, nothing stored
        rt::Transaction tx(kLockSeconds, {&rt::Table::of(db::RELTP), &rt::Table::of(db::COMMENTS)});
        if (!tx.began()) {
            nodeFailed(rt::Table::error());
            return false;
        }
        const std::int32_t node =
            ADD_RELTP(0, comments::kOwnerNodeKind, svc::NodeParent::None);
        if (node == 0) {
            const rt::Error e = rt::Table::error();
            tx.rollback();
            nodeFailed(e);
            return false;
        }
        if (!stored(GET_COMMENT(request_, kind_, node, second_, text))) {
            const rt::Error e = svc::lastServiceError();
            tx.rollback();
            storeFailed(e);
            return false;
        }
        if (!tx.commit()) {
            storeFailed(rt::Table::error());
            return false;
        }
        owner_ = node;
        return true;
    }

    void nodeFailed(const rt::Error& e)
    {
        rt::message(fileError(e), "Ошибка записи !", rt::Icon::Hand, rt::Ok, rt::Ok);
    }

    // The runtime's stop message; a rollback of this thread's open frame, when there is one.
    void storeFailed(rt::Error e)
    {
        if (rt::Table::inTransaction()) rt::Table::rollback();
        rt::stop(e.text + "; " + fileError(e));
    }

    rt::Window& w_;
    int kind_;
    std::int32_t owner_;
    std::int32_t second_;
    int request_;
};

}  // namespace

void COMMENTAR(std::uint8_t cmTab, std::int32_t cmId, std::int32_t cmMtp)
{
    book::Procedure p{&db::COMMENTS};
    if (!p.ok()) return;
    // The editor knows insert (0 or 1) and change (2) only: another request would delete the
    // text (3, as GET_COMMENT takes it) or store nothing; it is refused, answering 2.
    if (p.rq.request < 0 || p.rq.request > 2) {
        SOOB("Редактор примечаний не выполняет запрос " + std::to_string(p.rq.request) + ".",
             "Внимание !");
        return;
    }
    rt::Window w(comments::kNewTitle, {0, 0, 330, 180}, "");
    CommentEditor editor(w, cmTab, cmId, cmMtp, p.rq.request);
    editor.layout();
    p.rq.response = editor.run();
}
