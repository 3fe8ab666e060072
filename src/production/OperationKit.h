// The component kit of the operation card's work item (QKM): one row per requirement of the
// work item, with what the store holds, what was issued and the deficit. The list exists
// once for the library: the card fills and cuts it on its thread, the component search reads
// it on its own and the statement report prints it; every access takes the list's lock, and
// a reload swaps the rows at once. Beside it the two other module-wide values of the card:
// the search's hand-over text VYBOR_KOMP and the "Дефицит" toggle TOLKO_DEF.
#pragma once

#include "runtime/db/Value.h"
#include "shared/Globals.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace production {

struct KitRow {
    std::string nmash, nomtp;  // not filled by the card
    int oper = 0;              // not filled by the card
    std::string obozn;         // designation, "/" and the variant where the site shows it
    std::string nam;           // name
    std::string ediz;          // unit's short name
    double nalic = 0;          // on hand in the chosen warehouses
    double nalmash = 0;        // kept under the aircraft's serial number
    double koltp = 0;          // required by the process
    double otp = 0;            // issued to this work item
    double kolvo = 0;          // still to issue: koltp - otp, not below 0
    double obes = 0;           // kitted
    std::string mesto;         // the deficit as text, "" when none
    std::int32_t datp = 0;     // date of the requirement
    std::int32_t tip = 0;      // part type
    std::int32_t idKts = 0;
    int prz = 0;               // the part's PAS_KTS
    std::string obozns;        // the id of the part's note as text, "" when none
};

// What a load of the kit reads.
struct KitQuery {
    std::int32_t workItem = 0;
    bool withMaterials = false;  // the card's "С материалами"
    int site = 0;                // N_PRED: 3 leaves out materials and shows variants
    std::string warehouses;      // SKLAD, clipped
    std::int32_t serial = 0;     // the module's aircraft serial number, 0 none
    std::string passport;        // the card's passport text, for the statement's subtitle
};

class Kit {
public:
    static Kit& shared();

    // Reads the rows of the query, sorted by type then designation, and puts them in place
    // of the old ones at once; with TOLKO_DEF on only the deficit rows stay. False when the
    // statement failed (told to the user; the list is then empty).
    bool load(const KitQuery& q);
    void clear();
    // Keeps the rows with a deficit; answers how many stay.
    int cutToDeficit();

    std::vector<KitRow> rows() const;
    std::optional<KitRow> row(int n) const;  // 1-based
    int size() const;
    std::string passport() const;  // of the last load
    bool empty() const { return size() == 0; }

private:
    mutable std::mutex m_;
    std::vector<KitRow> rows_;
    std::string passport_;
};

// The statement that reads the kit of a query, with its bound values.
std::string kitStatement(const KitQuery& q, std::vector<rt::Value>& params);

// Reads the kit rows of a query (no lock held, nothing shared touched). False on a failed
// statement, after telling the user.
bool readKit(const KitQuery& q, std::vector<KitRow>& out);

// The hand-over text of the component search: a designation, or kSearchClosed.
extern glo::SharedText VYBOR_KOMP;
inline constexpr const char* kSearchClosed = "Ком_спр";
// The "Дефицит" toggle of the card's kit tab.
extern std::atomic<std::uint8_t> TOLKO_DEF;

}  // namespace production
