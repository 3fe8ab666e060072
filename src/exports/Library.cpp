// The loadable library's own translation unit: everything else comes whole from the
// export registry's archive, so mirta_call and every procedure are in the library.
#include "exports/Exports.h"
