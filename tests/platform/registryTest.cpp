/*
 * Writes, reads and deletes registry keys and checks that a key's path ignores letter case and an
 * outer backslash, and that each value comes back with its type.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/text/numbers.h"

namespace pq::registry {
namespace {

TEST(Registry, KeepsEachValueAndItsType) {
  const Key key(Hive::kCurrentUser, "\\Software\\錦\\A=[b]"_t);
  const Key sameKey(Hive::kCurrentUser, "SOFTWARE\\錦\\a=[B]\\"_t);
  for (const Value& value : {Value(-81), Value("81"_t), Value(Text()),
                             Value(" \"a\"=%41\r\n[x]錦"_t), Value(Text::FromGbk("\xAA\xA1"))}) {
    key.Write("[名="_t, value);
    // The empty name is a value of its own beside the named one.
    key.Write({}, value);
    EXPECT_EQ(sameKey.Read("[名="_t), value);
    EXPECT_EQ(sameKey.Read({}), value);
  }
  EXPECT_FALSE(Key(Hive::kLocalMachine, "Software"_t).Exists());
}

TEST(Registry, DeletesATreeAndNotItsNamesakes) {
  const Key classes(Hive::kLocalMachine, "Classes"_t);
  classes.Subkey("A\\B"_t).Write("x"_t, 1);
  // AB only begins like A: deleting a must take A\B along and leave this sibling.
  classes.Subkey("AB"_t).Create();
  EXPECT_TRUE(classes.Subkey("A"_t).Exists());
  classes.Subkey("a"_t).Delete();
  EXPECT_FALSE(classes.Subkey("A\\B"_t).Exists());
  EXPECT_TRUE(classes.Subkey("AB"_t).Exists());
}

TEST(Registry, WritersAtTheSameTimeLoseNothing) {
  const Key key(Hive::kCurrentUser, "Shared"_t);
  std::vector<std::jthread> writers;
  for (int i = 0; i < 8; ++i) writers.emplace_back([&key, i] { key.Write(IntText(i), i); });
  // Destroying a jthread joins it, so all eight writes have ended before the first read.
  writers.clear();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(key.Read(IntText(i)), Value(i));
}

}  // namespace
}  // namespace pq::registry
