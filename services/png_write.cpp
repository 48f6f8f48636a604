/*
 * Encodes pictures as PNG files row by row and decodes PNG files into RGBA memory. The public
 * writers differ only in how they supply rows and in the colour type; each ends in WritePng, which
 * opens an OutputFile, asks its callback for rows from top to bottom and commits or discards the
 * file. Reading takes a separate path through libpng's simplified png_image interface.
 */
#include "services/png_write.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "services/output_file.h"
#include "services/regular_file.h"

namespace {

// Written beside the target and moved into place once whole, so a failed
// write leaves nothing behind. `palette` is null for RGB, or RGBA with
// `alpha`. A fresh file takes a name nothing holds and tells it in `*path`.
PngWrite WritePng(std::string* path, bool fresh, int width, int height, const uint8_t* palette,
                  const std::function<const uint8_t*(int y)>& row, bool alpha = false) {
  OutputFile out;
  if (!(fresh ? OutputOpenFresh(&out, *path) : OutputOpen(&out, *path)))
    return PngWrite::kCannotOpen;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no error handler given above, libpng reports an error in a later call by jumping back to
  // this setjmp, so encoding failures end in this branch too. The destroy call accepts pointers
  // that are still null.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    OutputDiscard(&out);
    return PngWrite::kEncodingFailed;
  }
  png_init_io(png, out.file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               palette ? PNG_COLOR_TYPE_PALETTE
               : alpha ? PNG_COLOR_TYPE_RGB_ALPHA
                       : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  if (palette) {
    for (int i = 0; i < 256; ++i)
      colours[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
    png_set_PLTE(png, info, colours, 256);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, row(y));
  png_write_end(png, nullptr);
  // libpng holds out.file, so its structures go before OutputCommit closes that stream.
  png_destroy_write_struct(&png, &info);
  if (!OutputCommit(&out)) return PngWrite::kCannotClose;
  // The commit may have settled on another name, such as "name-1.png"; out.path holds the one
  // really used.
  if (fresh) *path = out.path;
  return PngWrite::kWritten;
}

}  // namespace

PngWrite WritePngRows(const std::string& path, int width, int height,
                      const std::function<void(int y, uint8_t* rgb)>& row) {
  // One row buffer serves the whole picture, since libpng has finished with a row when
  // png_write_row returns.
  std::vector<uint8_t> bytes(size_t(width) * 3);
  std::string name = path;
  return WritePng(&name, false, width, height, nullptr, [&](int y) {
    row(y, bytes.data());
    return bytes.data();
  });
}

PngWrite WritePngIndexed(const std::string& path, int width, int height, const uint8_t* palette,
                         const std::function<const uint8_t*(int y)>& row) {
  std::string name = path;
  return WritePng(&name, false, width, height, palette, row);
}

PngWrite WritePngIndexedFresh(std::string* path, int width, int height, const uint8_t* palette,
                              const std::function<const uint8_t*(int y)>& row) {
  return WritePng(path, true, width, height, palette, row);
}

PngWrite WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb) {
  // Widened to size_t before multiplying, so large pictures do not overflow int. At width 640 a
  // row is 1920 bytes and row 2 starts at byte 3840.
  const size_t stride = size_t(width) * 3;
  return WritePngRows(path, width, height, [&](int y, uint8_t* out) {
    std::memcpy(out, rgb + size_t(y) * stride, stride);
  });
}

PngWrite WritePngRgba(const std::string& path, int width, int height, const uint8_t* rgba) {
  const size_t stride = size_t(width) * 4;
  std::string name = path;
  return WritePng(
      &name, false, width, height, nullptr, [&](int y) { return rgba + size_t(y) * stride; }, true);
}

bool ReadPngRgba(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba) {
  std::FILE* in = OpenRegularStream(path.c_str());
  if (!in) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  bool read = png_image_begin_read_from_stdio(&image, in) != 0;
  if (read) {
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: 640 x 400 then needs 1,024,000 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba->resize(PNG_IMAGE_SIZE(image));
    read = png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr) != 0;
  }
  png_image_free(&image);
  std::fclose(in);
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return read;
}
