// The host menu's entries of the pickers of subsystem 1: each asks its arguments (the
// reference-list picker offers fixed conditions of ours, never a typed one), calls the picker
// with GLOBALREQUEST 4 and shows what it handed back: the result, GLOBALRESPONSE, and the
// buffer or the globals it fills.
#pragma once

namespace exports {

void GET_SPR_LIST_MENU();
void SEL_SPRAV_MENU();
void SEL_SOTR_MENU();
void SEL_UCH_MENU();
void VM_MENU();
void TCE_MENU();

}  // namespace exports
