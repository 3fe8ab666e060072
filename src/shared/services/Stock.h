// NAL_DSE, the common-services library's stock figure of a part, over the database procedure
// of the same name with every argument bound. The stock window's lists, the operation card's
// kit and the provision all ask it.
#pragma once

#include <cstdint>
#include <string_view>

// The stock on hand of `part` over the warehouses named in `warehouses` (empty or "0": all;
// else warehouse ids separated by commas), counting only the lots received for the board
// number `serial` when it is not 0. `passport` is accepted for the callers' form and unused.
// Part 0 answers 0 without asking the database; a failure answers 0 and leaves the error in
// svc::lastServiceError(), as the other look-ups do.
double NAL_DSE(std::int32_t part, std::string_view warehouses, std::int32_t serial = 0,
               std::int32_t passport = 0);
