// Look-ups of the technology for the windows of production: the operation or process of a
// process-tree node loaded into this thread's OPE: or TEX: record (GET_TEXOPER), the number
// text of a process (NOMERTP) and of an operation (NOPER).
#pragma once

#include <cstdint>
#include <string>

// Loads the operation on `node` into the OPE: record, or, when the node carries none, the
// process on it into the TEX: record; the other record is left as it was. A node with
// neither leaves both cleared of that node (id 0). `key1` and `key2` name the module's
// effectivity: every operation and process here applies to every module.
void GET_TEXOPER(std::int32_t node, std::int32_t key1, std::int32_t key2);

// The number text of process `process` (its TEXPR id), or with 0 of the one last loaded by
// GET_TEXOPER on this thread; empty for an unknown process.
std::string NOMERTP(std::int32_t process);

// The display text of an operation number: the shortest decimal ("5", "12.5").
std::string NOPER(double number);

namespace svc {
// A decimal written with at most `places` decimals and no trailing zeros: 2 -> "2",
// 0.5 -> "0.5", -1.25 -> "-1.25".
std::string shortestDecimal(double value, int places = 5);
}  // namespace svc
