// U_OBJECT, the update form of one design-technological object (a KTS row), called by the
// objects book OBJECT to add, change or delete the row in this thread's KTS buffer.
#pragma once

// GLOBALREQUEST in (1 insert, 2 change, 3 delete); GLOBALRESPONSE out (1 written, or on a
// change nothing needed writing; 2 otherwise); VCRREQUEST out: the record-toolbar button
// that closed the form, or 0. The KTS buffer holds the row as saved.
void U_OBJECT();

// The id of the standard-items type, for the rule of site 3.
inline constexpr int kStandardItemsType = 96;
