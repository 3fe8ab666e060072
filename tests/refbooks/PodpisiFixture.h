// The signing positions as the tests play them: the demo document types, the book opened on
// one of them, the positions' order read from the database, and the access-rights editor's
// window and thread.
#pragma once

#include "refbooks/BookFixture.h"

#include "common/SPRDOST.h"
#include "refbooks/PODPISI_S.h"
#include "runtime/db/Session.h"
#include "runtime/ui/Threads.h"
#include "shared/Globals.h"

#include <string>
#include <vector>

namespace booktest {

inline const char* kPositions = " Перечень должностей для подписи";

// Demo document types and positions.
inline constexpr int kRouteCard = 741;   // four positions, unsigned slots on the first two
inline constexpr int kNotice = 742;      // two positions, signed slots only
inline constexpr int kSketchCard = 743;  // no positions

inline void routeCard() { PODPISI_S(kRouteCard); }
inline void notice() { PODPISI_S(kNotice); }
inline void sketchCard() { PODPISI_S(kSketchCard); }

class Positions : public BookTest {
protected:
    void TearDown() override
    {
        // An editor left open is closed before the database goes.
        if (const int t = glo::THREAD_DOST) {
            dost::close();
            rt::waitThreadEnd(t, 10s);
        }
        BookTest::TearDown();
    }

    rt::headless::Win open() { return ui_->window(kPositions).settle(); }

    // "name:place:property" of a type's positions in signing order.
    std::vector<std::string> order(int type)
    {
        std::vector<std::string> out;
        rt::Session& s = rt::Session::current();
        s.exec("SELECT S_NAME, KLASS_SPR, COALESCE(KOD_SPR, 0) FROM SPRAV WHERE PRIZ_SPR = 16"
               " AND ID_SPAR = ? ORDER BY KLASS_SPR, ID_SPR",
               {type}, [&](const rt::Row& r) {
                   out.push_back(r.cols[0].toString() + ":" + r.cols[1].toString() + ":" +
                                 r.cols[2].toString());
                   return true;
               });
        rt::Session::release();
        return out;
    }

    // Adds positions 1..n named "Pi" to the sketch card (no slots).
    void addPositions(int n)
    {
        for (int i = 1; i <= n; ++i)
            exec("INSERT INTO SPRAV (ID_SPAR, PRIZ_SPR, KLASS_SPR, S_NAME, KOD_SPR) VALUES (?, 16, ?, ?, ?)",
                 {kSketchCard, i, "P" + std::to_string(i), i % 4});
    }

    std::string current(const rt::headless::Win& w) { return w.cell("?List", w.selected("?List"), 1); }

    // The editor's window, found by its title once it names the object.
    rt::headless::Win editor(const std::string& name) { return ui_->window("Доступ к \"" + name + "\"").settle(); }
};

}  // namespace booktest
