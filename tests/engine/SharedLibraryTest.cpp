/*
 * Loads a real library by its file name, finds and calls one of its functions, then tries a
 * function and a library that do not exist. Both failures must leave the missing name in the error
 * text.
 */
#include <gtest/gtest.h>

#include "engine/SharedLibrary.h"

using engine::SharedLibrary;

// What a desktop service needs when it is first used: its library and functions, or a reason.
TEST(SharedLibrary, FindsTheFunctionsOfALibraryAndNamesWhatIsMissing) {
    SharedLibrary curl("libcurl.so.4");
    ASSERT_TRUE(curl.Loaded()) << curl.Error();
    char* (*version)() = nullptr;
    EXPECT_TRUE(curl.Find(version, "curl_version"));
    ASSERT_NE(version, nullptr);
    EXPECT_STRNE(version(), "");
    void (*absent)() = nullptr;
    EXPECT_FALSE(curl.Find(absent, "curl_no_such_function"));
    EXPECT_EQ(absent, nullptr);
    EXPECT_NE(curl.Error().find("curl_no_such_function"), std::string::npos) << curl.Error();

    SharedLibrary missing("liblexorama-no-such-library.so.1");
    EXPECT_FALSE(missing.Loaded());
    EXPECT_NE(missing.Error().find("liblexorama-no-such-library.so.1"), std::string::npos) << missing.Error();
    // A lookup in a library that failed to load has to report false.
    EXPECT_FALSE(missing.Find(version, "curl_version"));
}
