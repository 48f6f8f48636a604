// musicgen: composes the show's music and writes it as "treo2.xm".
#include <cstdio>

#include "tools/musicgen/song.h"
#include "tools/musicgen/xm_writer.h"

// Composes the song, checks its module and only then writes it, so a module with a reported
// problem leaves the output path untouched. Wrong usage exits with 2, either failure with 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: musicgen OUTPUT.xm\n");
    return 2;
  }
  Song song = ComposeSong();
  if (std::string problem = XmModuleProblem(song.module); !problem.empty()) {
    std::fprintf(stderr, "musicgen: %s\n", problem.c_str());
    return 1;
  }
  if (!SaveFile(argv[1], WriteXm(song.module))) {
    std::fprintf(stderr, "musicgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
