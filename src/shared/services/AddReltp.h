// ADD_RELTP of the common-services library: a new node of the technological process tree.
// Stand-in for the outside library, built on the thread's session so that it writes inside
// the caller's transaction (the caller commits or rolls back the node with its own rows).
#pragma once

#include <cstdint>

namespace svc {
// Where a node goes when ADD_RELTP is given no parent.
enum class NodeParent {
    FromIdrel,  // under the node in the global IDREL, none when that is 0
    None,       // without a parent, whatever IDREL holds (the owner node of a long text)
};
}  // namespace svc

// Adds a RELTP node of `kind` under `parent`; when `parent` is 0, as `whenNone` says (by
// default under the node in the global IDREL; without a parent, ID_ROD null, when that is 0
// too). The id is drawn from S_RELTP. Answers the new node's ID_RTP, or 0 on failure with
// the failure left in the thread's error state of the file layer (rt::Table::error()).
std::int32_t ADD_RELTP(std::int32_t parent, std::int32_t kind,
                       svc::NodeParent whenNone = svc::NodeParent::FromIdrel);
