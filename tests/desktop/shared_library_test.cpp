// Libraries loaded when first needed: a missing library or function is told by name, never a crash.

#include <gtest/gtest.h>

#include <cstring>

#include "desktop/shared_library.h"

namespace gacha::desktop {
namespace {

// Drives SharedLibrary through a library that does not exist and then through the C library, using
// one function pointer for both. A failed bind nulls its pointer and the reason can be read from
// problem().
TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamedAndNothingIsBound) {
  SharedLibrary absent("libmilnea-nothing.so.9", "a test's library");
  EXPECT_FALSE(absent.loaded());
  EXPECT_NE(absent.problem().find("libmilnea-nothing.so.9 (a test's library) is not installed"), std::string::npos)
      << absent.problem();
  // Starts out pointing at a real function, so the null afterwards proves that bind cleared it.
  decltype(&std::strlen) length = &std::strlen;
  absent.bind(length, "strlen");
  EXPECT_EQ(length, nullptr);

  SharedLibrary libc("libc.so.6", "the C library");
  libc.bind(length, "strlen");
  ASSERT_TRUE(libc.loaded()) << libc.problem();
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length("ミルネア"), std::strlen("ミルネア"));
  void (*missing)() = nullptr;
  libc.bind(missing, "milnea_no_such_function");
  EXPECT_EQ(missing, nullptr);
  // This holds even though strlen was bound successfully before.
  EXPECT_FALSE(libc.loaded()) << "one missing function makes the library unusable";
  EXPECT_NE(libc.problem().find("lacks milnea_no_such_function"), std::string::npos) << libc.problem();
}

}  // namespace
}  // namespace gacha::desktop
