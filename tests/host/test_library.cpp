// A program that loads the library finds mirta_call and calls the exports by name.
#include <dlfcn.h>

#include <gtest/gtest.h>

TEST(Library, LoadsAndCallsAnExportByName)
{
    void* lib = dlopen(MIRTA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Call = int (*)(const char*);
    auto call = reinterpret_cast<Call>(dlsym(lib, "mirta_call"));
    ASSERT_NE(call, nullptr) << dlerror();
    EXPECT_EQ(call("MIRTA:INIT"), 0);
    EXPECT_EQ(call("MIRTA:KILL"), 0);
    EXPECT_EQ(call("NO_SUCH_EXPORT"), -1);
    dlclose(lib);
}
