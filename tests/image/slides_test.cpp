// Picture slides in virtual time: what reaches the screen, in which order,
// and how long the slide stays.
#include "image/slides.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"
#include "platform/virtual.h"
#include "tests/image/pcx_bytes.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeline.h"
#include "video/video.h"

namespace {

std::vector<uint8_t> SlidePixels() {
  std::vector<uint8_t> pixels(kFrameBytes);
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      pixels[y * kFrameWidth + x] = static_cast<uint8_t>(x / 40 + y / 10 * 16);
  return pixels;
}

// A slide picture in PICS of a directory of its own, which is the current
// one for the test; the virtual backend with the screen in the 640 x 400 mode.
class Slide : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("PICS/slide.pcx", PicturePcx(kFrameWidth, kFrameHeight, SlidePixels()));
    saved = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
  }
  void TearDown() override {
    SetTextMode();
    Lfb = nullptr;
    std::filesystem::current_path(saved);
  }
  void Start(uint32_t startTicks) {
    VirtualConfig config;
    config.startTicks = startTicks;
    PlatformUse(&VirtualBackend);
    VirtualConfigure(config);
    InitVideo();
    const std::vector<uint8_t> black(768,
                                     0);  // what the previous picture left must not look like ours
    SetPalette(black.data());
  }
  std::vector<uint8_t> Band() const {
    return std::vector<uint8_t>(Lfb + 32000, Lfb + 32000 + kFrameBytes);
  }
  static std::vector<uint8_t> Dac() {
    return std::vector<uint8_t>(DacEntries(), DacEntries() + 768);
  }
  static std::vector<uint8_t> PaletteAsDac() {
    std::vector<uint8_t> dac = TestPalette();
    for (uint8_t& v : dac) v >>= 2;
    return dac;
  }
  TempDir dir;
  std::filesystem::path saved;
};

TEST_F(Slide, ADurationOf0ReturnsAtOnceWithThePictureShown) {
  Start(0);
  ShowPicture("pics\\SLIDE.PCX", 0);
  EXPECT_EQ(VirtualRefresh(), 0u);
  EXPECT_EQ(Band(), SlidePixels());
  EXPECT_EQ(Dac(), PaletteAsDac());
}

TEST_F(Slide, TheBarsKeepWhatTheyShowed) {
  Start(0);
  std::memset(Lfb, 0x5A, 32000);
  std::memset(Lfb + 32000 + kFrameBytes, 0xA5, 32000);
  ShowPicture("PICS\\slide.pcx", 0);
  EXPECT_EQ(std::vector<uint8_t>(Lfb, Lfb + 32000), std::vector<uint8_t>(32000, 0x5A));
  EXPECT_EQ(std::vector<uint8_t>(Lfb + 224000, Lfb + 256000), std::vector<uint8_t>(32000, 0xA5));
}

class SlideLength : public Slide, public testing::WithParamInterface<uint32_t> {};

// 95 ticks at 18.2065 per second are 365.3 refreshes: the slide's picture
// stays 366 refreshes wherever midnight falls.
TEST_P(SlideLength, Is95TicksAcrossMidnight) {
  Start(GetParam());
  ShowPicture("PICS\\slide.pcx", 95);
  EXPECT_EQ(VirtualRefresh(), 366u);
}

INSTANTIATE_TEST_SUITE_P(StartTicks, SlideLength,
                         testing::Values(0u, kBiosTicksPerDay - 10, kBiosTicksPerDay - 1,
                                         kBiosTicksPerDay - 95));

// The show's first step alone, through the tool, with the counter started
// just before midnight: its picture stays as long as with a start at 0.
TEST(SlideInTheShow, LastsAsLongWhenMidnightFallsInside) {
  TempDir dir;
  CopyShowData(dir.path);
  dir.Write("PICS/begin.pcx", PicturePcx(kFrameWidth, kFrameHeight, SlidePixels()));
  ProcessOptions options;
  options.cwd = dir.path;
  std::vector<TimelineStep> spans;
  for (uint32_t start : {0u, kBiosTicksPerDay - 10}) {
    ProcessResult r =
        RunDemoTool({"timeline", "--steps", "1", "--start-ticks", std::to_string(start)}, options);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::vector<TimelineStep> steps = ParseTimeline(r.out);
    auto slide = std::find_if(steps.begin(), steps.end(), [](const TimelineStep& s) {
      return s.step == 1 && s.name == "slide begin";
    });
    ASSERT_NE(slide, steps.end()) << r.out;
    spans.push_back(*slide);
  }
  // The slide presents no frames of its own.
  EXPECT_GE(spans[0].last - spans[0].first, 365) << spans[0].first << " " << spans[0].last;
  EXPECT_LE(spans[0].last - spans[0].first, 367) << spans[0].first << " " << spans[0].last;
  EXPECT_EQ(spans[0].frames, 0);
  EXPECT_EQ(spans[1].first, spans[0].first);
  EXPECT_EQ(spans[1].last, spans[0].last);
  EXPECT_EQ(spans[1].frames, spans[0].frames);
}

// The screen memory is read-only until the first write into it: the fault
// handler notes the DAC as it stood then and lets the copy go on.
uint8_t* guarded = nullptr;
size_t guardedBytes = 0;
uint8_t dacAtFirstWrite[768];
bool faulted = false;

void OnFirstWrite(int, siginfo_t* info, void*) {
  auto* at = static_cast<uint8_t*>(info->si_addr);
  if (at < guarded || at >= guarded + guardedBytes) std::abort();
  std::memcpy(dacAtFirstWrite, DacEntries(), sizeof dacAtFirstWrite);
  faulted = true;
  mprotect(guarded, guardedBytes, PROT_READ | PROT_WRITE);
}

TEST_F(Slide, ThePaletteIsSetBeforeThePixelsAreCopied) {
  Start(0);
  guardedBytes =
      static_cast<size_t>(kScreenBytes + getpagesize() - 1) / getpagesize() * getpagesize();
  void* memory = mmap(nullptr, guardedBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(memory, MAP_FAILED);
  guarded = static_cast<uint8_t*>(memory);
  struct sigaction action = {}, previous = {};
  action.sa_sigaction = OnFirstWrite;
  action.sa_flags = SA_SIGINFO;
  sigaction(SIGSEGV, &action, &previous);
  uint8_t* screen = Lfb;
  Lfb = guarded;
  ShowPicture("PICS\\slide.pcx", 0);
  std::vector<uint8_t> band = Band();
  Lfb = screen;
  sigaction(SIGSEGV, &previous, nullptr);
  munmap(memory, guardedBytes);
  ASSERT_TRUE(faulted);
  EXPECT_EQ(std::vector<uint8_t>(dacAtFirstWrite, dacAtFirstWrite + 768), PaletteAsDac());
  EXPECT_EQ(band, SlidePixels());
}

}  // namespace
