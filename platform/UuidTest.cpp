/*
 * Checks that two random UUIDs differ and are not nil, with the version nibble 4 in data3's top
 * four bits and the variant bits 10 in data4[0].
 */
#include <gtest/gtest.h>

#include "platform/Uuid.h"

namespace tessel {
namespace {

TEST(RandomUuidSourceTest, MakesDistinctVersion4Uuids) {
  RandomUuidSource source;
  Uuid first;
  Uuid second;
  ASSERT_EQ(source.Create(first), kUuidOk);
  ASSERT_EQ(source.Create(second), kUuidOk);
  EXPECT_NE(first, second);
  for (const Uuid& uuid : {first, second}) {
    EXPECT_FALSE(uuid.IsNil());
    EXPECT_EQ(uuid.data3 >> 12, 4) << "version";
    EXPECT_EQ(uuid.data4[0] & 0xC0, 0x80) << "variant";
  }
}

}  // namespace
}  // namespace tessel
