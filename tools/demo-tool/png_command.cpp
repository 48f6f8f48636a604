// demo-tool png: the visible screen at one refresh of the show, as a PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/screen.h"
#include "tools/demo-tool/arguments.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/png_writer.h"
#include "tools/demo-tool/video_frames.h"
#include "tools/demo-tool/virtual_run.h"

namespace {

int Png(int argc, char** argv);

const ToolCommand kPng = {"png", "write the screen at one refresh as a PNG", nullptr, Png};

OptionTable PngOptionTable(bool* aspect) {
  return {{"--aspect", nullptr, "640 x 480, the original display's 4:3, in place of 640 x 400",
           FlagValue(aspect)}};
}

std::string Usage() {
  // Only the address of this flag is used, to build the table for the help text; its value is
  // never read.
  bool unused;
  return "usage: demo-tool png REFRESH FILE.png [--aspect] [RUN OPTIONS]\n\n"
         "Plays the show in virtual time up to REFRESH and writes the screen visible\n"
         "during that refresh as a PNG.\n\noptions:\n" +
         OptionsHelp(PngOptionTable(&unused)) + "\nrun options:\n" + RunOptionsHelp();
}

int Png(int argc, char** argv) {
  static const std::string usage = Usage();
  ToolCommand self = kPng;
  self.usage = usage.c_str();
  if (WantsHelp(argc, argv, self)) return 0;
  bool aspect = false;
  RunOptions options;
  const OptionTable own = PngOptionTable(&aspect);
  const OptionTable run = RunOptionTable(&options);
  std::vector<std::string> positional;
  if (!ReadOptions("png", argc, argv, {&own, &run}, &positional)) return 2;
  // Both REFRESH and the file name are required; anything beyond them is left to NoArgumentsLeft
  // below.
  if (positional.size() < 2) {
    std::fprintf(stderr, "%s", usage.c_str());
    return 2;
  }
  long long target;
  std::string why;
  if (!ParseDecimal(positional[0], 0, kLastRefresh, &target, &why)) {
    std::fprintf(stderr, "demo-tool png: REFRESH: %s\n", why.c_str());
    return 2;
  }
  if (!NoArgumentsLeft("png", {positional.begin() + 2, positional.end()})) return 2;
  std::string path = positional[1];
  // The callback holds its own copies of the target, path and aspect flag, and runs once per
  // refresh inside RunShow.
  options.config.capture = [target, path, aspect](uint32_t refresh, const uint8_t* screen,
                                                  const uint8_t* dac) {
    // Earlier refreshes pass without work, so only the wanted one pays for the palette and the
    // encoding.
    if (refresh != target) return;
    const FrameShape shape{1, aspect};
    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = DacTo8Bit(dac[i]);
    // 480 rows show every fifth screen row twice, as in the video export.
    const auto row = [screen, &shape](int y) {
      // With 4:3 output y is scaled by 5/6 and truncated: rows 0 to 6 read screen rows 0, 0, 1, 2,
      // 3, 4, 5, and row 479 reads row 399, the last one.
      return screen + (shape.aspect ? y * 400 / 480 : y) * kScreenWidth;
    };
    // The picture is all this command wants: the run ends here.
    ExitProgram(SavePngIndexed(path, shape.Width(), shape.Height(), palette, row) ? 0 : 1);
  };
  int code = RunShow(options, nullptr);
  // Control gets here only if the callback did not end the program. An error code of the run
  // itself goes first; a normal end means REFRESH was never reached, which is reported with code
  // 2.
  if (code != 0) return code;
  std::fprintf(stderr, "demo-tool png: the show ended before refresh %lld\n", target);
  return 2;
}

const bool registered = RegisterToolCommand(kPng);

}  // namespace
