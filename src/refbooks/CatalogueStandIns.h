// Stand-ins for the tooling catalogue's parameters tab and class tree, for the host's menu
// until the catalogue lands: each prepares the buffer as the catalogue does, calls the form
// and answers its GLOBALRESPONSE.
#pragma once

#include <cstdint>

namespace standin {
// request 1 insert (a new value of `position`), 2 change or 3 delete (the stored value of
// `parameter` at `position`).
std::int32_t valueForm(std::int32_t request, std::int32_t position, std::int32_t parameter);
// request 1 insert (a class of `kind` under the class `id`, 0 for a top class), 2 change or
// 3 delete (the stored class `id`; `kind` is then not used).
std::int32_t classForm(std::int32_t request, std::int32_t kind, std::int32_t id);
}  // namespace standin
