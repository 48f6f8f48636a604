// musiccheck: the figures by which the soundtrack is judged, measured on a
// rendering of the show (WAV) and, given the module, read from its patterns.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/musicgen/audio_figures.h"
#include "tools/musicgen/instruments.h"
#include "tools/musicgen/score_figures.h"
#include "tools/musicgen/song.h"
#include "tools/musicgen/xm_reader.h"

namespace {

// Reads a rendered WAV and prints its measured figures, then composes the song again in memory to
// learn where its sections lie. Given a module file too, it prints figures read from the patterns
// and compares the onsets heard with the row times. The results therefore hold only if the WAV and
// the module come from the same song that ComposeSong builds now.
constexpr double kGridTolerance = 0.015;  // seconds

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // An int keeps EOF distinct from the byte 0xFF, which would otherwise end the read early.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

void PrintAudio(const StereoAudio& audio, const AudioFigures& f) {
  std::printf("length            %.3f s (%zu frames)\n", f.seconds, audio.Frames());
  std::printf("L/R correlation   %.3f\n", f.correlation);
  std::printf("energy            %.1f %% below 100 Hz, %.1f %% from 1 to 5 kHz\n",
              100 * f.below100Hz, 100 * f.from1To5kHz);
  std::printf("peak              %d, %zu clipped samples\n", f.peak, f.clipped);
  std::printf("5 s windows       quietest %.1f dBFS at %.1f s, loudest %.1f dBFS at %.1f s\n",
              f.quietestWindowDb, f.quietestWindowAt, f.loudestWindowDb, f.loudestWindowAt);
  std::printf("last 100 ms       %.1f dBFS\n", f.lastTenthDb);
}

// Each section's level, from its first refresh to the next one's.
void PrintSections(const StereoAudio& audio, const Song& song) {
  for (size_t i = 0; i < song.sections.size(); ++i) {
    const SectionMark& s = song.sections[i];
    // The last section has no successor, so the end of the show closes it.
    int end =
        i + 1 < song.sections.size() ? song.sections[i + 1].startRefresh : song.showEndRefresh;
    // LevelDb counts left-right pairs and leaves out `to`, so neighbouring sections share no
    // frame. The conversion does not look at the WAV's own rate.
    size_t from = static_cast<size_t>(s.startRefresh) * kFramesPerRefresh;
    size_t to = static_cast<size_t>(end) * kFramesPerRefresh;
    std::printf("section %-16s %6.1f dBFS\n", s.name.c_str(), LevelDb(audio, from, to));
  }
}

void PrintScore(const std::vector<uint8_t>& file, const XmModule& m, const StereoAudio& audio,
                const Song& song) {
  std::map<std::string, int> use = EffectUse(m);
  std::printf("effects          ");
  for (const auto& [kind, cells] : use) std::printf(" %s %d,", kind.c_str(), cells);
  std::printf("\nexpressive kinds  %d\n", ExpressiveKinds(use));
  std::vector<KeySpan> keys;
  // An XM file stores no key, so the scales come from the composed song and are matched to the
  // file by order number.
  for (const SectionMark& s : song.sections) keys.push_back({s.firstOrder, s.scale});
  KeyCheck key = CheckKeys(m, keys, InstrumentTones());
  std::printf("notes off key     %zu of %d\n", key.strays.size(), key.notes);
  // At most ten strays are listed; the count above still covers them all.
  for (size_t i = 0; i < key.strays.size() && i < 10; ++i)
    std::printf("  order %d row %d channel %d pitch class %d\n", key.strays[i].order,
                key.strays[i].row, key.strays[i].channel, key.strays[i].pitchClass);
  Masking mask = LongestMasking(m, InstrumentTones());
  std::printf("longest masking   %d rows (channels %d and %d from order %d row %d)\n", mask.rows,
              mask.channelA, mask.channelB, mask.order, mask.row);
  std::printf("delayed notes     %d\n", DelayedNotes(m));
  // The median lag is taken off first, so a constant detector delay does not count against the
  // fit: an onset 20 ms late with a 12 ms lag is 8 ms off, within the 15 ms allowed.
  GridFit fit = FitToGrid(FindOnsets(audio), RowStarts(file), kGridTolerance);
  std::printf("onsets            %d, %.1f %% within %.0f ms of a row (detector lag %.1f ms)\n",
              fit.onsets, 100 * fit.onGrid, 1000 * kGridTolerance, 1000 * fit.lagSeconds);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: musiccheck SHOW.wav [MODULE.xm]\n");
    return 2;
  }
  std::string problem;
  StereoAudio audio = ReadWav(argv[1], &problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "musiccheck: %s: %s\n", argv[1], problem.c_str());
    return 1;
  }
  PrintAudio(audio, MeasureAudio(audio));
  Song song = ComposeSong();
  PrintSections(audio, song);
  if (argc == 3) {
    std::vector<uint8_t> file = ReadBytes(argv[2]);
    // The audio and section figures are already printed here, so a module that cannot be read
    // costs only the score figures and the exit code.
    XmReading xm = ReadXm(file);
    if (!xm.problem.empty()) {
      std::fprintf(stderr, "musiccheck: %s: %s\n", argv[2], xm.problem.c_str());
      return 1;
    }
    PrintScore(file, xm.module, audio, song);
  }
  return 0;
}
