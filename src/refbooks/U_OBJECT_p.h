// Inside the object form: its state shared by the window code and the save steps.
#pragma once

#include "runtime/db/Record.h"
#include "runtime/db/Table.h"
#include "runtime/ui/Window.h"
#include "shared/book/SideRead.h"

#include <cstdint>
#include <string>
#include <vector>

namespace uobject {

// Control names of the form.
inline constexpr const char* kName = "?KTS:NAME_KTS";
inline constexpr const char* kOboz = "?KTS:OBOZN";
inline constexpr const char* kObozPrompt = "?PromptOBOZN";
inline constexpr const char* kVariant = "?KTS:VARIANT";
inline constexpr const char* kUnit = "?EDIZM";
inline constexpr const char* kType = "?TIP";
inline constexpr const char* kOk = "?OK";
inline constexpr const char* kCancel = "?Cancel";

// Field names of the KTS row that the form uses more than once.
namespace field {
inline constexpr const char* kIdKts = "ID_KTS";
inline constexpr const char* kIdTip = "ID_TIP";
inline constexpr const char* kNameKts = "NAME_KTS";
inline constexpr const char* kObozn = "OBOZN";
inline constexpr const char* kVariant = "VARIANT";
inline constexpr const char* kIdEdi = "ID_EDI";
inline constexpr const char* kPasKts = "PAS_KTS";
}  // namespace field

using ListEntry = book::SpravEntry;

enum class Outcome { Stay, Close };

struct Form {
    rt::Window& win;
    rt::Table& kts;
    int request = 0;
    int response = 2;
    std::vector<rt::Value> opening;  // the buffer as the form opened
    std::vector<ListEntry> types, units;

    rt::Record& rec() { return kts.rec(); }
    bool standardRuleApplies();
    void applyStandardRule();
    void showRecord();       // the buffer into the entries
    void takeEntries();      // the entries' texts into the buffer where they differ
    // The save: the typed values checked, the saver stamped, the row written. Stay keeps the
    // form open with VCRREQUEST 0.
    Outcome save();

private:
    bool typedValuesPass();  // an insert's or a change's checks of what was typed
    bool takeNewId();        // an insert's id from S_KTS
    void stampSaver();
    Outcome writeInsert();
    Outcome writeChange();
    Outcome writeDelete();
};

// The ditto record: the last row saved by any call of the form in this process.
void keepDitto(const rt::Record& rec);
rt::Value dittoValue(const rt::Record& like, const char* name);

}  // namespace uobject
