// The host's menu entries of the catalogue: OSNASTKA with PRIZ and the request set as its
// callers set them; the selections write into the demo technology node (RELTP 10).
#pragma once

namespace tool {
inline constexpr int kDemoNode = 10;
void menuTooling();              // PRIZ 8
void menuMaterials();            // PRIZ 11
void menuSelectTooling();        // PRIZ 8, GLOBALREQUEST 4, IDREL the demo node
void menuSelectMaterials();      // PRIZ 11, GLOBALREQUEST 4, IDREL the demo node
void menuAlternatives();         // PRIZ 88, GLOBALREQUEST 4, IDREL the demo node's tool
}  // namespace tool
