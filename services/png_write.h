// PNG output, the one piece that knows libpng: 8-bit RGB, RGBA or 256-colour
// pictures, rows written as they are produced, through the platform's output
// files. The tools' pictures and the window's screenshots are both written
// here, so a screenshot is byte for byte the file demo-tool png writes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every failure leaves no file behind, and the target as it was; errno tells
// why the file could not be opened, written or closed.
enum class PngWrite { kWritten, kCannotOpen, kEncodingFailed, kCannotClose };

// Writes a `width` x `height` picture whose row y (3 bytes per pixel) `row`
// fills on demand into the bytes it is given.
PngWrite WritePngRows(const std::string& path, int width, int height,
                      const std::function<void(int y, uint8_t* rgb)>& row);

// The same for a picture held whole, `height` rows of `width` x 3 bytes.
PngWrite WritePngRgb(const std::string& path, int width, int height, const uint8_t* rgb);

// A 256-colour picture: `palette` holds 256 x 3 bytes of 8-bit red, green,
// blue, and `row` gives the `width` palette indices of row y. A quarter of
// RGB's bytes to compress, so it is written several times faster and smaller.
PngWrite WritePngIndexed(const std::string& path, int width, int height, const uint8_t* palette,
                         const std::function<const uint8_t*(int y)>& row);

// The same into a file of a name nothing holds yet (OutputOpenFresh):
// `*path`, else "name-1.png", ...; `*path` is then the name written.
PngWrite WritePngIndexedFresh(std::string* path, int width, int height, const uint8_t* palette,
                              const std::function<const uint8_t*(int y)>& row);

// A picture with an alpha channel, `height` rows of `width` x 4 bytes (red,
// green, blue, alpha; not premultiplied).
PngWrite WritePngRgba(const std::string& path, int width, int height, const uint8_t* rgba);

// Reads a PNG file (a regular file only) as 8-bit red, green, blue, alpha
// rows: false when it cannot be opened or decoded.
bool ReadPngRgba(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgba);
