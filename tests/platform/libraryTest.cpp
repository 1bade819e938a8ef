/*
 * Loads a library built for the tests and calls into it, and checks that an unknown function gives
 * null while a missing or malformed library throws ELoadError.
 */
#include "platform/library/library.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "support/sandbox.h"

namespace pq::library {
namespace {

TEST(Library, LoadsFromItsFolderAndNowhereElse) {
  const Library library(test::BuildFolder() / "tests/platform", "Doubler.Dll"_t);
  EXPECT_EQ(library.Find<int(int)>("Twice")(21), 42);
  EXPECT_EQ(library.Find<int(int)>("Thrice"), nullptr);

  EXPECT_THROW(Library({}, "Z.dll"_t), ELoadError);
  files::ReplaceAtomically(test::Sandbox() / "libbroken.so", "no library");
  EXPECT_THROW(Library(test::Sandbox(), "Broken.dll"_t), ELoadError);
}

}  // namespace
}  // namespace pq::library
