// musiccheck: the figures by which the soundtrack is judged, measured on a
// rendering of the show (WAV) and, given the module, read from its patterns.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/musicgen/audio_figures.h"
#include "tools/musicgen/instruments.h"
#include "tools/musicgen/parts.h"
#include "tools/musicgen/score_figures.h"
#include "tools/musicgen/song.h"
#include "tools/musicgen/xm_reader.h"

namespace {

// Passed to FitToGrid in seconds and printed as milliseconds (1000 * 0.015 = 15), so the report
// follows a change here by itself.
constexpr double kGridTolerance = 0.015;  // seconds
// The help text quotes this threshold as a literal 0.95, so the two have to be changed together.
constexpr double kRepeatSimilarity = 0.95;

// Goes to stdout when asked for and to stderr after a wrong argument count. Its step numbers,
// window lengths and thresholds are plain text, not derived from the code, so a change to a
// measurement needs a matching edit here.
const char kHelp[] =
    "usage: musiccheck SHOW.wav [MODULE.xm]\n"
    "\n"
    "Measures a recording of the show (16-bit stereo WAV, as `demo-tool run --wav`\n"
    "writes it) and, given the module, reads figures from its patterns.\n"
    "\n"
    "level        RMS of both channels in dBFS, per section and per show step.\n"
    "correlation  Pearson's correlation of the left and right samples: 1 is mono,\n"
    "             0 two unrelated sides.\n"
    "mono         how much quieter the mono sum is than the stereo RMS, in dB:\n"
    "             0 for mono, 3 for unrelated sides, more where the sides cancel.\n"
    "low          the share of the energy below 100 Hz (bass and kick), from\n"
    "             8192-point Hann-windowed spectra of both channels, hop 4096;\n"
    "             at: the correlation of that band, (M - S) / (M + S) from the\n"
    "             power of the sum M and the difference S of the sides below\n"
    "             100 Hz. 1 for a centred low end, below 0 where it cancels in mono.\n"
    "lift         the greetings dome's level (step 12) minus the boat on water's\n"
    "             (step 3), in dB.\n"
    "ending       the loudest half second within the final 6 s (the last chord)\n"
    "             and when it begins, against the RMS of the 10 s before them, and\n"
    "             the final 100 ms.\n"
    "arc          the level of every 4 s, from the start.\n"
    "hook         (with the module) where the lead plays the opening theme's\n"
    "             head in any key, with its intervals and rhythm: the order and\n"
    "             row of each statement and the section it falls in.\n"
    "repetition   (with the module) the share of two-bar harmony segments that\n"
    "             repeat another at a similarity of at least 0.95. Segments: from\n"
    "             each section's first row, spans of 8 beats of 4 rows, timed by\n"
    "             the rows as the player plays them. Chroma of a beat: the power\n"
    "             of 8192-point Hann-windowed spectra (hop 2048) of the mix\n"
    "             between 110 Hz and 3520 Hz, each bin added to the pitch class of\n"
    "             its nearest equal-tempered semitone (A = 440 Hz), square-rooted.\n"
    "             Similarity of two segments: the mean over their 8 beats, in\n"
    "             order, of the cosine between the two beats' 12-class chroma\n"
    "             vectors (1: the same balance of pitch classes beat by beat).\n";

// A file that can't be opened gives an empty vector, the same result as an empty file. No error is
// reported from here; the caller passes the bytes straight on to ReadXm.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    // The result of fgetc stays an int until it has been compared with EOF. Narrowed to a byte
    // first, a 0xFF in the data could no longer be told from the end of the file.
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
  }
  return bytes;
}

// The energy shares arrive as fractions of one and are scaled to percent only for printing.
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

// Song positions count refreshes while the audio is indexed by frames, so both ends are multiplied
// by kFramesPerRefresh. The cast comes first so that the product is computed in size_t rather than
// int.
SpanFigures RefreshSpan(const StereoAudio& audio, int from, int to) {
  return MeasureSpan(audio, static_cast<size_t>(from) * kFramesPerRefresh,
                     static_cast<size_t>(to) * kFramesPerRefresh);
}

double RefreshLowShare(const StereoAudio& audio, int from, int to) {
  return ShareBelow100Hz(audio, static_cast<size_t>(from) * kFramesPerRefresh,
                         static_cast<size_t>(to) * kFramesPerRefresh);
}

double RefreshLowCorrelation(const StereoAudio& audio, int from, int to) {
  return LowBandCorrelation(audio, static_cast<size_t>(from) * kFramesPerRefresh,
                            static_cast<size_t>(to) * kFramesPerRefresh);
}

// One span's row: level, width, mono sum, peak and the low end's share and width.
void PrintSpan(const char* label, const StereoAudio& audio, int from, int to) {
  SpanFigures f = RefreshSpan(audio, from, to);
  std::printf("%-24s %6.1f dBFS  correlation %.2f  mono %.1f dB  peak %5d  low %4.1f %% at %.2f\n",
              label, f.levelDb, f.correlation, f.monoDropDb, f.peak,
              100 * RefreshLowShare(audio, from, to), RefreshLowCorrelation(audio, from, to));
}

// Each section's level and width, from its first refresh to the next one's;
// then each show step's, a step running from the section that opens it to
// the next section that opens one.
void PrintSections(const StereoAudio& audio, const Song& song) {
  const auto& sections = song.sections;
  for (size_t i = 0; i < sections.size(); ++i) {
    // A section has no length of its own: it ends where the next one starts, and the last ends at
    // the show's end. Anything recorded after showEndRefresh is therefore in no section's row.
    int end = i + 1 < sections.size() ? sections[i + 1].startRefresh : song.showEndRefresh;
    PrintSpan(("section " + sections[i].name).c_str(), audio, sections[i].startRefresh, end);
  }
  for (const ShowStepSpan& step : ShowStepSpans(song)) {
    char label[64];
    // A long step name is cut to fit the 64 bytes, terminator included. The %-24s in PrintSpan
    // only pads, so a label over 24 characters pushes its row's figures to the right.
    std::snprintf(label, sizeof label, "step %2d %s", step.showStep, step.name.c_str());
    PrintSpan(label, audio, step.startRefresh, step.endRefresh);
  }
}

// Takes the first span with this step number and measures it afresh, independently of the rows
// PrintSections has printed.
double StepLevel(const StereoAudio& audio, const Song& song, int showStep) {
  for (const ShowStepSpan& step : ShowStepSpans(song))
    if (step.showStep == showStep)
      return RefreshSpan(audio, step.startRefresh, step.endRefresh).levelDb;
  // Stands for a step the song doesn't have. It goes into the lift like a real level: with step 12
  // absent and step 3 at -20 dBFS, the lift prints as -180.0 dB.
  return -200;
}

void PrintArc(const StereoAudio& audio, const Song& song) {
  std::printf("lift              %.1f dB (greetings dome minus boat on water)\n",
              StepLevel(audio, song, 12) - StepLevel(audio, song, 3));
  EndingFigures e = MeasureEnding(audio);
  std::printf(
      "ending            last chord %.1f dBFS at %.2f s, the 10 s before %.1f dBFS, last 100 ms "
      "%.1f dBFS\n",
      e.lastChordDb, e.lastChordAt, e.beforeDb, e.lastTenthDb);
  std::printf("arc (4 s)        ");
  const size_t window = 4 * static_cast<size_t>(audio.rate);
  // The last window is cut at the end of the recording, so 10 s of audio give three figures, over
  // 4, 4 and 2 s.
  for (size_t s = 0; s < audio.Frames(); s += window)
    std::printf(" %.0f", LevelDb(audio, s, std::min(s + window, audio.Frames())));
  std::printf("\n");
}

// Row times come from the module's raw bytes, the harmony segments from the parsed module and the
// section starts from the composed song. All three have to describe the same piece, or the
// segments fall on the wrong audio.
void PrintRepetition(const std::vector<uint8_t>& file, const XmModule& m, const StereoAudio& audio,
                     const Song& song) {
  std::vector<int> orders;
  for (const SectionMark& s : song.sections) orders.push_back(s.firstOrder);
  std::vector<BeatBounds> segments;
  for (const std::vector<double>& times : HarmonySegments(m, RowStarts(file), orders)) {
    BeatBounds bounds;
    // Beat times are in seconds and become the nearest frame: at 44100 frames a second, 1.5 s is
    // frame 66150.
    for (double t : times) bounds.push_back(static_cast<size_t>(std::lround(t * audio.rate)));
    // A segment that runs past the end of the recording is left out, so a short recording lowers
    // the number of segments compared rather than adding partly empty ones.
    if (bounds.back() <= audio.Frames()) segments.push_back(std::move(bounds));
  }
  Repetition r = MeasureRepetition(audio, segments, kRepeatSimilarity);
  std::printf("repetition        %d of %d two-bar segments (%.1f %%) repeat another at >= %.2f\n",
              r.repeating, r.segments, 100 * r.Share(), kRepeatSimilarity);
}

// Keeps the differences between neighbouring notes instead of the notes themselves, which is what
// lets a transposed statement match. C4 followed by E4 parses to 49 and 53 and is stored as a step
// of 4.
Motif HookMotif() {
  Motif motif;
  std::vector<MelodyNote> notes = ParseMelody(kHookHead);
  // Each pair of neighbours gives one step and the first note's length, so n notes make n - 1
  // entries and the last note's length is not part of the motif. Writing i + 1 < size, not i <
  // size - 1, keeps an empty melody from wrapping round.
  for (size_t i = 0; i + 1 < notes.size(); ++i) {
    motif.steps.push_back(notes[i + 1].note - notes[i].note);
    motif.rows.push_back(notes[i].rows);
  }
  return motif;
}

// The last section starting at or before the order wins, which relies on sections being in
// ascending order. With starts at 0, 4 and 9, order 6 falls in the second. An order before the
// first start gives an empty name. The pointer refers to the song's own string, so the song must
// outlive it.
const char* SectionAt(const Song& song, int order) {
  const char* name = "";
  for (const SectionMark& s : song.sections)
    if (s.firstOrder <= order) name = s.name.c_str();
  return name;
}

void PrintHook(const XmModule& m, const Song& song) {
  std::vector<MotifPlace> places = FindMotif(m, kChLead, HookMotif());
  std::printf("hook              %zu statements of \"%s\" on the lead:", places.size(), kHookHead);
  for (const MotifPlace& p : places)
    std::printf(" %s (order %d row %d),", SectionAt(song, p.order), p.order, p.row);
  std::printf("\n");
}

void PrintScore(const std::vector<uint8_t>& file, const XmModule& m, const StereoAudio& audio,
                const Song& song) {
  std::map<std::string, int> use = EffectUse(m);
  std::printf("effects          ");
  for (const auto& [kind, cells] : use) std::printf(" %s %d,", kind.c_str(), cells);
  std::printf("\nexpressive kinds  %d\n", ExpressiveKinds(use));
  std::vector<KeySpan> keys;
  // A key span carries only its first order and scale, and the list keeps the order of the
  // sections.
  for (const SectionMark& s : song.sections) keys.push_back({s.firstOrder, s.scale});
  // The tone table lets one pad cell stand for the whole chord in its sample, and a drum cell for
  // no pitch at all. The masking search below is given the same table.
  KeyCheck key = CheckKeys(m, keys, InstrumentTones());
  std::printf("notes off key     %zu of %d\n", key.strays.size(), key.notes);
  // Only the first ten strays are listed; the count printed above covers them all.
  for (size_t i = 0; i < key.strays.size() && i < 10; ++i)
    std::printf("  order %d row %d channel %d pitch class %d\n", key.strays[i].order,
                key.strays[i].row, key.strays[i].channel, key.strays[i].pitchClass);
  Masking mask = LongestMasking(m, InstrumentTones());
  std::printf("longest masking   %d rows (channels %d and %d from order %d row %d)\n", mask.rows,
              mask.channelA, mask.channelB, mask.order, mask.row);
  std::printf("delayed notes     %d\n", DelayedNotes(m));
  // Onsets are heard in the recording, row times read from the module's bytes.
  GridFit fit = FitToGrid(FindOnsets(audio), RowStarts(file), kGridTolerance);
  std::printf("onsets            %d, %.1f %% within %.0f ms of a row (detector lag %.1f ms)\n",
              fit.onsets, 100 * fit.onGrid, 1000 * kGridTolerance, 1000 * fit.lagSeconds);
}

}  // namespace

// Returns 0 on success, 1 when an input can't be read and 2 for a wrong number of arguments.
int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; with a second one, the first is taken as the
  // name of the recording.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  std::string problem;
  StereoAudio audio = ReadWav(argv[1], &problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "musiccheck: %s: %s\n", argv[1], problem.c_str());
    return 1;
  }
  PrintAudio(audio, MeasureAudio(audio));
  // The song is composed anew here, even when a module is given, and supplies the section and step
  // bounds for all that follows. The recording should come from the same composition, or the rows
  // are labelled with the wrong sections.
  Song song = ComposeSong();
  PrintSections(audio, song);
  PrintArc(audio, song);
  if (argc == 3) {
    // The raw bytes are kept beside the parsed module because RowStarts works from the file
    // itself. By now the audio figures are already printed, so a bad module still leaves them on
    // stdout before the exit with 1.
    std::vector<uint8_t> file = ReadBytes(argv[2]);
    XmReading xm = ReadXm(file);
    if (!xm.problem.empty()) {
      std::fprintf(stderr, "musiccheck: %s: %s\n", argv[2], xm.problem.c_str());
      return 1;
    }
    PrintScore(file, xm.module, audio, song);
    PrintHook(xm.module, song);
    PrintRepetition(file, xm.module, audio, song);
  }
  return 0;
}
