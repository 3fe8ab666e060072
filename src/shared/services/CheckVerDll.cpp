// CHECK_VER_DLL: always compatible (see the header).
#include "shared/services/CheckVerDll.h"

int CHECK_VER_DLL(std::string_view, std::int32_t)
{
    return 1;
}
