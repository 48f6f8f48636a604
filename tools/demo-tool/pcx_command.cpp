// demo-tool pcx: decodes a PCX file with the show's own decoder and writes the
// picture through its palette as a PNG. Failures of the decoder keep their
// messages and exit codes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "image/pcx_decoder.h"
#include "image/pcx_header.h"
#include "services/regular_file.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/png_writer.h"

namespace {

int Pcx(int argc, char** argv);

constexpr int64_t kMaxPixelBytes = int64_t{64} << 20;

const char* const kUsage =
    "usage: demo-tool pcx FILE OUT.png\n\n"
    "Decodes FILE (a path) as the show does, with a pixel buffer of BytesPerLine\n"
    "x rows bytes (at most 64 MiB), and writes its Xmax - Xmin + 1 columns through\n"
    "the picture's palette as an RGB PNG. A file the show would refuse ends the\n"
    "command with the show's message and exit code.\n";

const ToolCommand kPcx = {"pcx", "decode a PCX picture to a PNG", kUsage, Pcx};

// The header as the decoder will see it (255 past the end of the file);
// false when the file cannot be opened or rewound, which the decoder reports.
bool PeekHeader(const char* path, PcxHeader* header) {
  FILE* file = OpenRegularStream(path);
  if (file == nullptr) return false;
  bool rewound = std::fseek(file, 0, SEEK_SET) == 0;
  uint8_t bytes[kPcxHeaderBytes];
  for (uint8_t& byte : bytes) {
    int c = rewound ? std::getc(file) : EOF;
    byte = c == EOF ? 255 : static_cast<uint8_t>(c);
  }
  std::fclose(file);
  *header = ParsePcxHeader(bytes);
  return rewound;
}

// Columns of the picture proper: Xmax - Xmin + 1 within the stride, or the
// whole stride when the header's extent is inverted.
int64_t PictureWidth(const PcxHeader& header) {
  if (header.xMax < header.xMin) return header.bytesPerLine;
  int64_t width = int64_t{header.xMax} - header.xMin + 1;
  return width < header.bytesPerLine ? width : header.bytesPerLine;
}

int Pcx(int argc, char** argv) {
  if (WantsHelp(argc, argv, kPcx)) return 0;
  if (argc != 3) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  const char* path = argv[1];
  PcxHeader header{};
  int64_t bytes = 1;
  if (PeekHeader(path, &header) && PcxHeaderSupported(header)) {
    bytes = int64_t{header.bytesPerLine} * PcxRowCount(header);
    if (bytes > kMaxPixelBytes) {
      std::fprintf(stderr,
                   "demo-tool pcx: '%s' asks for %lld bytes (%u per line x %u rows), more "
                   "than the 64 MiB this command decodes\n",
                   path, static_cast<long long>(bytes), unsigned{header.bytesPerLine},
                   PcxRowCount(header));
      return 2;
    }
    if (bytes < 1) bytes = 1;
  }
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  LoadPcxPath(&pixels, path, &palette, static_cast<int32_t>(bytes));
  const int64_t width = PictureWidth(header);
  const int64_t rows = PcxRowCount(header);
  int code = 0;
  if (width == 0 || rows == 0) {
    std::fprintf(stderr, "demo-tool pcx: '%s' holds no pixels (%lld x %lld); no PNG written\n",
                 path, static_cast<long long>(width), static_cast<long long>(rows));
    code = 2;
  } else {
    const auto row = [pixels, &header](int y) { return pixels + int64_t{y} * header.bytesPerLine; };
    code = SavePngIndexed(argv[2], static_cast<int>(width), static_cast<int>(rows), palette, row)
               ? 0
               : 1;
  }
  std::free(pixels);
  std::free(palette);
  return code;
}

const bool registered = RegisterToolCommand(kPcx);

}  // namespace
