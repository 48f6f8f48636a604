#include <gtest/gtest.h>
#include <xmp.h>

#include <string>

#include "demo/sound_module_walk.h"
#include "tests/sound/xm_fixture.h"

namespace {

ModuleWalk Walk(const std::string& bytes) {
  return WalkModule(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(ModuleWalk, CompleteModuleIsWellFormedAndItsSyncIsFound) {
  XmFixture f = BuildXmFixture();
  ModuleWalk walk = Walk(f.bytes);
  ASSERT_TRUE(walk.wellFormed);
  ASSERT_EQ(walk.syncs.size(), 1u);
  EXPECT_EQ(walk.syncs[0].pattern, 0);
  EXPECT_EQ(walk.syncs[0].row, kFixtureSyncRow);
  EXPECT_EQ(walk.syncs[0].argument, kFixtureSyncArgument);
}

TEST(ModuleWalk, TrailingBytesAfterTheLastInstrumentAreAllowed) {
  EXPECT_TRUE(Walk(BuildXmFixture().bytes + "text chunk").wellFormed);
}

// Every length short of the whole file: each structure boundary and every
// byte inside the header, the patterns, the instrument and the sample data.
TEST(ModuleWalk, AFileCutShortAnywhereIsMalformed) {
  XmFixture f = BuildXmFixture();
  for (size_t length = 0; length < f.bytes.size(); ++length)
    EXPECT_FALSE(Walk(f.bytes.substr(0, length)).wellFormed) << "cut at " << length;
}

// The player itself accepts a file cut inside its sample data: only the
// walk notices that the data is missing.
TEST(ModuleWalk, ThePlayerLoadsWhatTheWalkRejects) {
  XmFixture f = BuildXmFixture();
  std::string cut = f.bytes.substr(0, f.sampleHeaderEnd + 10);
  xmp_context player = xmp_create_context();
  EXPECT_EQ(xmp_load_module_from_memory(player, cut.data(), static_cast<long>(cut.size())), 0);
  xmp_release_module(player);
  xmp_free_context(player);
  EXPECT_FALSE(Walk(cut).wellFormed);
}

struct Corruption {
  const char* what;
  size_t offset;  // from the start of the file; SIZE_MAX-relative values are resolved below
  uint32_t value;
  int bytes;
};

void Poke(std::string* s, size_t offset, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    (*s)[offset + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

TEST(ModuleWalk, SizesThatPointPastTheEndAreMalformed) {
  XmFixture f = BuildXmFixture();
  const Corruption cases[] = {
      {"lower-case id", 9, 'm', 1},
      {"header size past the end", 60, 0x10000, 4},
      {"header size below its fields", 60, 19, 4},
      {"two patterns, one stored", 70, 2, 2},
      {"pattern header length past the end", f.headerEnd, 0x7FFFFFFF, 4},
      {"packed size past the end", f.headerEnd + 7, 0xFFFF, 2},
      {"two instruments, one stored", 72, 2, 2},
      {"instrument header size past the end", f.patternEnd, 0x100000, 4},
      {"instrument header size of zero", f.patternEnd, 0, 4},
      {"sample count past the end", f.patternEnd + 27, 100, 2},
      {"sample length past the end", f.instrumentEnd, 0x1000000, 4},
  };
  for (const Corruption& c : cases) {
    std::string bytes = f.bytes;
    Poke(&bytes, c.offset, c.value, c.bytes);
    EXPECT_FALSE(Walk(bytes).wellFormed) << c.what;
  }
}

TEST(ModuleWalk, AnUnpackedCellCarryingTheSyncEffectIsFound) {
  XmFixture f = BuildXmFixture();
  std::string bytes = f.bytes;
  // Row 1, channel 0 holds the single byte 0x80; widen it to an unpacked cell.
  size_t cell = f.patternHeaderEnd + 5;
  ASSERT_EQ(static_cast<uint8_t>(bytes[cell]), 0x80);
  bytes.replace(cell, 1, std::string{'\x31', '\x01', '\x40', '\x20', '\x07'});
  Poke(&bytes, f.headerEnd + 7, static_cast<uint32_t>(f.patternEnd - f.patternHeaderEnd + 4), 2);
  ModuleWalk walk = Walk(bytes);
  ASSERT_TRUE(walk.wellFormed);
  ASSERT_EQ(walk.syncs.size(), 2u);
  EXPECT_EQ(walk.syncs[0].row, 1);
  EXPECT_EQ(walk.syncs[0].argument, 7u);
}

}  // namespace
