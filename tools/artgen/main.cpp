// artgen DATA_DIR [--preview DIR] [--sheet FILE.png]
// Draws every picture of the show and writes them as PCX files into
// DATA_DIR/PICS. --preview also writes each as a PNG into DIR, --sheet all
// of them on one contact sheet.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/artgen/artwork.h"
#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/pcx_writer.h"
#include "tools/artgen/png_writer.h"

namespace {

struct Options {
  std::string dataDir, previewDir, sheet;
};

// Options and the directory may come in either order. An option given twice keeps its last value.
// An option with no value after it, an unknown option, an empty argument or a second directory
// ends in the final branch and makes main print the usage.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--preview" || arg == "--sheet") && i + 1 < argc) {
      (arg == "--preview" ? options.previewDir : options.sheet) = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && options.dataDir.empty()) {
      options.dataDir = arg;
    } else {
      return false;
    }
  }
  return !options.dataDir.empty();
}

// Returns false so that a caller can report and leave in one statement. errno must still hold the
// reason when this runs.
bool Fail(const std::string& what) {
  std::fprintf(stderr, "artgen: cannot write %s: %s\n", what.c_str(), std::strerror(errno));
  return false;
}

bool WriteAll(const Options& options) {
  const std::vector<artgen::ArtFile> files = artgen::DrawAllPictures();
  const std::filesystem::path pics = std::filesystem::path(options.dataDir) / "PICS";
  std::error_code error;
  // The error_code form does not throw, and the code is not looked at: a PICS directory that could
  // not be made shows up as the first picture that fails to open.
  std::filesystem::create_directories(pics, error);
  if (!options.previewDir.empty()) std::filesystem::create_directories(options.previewDir, error);
  for (const artgen::ArtFile& file : files) {
    const std::string path = (pics / file.name).string();
    // The first failure ends the run, and pictures written before it stay on disk.
    if (!artgen::WritePcxFile(path, file.picture)) return Fail(path);
    if (options.previewDir.empty()) continue;
    const std::string preview =
        (std::filesystem::path(options.previewDir) / file.name).replace_extension(".png").string();
    if (!artgen::WritePng(preview, file.picture)) return Fail(preview);
  }
  if (!options.sheet.empty() && !artgen::WriteRgbPng(options.sheet, artgen::ContactSheet(files)))
    return Fail(options.sheet);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: artgen DATA_DIR [--preview DIR] [--sheet FILE.png]\n");
    return 2;
  }
  // Exit status 2 means a bad command line, 1 a failed write.
  return WriteAll(options) ? 0 : 1;
}
