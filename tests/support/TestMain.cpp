// main() of the test programs: GoogleTest in a work folder of the program's own. In a
// sanitizer build it also gives the sanitizers their options and the repository's
// suppressions (for the Firebird engine only, which is not instrumented).
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
// The engine's plugins hold thread-local storage of their own: GCC 12's TSan reads a stale
// range of it through __tls_get_addr and dies mapping its shadow.
extern "C" const char* __tsan_default_options()
{
    return "suppressions=" MIRTA_SOURCE_DIR "/.ci/tsan.supp second_deadlock_stack=1"
           " intercept_tls_get_addr=0";
}
#endif
#if defined(__SANITIZE_ADDRESS__)
// The engine unloads plugins that hold thread-local storage: tracking it through
// __tls_get_addr leaves stale ranges that crash LeakSanitizer's scan at exit.
extern "C" const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1 intercept_tls_get_addr=0";
}
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" MIRTA_SOURCE_DIR "/.ci/lsan.supp";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1 halt_on_error=1"; }
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::WorkFolder work;
    return RUN_ALL_TESTS();
}
