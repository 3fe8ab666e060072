// PODPISI_S: the signing positions of one document type (SPRAV kind 16 under the type, in
// signing order), with their form, the moves in the order and the access-rights editor.
// PRIZ 19 at entry lists the kind-19 positions instead; GLOBALREQUEST 4 opens it to pick one.
#pragma once

#include <cstdint>

void PODPISI_S(std::int32_t docType);
