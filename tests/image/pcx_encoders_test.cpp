// Pictures written by PCX encoders of other suites (netpbm, ImageMagick,
// Pillow) decode to what each suite's own decoder reads from them, odd
// widths and odd BytesPerLine included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "image/pcx_decoder.h"
#include "tests/support/little_endian.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

// Has each outside suite encode a generated picture as PCX, then compares our decoding of that
// file with the suite's own. The fixture writes in.ppm into a temporary folder, shell commands
// make out.pcx and a reference there, and DecodeOurs reads out.pcx back. Netpbm and ImageMagick
// are compared as RGB, through the palette; Pillow is compared as raw indices and palette. A suite
// that is not installed skips its test.
struct Rgb {
  int width = 0, height = 0;
  std::string bytes;  // width x height x 3
};

// A binary PPM with maxval 255, as the suites write it.
bool ParsePpm(const std::string& text, Rgb* image) {
  std::istringstream in(text);
  std::string magic;
  int maxval = 0;
  in >> magic >> image->width >> image->height >> maxval;
  if (magic != "P6" || maxval != 255) return false;
  // Takes the single whitespace byte after maxval, which >> leaves unread. Skipping more could eat
  // pixels, since a colour byte may have the value of a space or newline.
  in.get();
  image->bytes.assign(std::istreambuf_iterator<char>(in), {});
  return image->bytes.size() == static_cast<size_t>(image->width) * image->height * 3;
}

// At most 200 colours, runs on the left, a new colour every pixel elsewhere.
Rgb TestImage(int width, int height) {
  Rgb image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // k stays below 40, so k * 6 and 255 - k * 5 fit in a byte. Colour depends on k and y alone,
      // so five rows give at most 40 x 5 = 200 colours, few enough for a 256-entry palette.
      int k = x < 10 ? y : (x * 7 + y * 3) % 40;
      image.bytes += {static_cast<char>(k * 6), static_cast<char>(255 - k * 5),
                      static_cast<char>((k * 37 + y) % 256)};
    }
  return image;
}

std::string Ppm(const Rgb& image) {
  return "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n" +
         image.bytes;
}

// Our decoder's picture through its palette, Xmax - Xmin + 1 columns of each
// BytesPerLine-wide row.
struct Ours {
  int width = 0, height = 0, bytesPerLine = 0;
  std::vector<uint8_t> indices;  // bytesPerLine x height
  std::vector<uint8_t> palette;
};

Ours DecodeOurs(const std::string& path) {
  const std::string file = ReadFileBytes(path);
  Ours ours;
  // Too short for a header: the zero width returned here then fails the comparison with the
  // reference.
  if (file.size() < 128) return ours;
  // Both ends are inclusive: Xmin 0 and Xmax 36 make 37 columns.
  ours.width = LittleEndian(file, 8, 2) - LittleEndian(file, 4, 2) + 1;
  ours.height = LittleEndian(file, 10, 2) - LittleEndian(file, 6, 2) + 1;
  ours.bytesPerLine = LittleEndian(file, 66, 2);
  // Sized by the stored stride, not the width, because the decoder keeps the padding bytes at the
  // end of a row.
  const int32_t size = ours.bytesPerLine * ours.height;
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  LoadPcxPath(&pixels, path.c_str(), &palette, size);
  ours.indices.assign(pixels, pixels + size);
  ours.palette.assign(palette, palette + 768);
  std::free(pixels);
  std::free(palette);
  return ours;
}

std::string ThroughPalette(const Ours& ours) {
  std::string rgb;
  for (int y = 0; y < ours.height; ++y)
    for (int x = 0; x < ours.width; ++x) {
      // Rows start bytesPerLine apart, but only width columns are read, so padding does not reach
      // the result. Index 5 finds its colour at palette bytes 15 to 17.
      const uint8_t* c = &ours.palette[ours.indices[y * ours.bytesPerLine + x] * 3];
      rgb += {static_cast<char>(c[0]), static_cast<char>(c[1]), static_cast<char>(c[2])};
    }
  return rgb;
}

bool Have(const std::string& program) {
  // The name is passed as $0 rather than pasted into the script, so the shell does not interpret
  // it.
  return RunProcess({"/bin/sh", "-c", "command -v \"$0\" >/dev/null", program}).exitCode == 0;
}

std::string PillowPython() {
  // The first interpreter that can import PIL wins. One that is missing makes the shell return
  // non-zero too, so the loop simply moves on.
  for (const char* python : {"/usr/bin/python3", "python3"})
    if (RunProcess({"/bin/sh", "-c", "\"$0\" -c 'import PIL' 2>/dev/null", python}).exitCode == 0)
      return python;
  return "";
}

int Shell(const std::string& script, const std::string& cwd) {
  ProcessOptions options;
  // The scripts use bare names such as in.ppm, which resolve only inside this folder.
  options.cwd = cwd;
  return RunProcess({"/bin/sh", "-c", script}, options).exitCode;
}

class Encoders : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    image = TestImage(GetParam(), 5);
    dir.Write("in.ppm", Ppm(image));
  }
  // Encodes with `encode`, decodes with the same suite's `decode` (which
  // writes ref.ppm) and compares with our decoder.
  void ExpectSameAsSuite(const std::string& encode, const std::string& decode) {
    // Order matters: decode reads the out.pcx that encode has just written.
    ASSERT_EQ(Shell(encode, dir.path), 0) << encode;
    ASSERT_EQ(Shell(decode, dir.path), 0) << decode;
    Rgb reference;
    ASSERT_TRUE(ParsePpm(ReadFileBytes(dir.path + "/ref.ppm"), &reference));
    Ours ours = DecodeOurs(dir.path + "/out.pcx");
    ASSERT_EQ(ours.width, reference.width);
    ASSERT_EQ(ours.height, reference.height);
    // A stride below the width would make ThroughPalette read into the next row.
    EXPECT_GE(ours.bytesPerLine, ours.width);
    // The reference is the suite's reading, not `image`, so colours the encoder itself changed do
    // not count as a difference.
    EXPECT_EQ(ThroughPalette(ours), reference.bytes);
  }
  TempDir dir;
  Rgb image;
};

TEST_P(Encoders, Netpbm) {
  if (!Have("ppmtopcx") || !Have("pcxtoppm"))
    GTEST_SKIP() << "netpbm (ppmtopcx, pcxtoppm) is not installed";
  // -8bit forces the 256-colour form; the width 1 picture has so few colours that a smaller format
  // could be chosen.
  ExpectSameAsSuite("ppmtopcx -8bit in.ppm > out.pcx 2>/dev/null",
                    "pcxtoppm out.pcx > ref.ppm 2>/dev/null");
}

TEST_P(Encoders, ImageMagick) {
  if (!std::filesystem::exists("/usr/bin/convert"))
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  // -type Palette asks for indexed pixels instead of three colour planes, and -depth 8 gives the
  // maxval of 255 that ParsePpm insists on.
  ExpectSameAsSuite("/usr/bin/convert in.ppm -type Palette out.pcx",
                    "/usr/bin/convert out.pcx -depth 8 ref.ppm");
}

TEST_P(Encoders, PillowIndicesAndPalette) {
  const std::string python = PillowPython();
  if (python.empty()) GTEST_SKIP() << "python3 with Pillow is not installed";
  // Pillow writes the file, then reads it back as indices and a palette.
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "Image.open('in.ppm').convert('P', palette=Image.ADAPTIVE, colors=256).save('out.pcx')\n"
      "im = Image.open('out.pcx')\n"
      "open('ref.idx', 'wb').write(bytes(im.getdata()))\n"
      "open('ref.pal', 'wb').write(bytes(im.getpalette()))\n";
  dir.Write("pillow.py", script);
  ASSERT_EQ(Shell("\"" + python + "\" pillow.py", dir.path), 0);
  Ours ours = DecodeOurs(dir.path + "/out.pcx");
  const std::string indices = ReadFileBytes(dir.path + "/ref.idx");
  const std::string palette = ReadFileBytes(dir.path + "/ref.pal");
  // Pillow's indices carry no padding, hence the two row strides in the loop: width for its side,
  // bytesPerLine for ours.
  ASSERT_EQ(indices.size(), static_cast<size_t>(ours.width) * ours.height);
  for (int y = 0; y < ours.height; ++y)
    for (int x = 0; x < ours.width; ++x)
      ASSERT_EQ(ours.indices[y * ours.bytesPerLine + x],
                static_cast<uint8_t>(indices[y * ours.width + x]))
          << "x " << x << " y " << y;
  // Pillow may return fewer than 256 entries, so only that many bytes are compared. The bound
  // keeps the range below inside our 768.
  ASSERT_LE(palette.size(), 768u);
  EXPECT_EQ(std::string(ours.palette.begin(), ours.palette.begin() + palette.size()), palette);
}

// Widths 1 and 6 lie wholly in the run part of the picture; 37 is odd and reaches the changing
// colours.
INSTANTIATE_TEST_SUITE_P(Widths, Encoders, testing::Values(1, 6, 37),
                         [](const testing::TestParamInfo<int>& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, as in width37.
                           return "width" + std::to_string(info.param);
                         });

}  // namespace
