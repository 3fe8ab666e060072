// RESURSES: the exported reference book of resources (SPRAV rows of kind 5 with their unit of
// measure). Called by the host without arguments; GLOBALREQUEST 4 opens it to pick a resource,
// which is then left in the thread's SPRAV buffer with GLOBALRESPONSE 1.
#pragma once

void RESURSES();
