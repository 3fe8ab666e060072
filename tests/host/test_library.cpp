// A program that loads the library finds mirta_call and calls the exports by name, with
// their arguments as text.
#include <cstddef>
#include <dlfcn.h>

#include <gtest/gtest.h>

TEST(Library, LoadsAndCallsAnExportByName)
{
    void* lib = dlopen(MIRTA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Call = int (*)(const char*, int, const char* const*, char*, std::size_t);
    auto call = reinterpret_cast<Call>(dlsym(lib, "mirta_call"));
    ASSERT_NE(call, nullptr) << dlerror();
    char out[64];
    EXPECT_EQ(call("MIRTA:INIT", 0, nullptr, out, sizeof out), 0);
    EXPECT_EQ(call("MIRTA:KILL", 0, nullptr, out, sizeof out), 0);
    EXPECT_EQ(call("NO_SUCH_EXPORT", 0, nullptr, out, sizeof out), -1);
    const char* one[] = {"1"};
    EXPECT_EQ(call("MIRTA:INIT", 1, one, out, sizeof out), -2);
    EXPECT_STREQ(out, "MIRTA:INIT takes 0 arguments, not 1");
    dlclose(lib);
}
