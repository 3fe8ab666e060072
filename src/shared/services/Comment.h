// GET_COMMENT: the long texts of COMMENT, each named by its kind CM_TAB, owner CM_ID and
// second owner CM_MTP. A second owner of 0 stands for "none": it finds rows stored with 0 or
// with a null CM_MTP, and a text stored under it gets a null CM_MTP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace svc {
enum CommentRequest : int { kCommentRead = 0, kCommentInsert = 1, kCommentChange = 2,
                            kCommentDelete = 3 };
}  // namespace svc

// request 0: answers the stored text (empty when there is none) and leaves it, with the three
//   keys, in this thread's COMMENTS record (COM:COMS).
// request 1 or 2: stores `text` for the three keys, changing the stored row or adding one
//   when there is none (either request: a change of a text not yet stored must not be lost);
//   an empty text removes the row. Answers the text stored.
// request 3: removes the text; answers empty.
// On a database failure: answers empty, and the failure stays pending in
// rt::Session::current().error() and svc::lastServiceError() for the caller to test.
std::string GET_COMMENT(int request, int kind, std::int32_t owner, std::int32_t second,
                        std::string_view text);
