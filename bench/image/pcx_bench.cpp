// Decoding speed of LoadPcx on a 640 x 300 picture, through the buffered
// one-byte-at-a-time reader, from a file on disk. The goal is 200 MB/s of
// decoded pixels or more in a Release build.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image/pcx_decoder.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 300;
constexpr int kPixels = kWidth * kHeight;

void Put16(std::string* file, int offset, int value) {
  (*file)[offset] = static_cast<char>(value & 0xFF);
  (*file)[offset + 1] = static_cast<char>(value >> 8);
}

// Every pixel a literal byte below 192 where `noisy` (the slowest case: one
// read per pixel), else runs of 8 of one colour.
std::string Picture(bool noisy) {
  std::string file(128, '\0');
  file[0] = 10;  // ZSoft
  file[1] = 5;   // version
  file[2] = 1;   // run-length encoded
  file[3] = 8;   // bits per pixel
  file[65] = 1;  // planes
  Put16(&file, 8, kWidth - 1);
  Put16(&file, 10, kHeight - 1);
  Put16(&file, 66, kWidth);
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; x += noisy ? 1 : 8) {
      seed = seed * 1664525 + 1013904223;
      if (noisy) {
        file += static_cast<char>((seed >> 24) % 192);
      } else {
        file += static_cast<char>(0xC8);
        file += static_cast<char>(seed >> 24);
      }
    }
  file += '\x0C';
  for (int i = 0; i < 768; ++i) file += static_cast<char>(i);
  return file;
}

std::string WriteTemporary(const std::string& bytes) {
  char path[] = "/tmp/pcx-bench-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  return written ? path : "";
}

void DecodePicture(benchmark::State& state, bool noisy) {
  const std::string path = WriteTemporary(Picture(noisy));
  if (path.empty()) {
    state.SkipWithError("cannot write the picture file");
    return;
  }
  for (auto _ : state) {
    uint8_t* pixels = nullptr;
    uint8_t* palette = nullptr;
    LoadPcxPath(&pixels, path.c_str(), &palette, kPixels);
    benchmark::DoNotOptimize(pixels[kPixels - 1]);
    std::free(pixels);
    std::free(palette);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPixels);
  std::remove(path.c_str());
}

void BM_DecodeLiteralPixels(benchmark::State& state) { DecodePicture(state, true); }
void BM_DecodeRuns(benchmark::State& state) { DecodePicture(state, false); }

BENCHMARK(BM_DecodeLiteralPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeRuns)->Unit(benchmark::kMicrosecond);

}  // namespace
