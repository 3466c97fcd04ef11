/*
 * Pins the GUID text's form: FormatGuid writes upper-case, zero-padded fields, ParseGuid takes
 * either case but refuses any other shape, and GuidInVcProject returns the attribute's GUID as
 * written only when exactly 38 characters precede the closing quote.
 */
#include <gtest/gtest.h>

#include "generation/ProjectGuid.h"

namespace tessel {
namespace {

TEST(FormatGuid, WritesUpperCaseHexWithLeadingZeros) {
  EXPECT_EQ(FormatGuid(Uuid{0xA, 0xB, 0xC, {0, 1, 2, 0xFE, 4, 5, 6, 0xFF}}),
            "{0000000A-000B-000C-0001-02FE040506FF}");
}

TEST(ParseGuid, ReadsEitherCaseAndRefusesAnyOtherForm) {
  const Uuid uuid{0x410039E5, 0x3BD1, 0x486D, {0x88, 0xA0, 0x71, 0xC3, 0xD9, 0x20, 0x74, 0x8A}};
  EXPECT_EQ(ParseGuid("{410039E5-3BD1-486D-88A0-71C3D920748A}"), uuid);
  EXPECT_EQ(ParseGuid("{410039e5-3bd1-486d-88a0-71c3d920748a}"), uuid);
  // Refused: no braces, one digit short, a non-hex G, and a plus where a hyphen must be.
  for (const char* text :
       {"410039E5-3BD1-486D-88A0-71C3D920748A", "{410039E5-3BD1-486D-88A0-71C3D920748}",
        "{410039E5-3BD1-486D-88A0-71C3D920748G}", "{410039E5+3BD1-486D-88A0-71C3D920748A}"}) {
    EXPECT_EQ(ParseGuid(text), std::nullopt) << text;
  }
}

TEST(GuidInVcProjectTest, TakesTheProjectGuidAttributeOnlyInItsForm) {
  EXPECT_EQ(GuidInVcProject("<VisualStudioProject\r\n\tProjectGUID=\"{410039E5-3BD1-486D-88A0-"
                            "71c3d920748a}\"\r\n"),
            "{410039E5-3BD1-486D-88A0-71c3d920748a}");
  EXPECT_EQ(GuidInVcProject("ProjectGUID=\"{410039E5-3BD1-486D-88A0-71C3D920748}\""), std::nullopt);
  // One digit too many puts a hex digit where the closing quote must be.
  EXPECT_EQ(GuidInVcProject("ProjectGUID=\"{410039E5-3BD1-486D-88A0-71C3D920748AB}\""),
            std::nullopt);
  // No closing quote after the GUID.
  EXPECT_EQ(GuidInVcProject("ProjectGUID=\"{410039E5-3BD1-486D-88A0-71C3D920748A"), std::nullopt);
  EXPECT_EQ(GuidInVcProject("Name=\"P\""), std::nullopt);
}

}  // namespace
}  // namespace tessel
