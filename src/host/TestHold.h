// A seam for the crash tests, and only for them: with MIRTA_TEST_HOLD set to "book" or
// "schedule", once the frame is up a procedure thread writes as that part writes (through the
// file layer: a first change committed, then more changes inside one open transaction),
// writes "ready" to the file descriptor named by MIRTA_TEST_READY_FD and waits there until
// the process is killed. The rows it writes are the constants below.
#pragma once

#include <cstdint>

namespace host::testhold {

// Starts the holding thread when MIRTA_TEST_HOLD asks for it; false otherwise (an unknown
// kind is logged).
bool startFromEnvironment();

// "book": resources (SPRAV kind 5). The committed row, then inside the transaction its name
// changed and a second row added.
inline constexpr std::int32_t kBookCommitted = 90001;
inline constexpr std::int32_t kBookUncommitted = 90002;
inline constexpr const char* kBookName = "Сохранено";
inline constexpr const char* kBookChangedName = "Не сохранено";

// "schedule": modules (MODUL kind 2) and a critical point (RELGR). The committed module,
// then inside the transaction its planned end moved, a second module and the link added.
inline constexpr std::int32_t kModuleCommitted = 90001;
inline constexpr std::int32_t kModuleUncommitted = 90002;
inline constexpr const char* kModuleEnd = "2027-03-01";
inline constexpr const char* kModuleMovedEnd = "2027-04-01";

}  // namespace host::testhold
