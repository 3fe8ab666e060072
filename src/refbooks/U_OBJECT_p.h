// Inside the object form: the shell's form with the differences of the objects book, shared
// by the window code (U_OBJECT.cpp) and the save checks (U_OBJECT_Save.cpp).
#pragma once

#include "shared/book/Form.h"
#include "shared/book/SideRead.h"

#include <vector>

namespace uobject {

// Control names of the form.
inline constexpr const char* kName = "?KTS:NAME_KTS";
inline constexpr const char* kOboz = "?KTS:OBOZN";
inline constexpr const char* kObozPrompt = "?PromptOBOZN";
inline constexpr const char* kVariant = "?KTS:VARIANT";
inline constexpr const char* kUnit = "?EDIZM";
inline constexpr const char* kType = "?TIP";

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

class UObject : public book::Form {
public:
    using book::Form::Form;

protected:
    // The item-master and delete rules, the standard-items rule, the type and unit lists.
    void opened() override;
    bool event(const rt::Event& e) override;
    // The standard-items rule first (a second OK saves), then the typed values checked and,
    // on an insert, the new id taken (U_OBJECT_Save.cpp).
    bool checks() override;
    void stamp(rt::Record& rec) override;

private:
    bool standardRuleApplies();
    void applyStandardRule();
    bool fillTypes();
    bool fillUnits();
    bool takeNewId();

    std::vector<ListEntry> types_, units_;
};

book::FormSpec objectForm();

}  // namespace uobject
