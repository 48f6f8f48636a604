// icongen OUTDIR SIZE...: writes the program's icon at each size as
// OUTDIR/NxN/sailing-demo.png, the layout of the hicolor icon theme.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/png_write.h"
#include "tools/icongen/icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icongen OUTDIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    // Text without a leading number gives 0 and is refused. Sizes are checked one by one, so icons
    // before a bad argument are already written.
    int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "icongen: '%s' is not a size from 1 to 1024\n", argv[i]);
      return 2;
    }
    std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path dir = std::filesystem::path(argv[1]) / name;
    std::error_code error;
    // The error_code form does not throw; if the directory is missing afterwards, the write below
    // fails and reports the path.
    std::filesystem::create_directories(dir, error);
    std::string path = (dir / "sailing-demo.png").string();
    // The temporary pixel vector lives until the whole condition is evaluated, so data() stays
    // valid during the write.
    if (WritePngRgba(path, size, size, icongen::DrawIcon(size).data()) != PngWrite::kWritten) {
      std::fprintf(stderr, "icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
