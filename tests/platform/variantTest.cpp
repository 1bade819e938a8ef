/*
 * Sends variants through the plain structure that a host sees and back, and checks that malformed
 * structures and names GBK cannot express raise exceptions.
 */
#include "platform/variant/variant.h"

#include <gtest/gtest.h>

#include "platform/core/exception.h"
#include "platform/variant/interfaces.h"

namespace pq {
namespace {

TEST(Variant, CrossesToAHostAndBack) {
  const LentVariant lent(Variant::Array{{"品名"_t, -7, 2.5, true, Variant::Blob{"ab"}}, 1});
  const Variant copy = Variant::CopyOf(lent.View());
  TextList texts;
  for (const Variant& item : copy.As<Variant::Array>()->items) texts.push_back(item.ToText());
  EXPECT_EQ(Join(texts, " "_t), "品名 -7 2.5 True ab"_t);
  EXPECT_EQ(copy.As<Variant::Array>()->lowBound, 1);
}

TEST(Variant, MalformedOnesAreRefused) {
  pqVariant loop{.type = pqvReference};
  // The reference points to itself, so following it would never end.
  loop.value.items = &loop;
  EXPECT_THROW(Variant::CopyOf(loop), EConvertError);
  // Four bytes are announced, but the pointer to them is null.
  EXPECT_THROW(Variant::CopyOf({.type = pqvBytes, .count = 4}), EConvertError);
  EXPECT_THROW(Variant::CopyOf({.type = 99}), EConvertError);
}

TEST(HostNames, AreTakenOnlyWhereGbkExpressesThemExactly) {
  for (const char16_t* exact : {u"", u"a.xls", u"月报.xls", u"錦|.xls"}) {
    EXPECT_EQ(FromHostName(exact).ToUtf16(), exact);
  }
  EXPECT_EQ(FromHostName(nullptr), Text());
  // An emoji, an ï and half a surrogate pair: replacing them with a mark would give the name of a
  // different file.
  for (const char16_t* inexact : {u"月报\U0001F600.xls", u"na\u00efve.xls", u"a\xD800.xls"}) {
    EXPECT_THROW(FromHostName(inexact), Exception);
  }
}

}  // namespace
}  // namespace pq
