// The shared globals of the data library: the context the host and the procedures hand each
// other. Numbers are atomics and texts are guarded, since procedures on other threads read
// and write them; the request globals (GLOBALREQUEST, GLOBALRESPONSE, VCRREQUEST) exist once
// per thread. Names as the system writes them; "GLO:USERINI" is glo::USERINI, and so on.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace glo {

// A STRING(n) global common to all threads: holds at most n characters (a longer value is
// cut), read and written whole under a lock. It keeps the value as set, without padding.
class SharedText {
public:
    explicit SharedText(std::size_t capacity) : capacity_(capacity) {}
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    std::string get() const;
    void set(std::string_view value);
    void clear() { set({}); }
    bool empty() const;
    // Sets the value and answers the one it replaced, under one lock (a hand-over's take and
    // give).
    std::string exchange(std::string_view value);
    std::size_t capacity() const { return capacity_; }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::string value_;
};

using Long = std::atomic<std::int32_t>;
using Byte = std::atomic<std::uint8_t>;

// Context of the session and of the current choice.
extern Long IDSOTR;       // current employee (SOTR.ID_SOTR)
extern Long PRIZ;         // pass-parameter: a mode, or an id handed to a procedure on a thread
extern Long IDKTS;        // chosen part / outside item code
extern Long ID_MODUL;     // chosen module
extern Long IDCEX;        // the user's department
extern Long IDREL;        // technology node (RELTP id) that receives a selection
extern Long ID_IS;        // work item shown by the operation card
extern Long CP;           // GLO:CP: non-zero chooses "ЦП" in the date picker
extern Byte N_PRED;       // site number; switches site rules
extern Byte TEXNOLNEWMESSENGER;  // GLO:TEXNOLNEWMESSENGER: message pop-up switch
extern Byte MESSAGESTHREAD;      // GLO:MESSAGESTHREAD: message pop-up switch

// Dates as day numbers (0 = none).
extern Long SDAT;         // start of a period
extern Long PDAT;         // end of a period
extern Long DAT_FAKT;     // forecast completion date of the assembly schedule

// Thread numbers of windows that run beside their caller; 0 when none runs.
extern Long THREAD_DOST;  // access-rights editor
extern Long THREAD_BUFER; // saved-documents list
extern Long TREAD_ANAL;   // express analysis
extern Long TREAD_OBES;   // stock window
extern Long TREADSPRAV;   // operation card
extern Long TREADTERM;    // phrase book started by the card
extern Long TREADTP;      // host window linked to the stock window
extern Long TREAD_K;      // component search started by the card

// Texts, with their sizes in characters.
extern SharedText SN_MD;      // 30: chosen aircraft number
extern SharedText NMGR;       // 200: name of the assembly object
extern SharedText FILPROM;    // 5000: machines marked in the aircraft picker
extern SharedText TR;         // 300: phrase-book hand-over text
extern SharedText PATH_GRAF;  // 1024: graphics folder, ending with a separator
extern SharedText E_TEXT;     // 10000: express-analysis text
extern SharedText GBASIC;     // 1024: path of the export work file
extern SharedText GRAPLIC;    // 200: run-log name / attachment list
extern SharedText STROK;      // 100: search text of the stock window's part list
extern SharedText SKLAD;      // 1000: warehouse selection for the stock figures
extern SharedText GTOP;       // 1024: the application's folder, ending with a separator
extern SharedText GTOOL;      // 100: stock-count switch and source
extern SharedText SNL;        // 20: number of this running program in the start log
extern SharedText USERINI;    // 255: GLO:USERINI, the user's settings file name

// The request protocol, once per thread: 1 insert, 2 change, 3 delete, 4 select;
// answer 1 completed, 2 cancelled; VCRREQUEST the record-toolbar button (2000..2012).
// constinit: read directly, without the check for a thread-local initializer that
// UndefinedBehaviorSanitizer takes for a null pointer.
extern thread_local constinit std::int32_t GLOBALREQUEST;
extern thread_local constinit std::int32_t GLOBALRESPONSE;
extern thread_local constinit std::int32_t VCRREQUEST;

// Every shared global back to 0 / "" (the state the host starts from); the calling
// thread's request globals too. For tests and for a host that starts a new session.
void resetAll();

}  // namespace glo
