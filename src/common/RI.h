// The referential-integrity rules of SPRAV, PARAMOSN, OBOR and KTS (RIDelete_SPRAV is the
// rule "RIDelete:SPRAV", and so on): the update forms delete and change these rows only here.
// Each works on this thread's open table and record buffer, in one transaction of its own that
// is ended before it returns, tells a failure with the standard warnings, and keeps the failed
// statement's error for the next warning.
//
// @code
//   rt::Table& t = rt::Table::of(db::SPRAV);   // open, buffer holding the row as read
//   switch (RIUpdate_SPRAV(1)) {
//   case 0: break;              // written and committed
//   case 1: /* warning 16 */ break;  // nothing written, the user was told why
//   case 2: /* redisplay */ break;   // changed elsewhere: the buffer holds the stored row
//   }
// @endcode
#pragma once

// Delete: before the call the buffer holds the row to delete, as read by the caller.
// 0 the row is deleted and committed; 1 nothing is deleted and the user has been told why.
int RIDelete_SPRAV();
int RIDelete_PARAMOSN();
int RIDelete_OBOR();
int RIDelete_KTS();

// Update: before the call the buffer holds the row as the form changed it, the row having been
// read with a watch. `fromForm` 1 (every update form) chooses warning 38 for a row changed
// by another station. 0 written and committed; 1 failed, nothing written, the user told;
// 2 another station changed the row: nothing written, the user told, and the buffer holds the
// row as stored, read again with a watch so that the next write can succeed.
int RIUpdate_SPRAV(int fromForm);
int RIUpdate_PARAMOSN(int fromForm);
int RIUpdate_OBOR(int fromForm);
int RIUpdate_KTS(int fromForm);

// Snapshot hooks: called by the update forms when they open; they do nothing.
void RISnap_SPRAV();
void RISnap_PARAMOSN();
void RISnap_OBOR();
void RISnap_KTS();
