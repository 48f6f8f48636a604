// demo-tool png: the visible screen at one refresh of the show, as a PNG.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/process.h"
#include "tools/demo-tool/arguments.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/png_writer.h"
#include "tools/demo-tool/video_frames.h"
#include "tools/demo-tool/virtual_run.h"

namespace {

// Plays the show until the wanted refresh and saves that screen from inside the capture callback.
// Png takes out its own --aspect, lets ParseRunOptions consume the run options, and reads the
// refresh and the file name from what is left. The callback ignores other refreshes, and on the
// target it writes the file and ends the program with the result.
int Png(int argc, char** argv);

const char* const kUsage =
    "usage: demo-tool png REFRESH FILE.png [--aspect] [RUN OPTIONS]\n\n"
    "Plays the show in virtual time up to REFRESH and writes the screen visible\n"
    "during that refresh: 640 x 400, or 640 x 480 (the original display's 4:3) with --aspect.\n"
    "The run options of 'demo-tool run' apply.\n";

const ToolCommand kPng = {"png", "write the screen at one refresh as a PNG", kUsage, Png};

int Png(int argc, char** argv) {
  if (WantsHelp(argc, argv, kPng)) return 0;
  bool aspect = false;
  std::vector<char*> args;
  // Starts at 0 because ParseRunOptions expects the command name in front, as in argv.
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--aspect")
      aspect = true;
    else
      args.push_back(argv[i]);
  }
  RunOptions options;
  std::vector<std::string> positional;
  if (!ParseRunOptions(static_cast<int>(args.size()), args.data(), &options, &positional)) return 2;
  if (positional.size() < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  long long target;
  std::string why;
  if (!ParseDecimal(positional[0], 0, kLastRefresh, &target, &why)) {
    std::fprintf(stderr, "demo-tool png: REFRESH: %s\n", why.c_str());
    return 2;
  }
  // At least two positionals are certain here, so begin() + 2 is valid; anything beyond them is
  // refused.
  if (!NoArgumentsLeft("png", {positional.begin() + 2, positional.end()})) return 2;
  std::string path = positional[1];
  options.config.capture = [target, path, aspect](uint32_t refresh, const uint8_t* screen,
                                                  const uint8_t* dac) {
    if (refresh != target) return;
    const FrameShape shape{1, aspect};
    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = DacTo8Bit(dac[i]);
    // 480 rows show every fifth screen row twice, as in the video export.
    const auto row = [screen, &shape](int y) {
      // With 480 rows, y = 0 to 7 reads screen rows 0, 0, 1, 2, 3, 4, 5, 5, and the last, 479,
      // reads row 399.
      return screen + (shape.aspect ? y * 400 / 480 : y) * kScreenWidth;
    };
    // The picture is all this command wants: the run ends here.
    ExitProgram(SavePngIndexed(path, shape.Width(), shape.Height(), palette, row) ? 0 : 1);
  };
  int code = RunShow(options, nullptr);
  // A run that ends with 0 never met the target, since the callback would have ended the program;
  // that counts as a wrong argument.
  if (code != 0) return code;
  std::fprintf(stderr, "demo-tool png: the show ended before refresh %lld\n", target);
  return 2;
}

const bool registered = RegisterToolCommand(kPng);

}  // namespace
