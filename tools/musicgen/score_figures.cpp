/*
 * Takes measurements of a tracker module: the effects it uses, notes outside the key, clashes
 * between channels, places of a motif and the timing of its rows. Nearly all of them come from one
 * walk, ForEachPlayedCell, and its visiting order lets callers carry per-channel state from cell
 * to cell. RowStarts instead plays the file and clocks it. HarmonySegments joins those times to
 * the module's row counts, so both must describe the same song.
 */
#include "tools/musicgen/score_figures.h"

#include <algorithm>
#include <cstdlib>

#include "demo/music_player.h"

namespace {

constexpr uint8_t kKeyOff = 97;

// Every cell of every row as it plays, with its order, row and channel.
template <typename Visit>
void ForEachPlayedCell(const XmModule& m, Visit visit) {
  // A pattern that the order list names twice is visited twice, so the counts reflect what is
  // played, not what is stored.
  for (size_t o = 0; o < m.orders.size(); ++o) {
    const XmPattern& p = m.patterns[m.orders[o]];
    // Channels vary fastest: the last channel's visit completes a row, which LongestMasking relies
    // on.
    for (int row = 0; row < p.rows; ++row)
      for (int ch = 0; ch < m.channels; ++ch)
        visit(static_cast<int>(o), row, ch, p.cells[static_cast<size_t>(row) * m.channels + ch]);
  }
}

// Related effects share one name so that they add up as one kind. Effect 0 with parameter 0 is an
// empty cell and gives null. For 0xE the high nibble picks the command: parameter 0xD3 gives 0xD,
// a note delay.
const char* EffectKind(uint8_t effect, uint8_t param) {
  switch (effect) {
    case 0x0:
      return param ? "arpeggio" : nullptr;
    case 0x1:
    case 0x2:
      return "pitch slide";
    case 0x3:
      return "tone portamento";
    case 0x4:
      return "vibrato";
    case 0x5:
      return "tone portamento";
    case 0x6:
      return "vibrato";
    case 0x7:
      return "tremolo";
    case 0x8:
      return "panning";
    case 0x9:
      return "sample offset";
    case 0xA:
      return "volume slide";
    case 0xC:
      return "set volume";
    case 0xF:
      return "tempo";
    case 0x10:
    case 0x11:
      return "global volume";
    case 0x14:
      return "key-off";
    case 0x19:
      return "panning slide";
    case 0x1B:
      return "retrigger";
    case 0x1D:
      return "tremor";
    case 0xE:
      switch (param >> 4) {
        case 0x1:
        case 0x2:
          return "pitch slide";
        case 0x9:
          return "retrigger";
        case 0xA:
        case 0xB:
          return "volume slide";
        case 0xC:
          return "note cut";
        case 0xD:
          return "note delay";
        default:
          return "extended";
      }
    default:
      return "other";
  }
}

const char* VolumeColumnKind(uint8_t v) {
  if (v >= 0x10 && v <= 0x50) return "set volume";
  if (v >= 0x60 && v < 0xA0) return "volume slide";
  if (v >= 0xA0 && v < 0xC0) return "vibrato";
  if (v >= 0xC0 && v < 0xD0) return "panning";
  if (v >= 0xD0 && v < 0xF0) return "panning slide";
  if (v >= 0xF0) return "tone portamento";
  return nullptr;
}

// The column stores volume 0..64 as 0x10..0x50, so 0x30 gives 32; any other byte counts as full
// volume.
int CellVolume(const XmCell& c) {
  return c.volume >= 0x10 && c.volume <= 0x50 ? c.volume - 0x10 : 64;
}

// With effect 3 the note is only the target of a slide, so nothing is struck anew.
bool StartsNote(const XmCell& c) { return c.note > 0 && c.note < kKeyOff && c.effect != 0x3; }

struct Played {
  int order, row;
  XmCell cell;
};

// The cells of each channel in playing order, one per row.
std::vector<std::vector<Played>> Tracks(const XmModule& m) {
  // Each row adds one cell to every track, so the same index means the same moment in all
  // channels.
  std::vector<std::vector<Played>> tracks(m.channels);
  ForEachPlayedCell(m, [&](int o, int row, int ch, const XmCell& c) {
    tracks[ch].push_back({o, row, c});
  });
  return tracks;
}

// An echo is a note that another channel struck louder, with the same pitch and instrument, one to
// eight rows before.
int CountEchoes(const XmModule& m) {
  constexpr int kMaxDelay = 8;
  std::vector<std::vector<Played>> tracks = Tracks(m);
  int echoes = 0;
  for (int ch = 0; ch < m.channels; ++ch) {
    for (size_t i = 0; i < tracks[ch].size(); ++i) {
      const XmCell& c = tracks[ch][i].cell;
      if (!StartsNote(c)) continue;
      bool echo = false;
      for (int other = 0; other < m.channels && !echo; ++other) {
        // Keeping d at or below i stops the unsigned index i - d from wrapping at the start of the
        // song.
        for (int d = 1; d <= kMaxDelay && d <= static_cast<int>(i) && other != ch; ++d) {
          const XmCell& e = tracks[other][i - d].cell;
          if (StartsNote(e) && e.note == c.note && e.instrument == c.instrument &&
              CellVolume(e) > CellVolume(c)) {
            echo = true;
            break;
          }
        }
      }
      echoes += echo;
    }
  }
  return echoes;
}

}  // namespace

std::map<std::string, int> EffectUse(const XmModule& module) {
  std::map<std::string, int> use;
  ForEachPlayedCell(module, [&](int, int, int, const XmCell& c) {
    if (const char* kind = EffectKind(c.effect, c.param)) ++use[kind];
    // Effects 5 and 6 carry on a portamento or vibrato while sliding the volume, so the cell
    // counts under both names.
    if (c.effect == 0x5 || c.effect == 0x6) ++use["volume slide"];
    if (const char* kind = VolumeColumnKind(c.volume)) ++use[kind];
  });
  if (int echoes = CountEchoes(module)) use["echo"] = echoes;
  return use;
}

int ExpressiveKinds(const std::map<std::string, int>& use) {
  static const char* const kExpressive[] = {
      "arpeggio",        "vibrato",   "tremolo",       "volume slide", "panning", "panning slide",
      "tone portamento", "retrigger", "sample offset", "note delay",   "echo",    "tremor"};
  int kinds = 0;
  // The count test comes first because at() throws for a kind the map lacks.
  for (const char* k : kExpressive) kinds += use.count(k) && use.at(k) > 0;
  return kinds;
}

KeyCheck CheckKeys(const XmModule& module, const std::vector<KeySpan>& keys,
                   const ToneTable& tones) {
  KeyCheck check;
  std::vector<int> sounding(module.channels, 0), instrument(module.channels, 0);
  ForEachPlayedCell(module, [&](int o, int row, int ch, const XmCell& c) {
    unsigned scale = 0xFFF;
    // The last matching span wins, so the spans must be sorted by firstOrder. Orders before the
    // first span keep 0xFFF, which admits all twelve pitch classes.
    for (const KeySpan& k : keys)
      if (o >= k.firstOrder) scale = k.scale;
    if (c.instrument) instrument[ch] = c.instrument;
    std::vector<int> steps;
    if (c.note > 0 && c.note < kKeyOff) sounding[ch] = c.note, steps.push_back(0);
    // An arpeggio also moves a held note, so it is checked on every row it appears: parameter 0x37
    // gives steps 0, 3 and 7. Plain held rows leave the list empty and are not counted again.
    if (c.effect == 0 && c.param) steps = {0, c.param >> 4, c.param & 0xF};
    if (sounding[ch] == 0 || instrument[ch] >= static_cast<int>(tones.size())) return;
    for (int step : steps) {
      for (int tone : tones[instrument[ch]]) {
        // XM note 1 is a C, hence the minus one: note 58 with step 3 and tone 0 gives 60 % 12 = 0,
        // a C.
        int pc = (sounding[ch] - 1 + step + tone) % 12;
        ++check.notes;
        if (!(scale >> pc & 1)) check.strays.push_back({o, row, ch, pc});
      }
    }
  });
  return check;
}

// Finds the longest run of rows in which two channels, playing different single-tone instruments,
// stay within two semitones of each other.
Masking LongestMasking(const XmModule& module, const ToneTable& tones) {
  const int n = module.channels;
  std::vector<int> note(n, 0), instrument(n, 0);
  std::vector<std::vector<int>> run(n, std::vector<int>(n, 0));
  std::vector<std::vector<Masking>> begun(n, std::vector<Masking>(n));
  Masking longest;
  auto single = [&](int ch) {
    int in = instrument[ch];
    return note[ch] > 0 && in < static_cast<int>(tones.size()) && tones[in].size() == 1;
  };
  ForEachPlayedCell(module, [&](int o, int row, int ch, const XmCell& c) {
    if (c.instrument) instrument[ch] = c.instrument;
    if (c.note == kKeyOff || c.effect == 0x14 || (c.effect == 0xE && c.param >> 4 == 0xC))
      note[ch] = 0;
    else if (c.note > 0 && c.note < kKeyOff)
      note[ch] = c.note;
    // The pairs are compared only once the whole row has updated note and instrument.
    if (ch != n - 1) return;
    for (int a = 0; a < n; ++a) {
      for (int b = a + 1; b < n; ++b) {
        bool masks = single(a) && single(b) && instrument[a] != instrument[b] &&
                     std::abs(note[a] - note[b]) <= 2;
        if (!masks) {
          run[a][b] = 0;
          continue;
        }
        if (run[a][b]++ == 0) begun[a][b] = {0, a, b, o, row};
        // The strict comparison keeps the earliest of equally long runs.
        if (run[a][b] > longest.rows) longest = begun[a][b], longest.rows = run[a][b];
      }
    }
  });
  return longest;
}

// Compares intervals and row distances rather than pitches, so transposed statements match too.
// motif.rows needs an entry for each step.
std::vector<MotifPlace> FindMotif(const XmModule& module, int channel, const Motif& motif) {
  struct Onset {
    int order, row, note, at;
  };
  std::vector<Onset> onsets;
  int at = 0;
  ForEachPlayedCell(module, [&](int o, int row, int ch, const XmCell& c) {
    if (ch != channel) return;
    if (StartsNote(c)) onsets.push_back({o, row, c.note, at});
    // Counts rows across the whole song, so a motif may cross a pattern boundary.
    ++at;
  });
  std::vector<MotifPlace> places;
  const size_t n = motif.steps.size();
  // A motif of n steps needs n + 1 onsets; an empty one matches nowhere.
  for (size_t i = 0; n > 0 && i + n < onsets.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < n && match; ++k)
      match = onsets[i + k + 1].note - onsets[i + k].note == motif.steps[k] &&
              onsets[i + k + 1].at - onsets[i + k].at == motif.rows[k];
    if (match) places.push_back({onsets[i].order, onsets[i].row});
  }
  return places;
}

int DelayedNotes(const XmModule& module) {
  int delayed = 0;
  ForEachPlayedCell(module, [&](int, int, int, const XmCell& c) {
    // A delay of zero ticks leaves the note in place and is not counted.
    delayed += c.note > 0 && c.effect == 0xE && c.param >> 4 == 0xD && (c.param & 0xF) > 0;
  });
  return delayed;
}

// Renders the song in pieces of 64 frames and notes when the player's row changes, so times in
// seconds are good to about 1.5 ms. The result is empty if the player cannot be created, loaded or
// started.
std::vector<double> RowStarts(const std::vector<uint8_t>& file) {
  constexpr int kRate = 44100, kPiece = 64;
  std::vector<double> starts;
  MusicPlayer* player = MusicCreate();
  SoundFailure failure;
  const bool loaded = player && MusicLoad(player, file.data(), file.size(), &failure);
  const bool started = loaded && MusicStart(player, {kRate, 2, 16}, &failure);
  bool ready = started;
  std::vector<int16_t> piece(2 * kPiece);
  MusicPosition last{-1, -1, -1};
  // The player loops: the song has ended when its position goes back.
  for (long frames = 0; ready; frames += kPiece) {
    MusicPosition at = MusicWhere(player);
    if (frames > 0 && at.position < last.position) break;
    // The change happened during the piece just rendered, so the row is dated to that piece's
    // start.
    if (frames > 0 && (at.position != last.position || at.row != last.row))
      starts.push_back(static_cast<double>(frames - kPiece) / kRate);
    last = at;
    ready = MusicRender(player, reinterpret_cast<uint8_t*>(piece.data()),
                        static_cast<int>(piece.size() * sizeof(int16_t)));
  }
  // Undoes only the steps that succeeded, in reverse order.
  if (started) MusicEnd(player);
  if (loaded) MusicUnload(player);
  if (player) MusicDestroy(player);
  return starts;
}

// Cuts each section into stretches of eight beats, 32 rows, and gives the times of their nine beat
// edges. rowStarts must hold one time per played row, counted from the song's first.
std::vector<std::vector<double>> HarmonySegments(const XmModule& module,
                                                 const std::vector<double>& rowStarts,
                                                 const std::vector<int>& sectionOrders) {
  constexpr int kRowsPerBeat = 4, kBeats = 8;
  // Running totals: patterns of 64 and 32 rows give 0, 64, 96.
  std::vector<int> firstRow{0};  // per order, and one past the last
  for (uint8_t pattern : module.orders)
    firstRow.push_back(firstRow.back() + module.patterns[pattern].rows);
  std::vector<std::vector<double>> segments;
  for (size_t s = 0; s < sectionOrders.size(); ++s) {
    const int begin = firstRow[std::min<size_t>(sectionOrders[s], module.orders.size())];
    const size_t nextOrder =
        s + 1 < sectionOrders.size() ? sectionOrders[s + 1] : module.orders.size();
    const int end = firstRow[std::min(nextOrder, module.orders.size())];
    // Stretches start afresh at each section, and a remainder shorter than 32 rows is dropped.
    for (int row = begin; row + kRowsPerBeat * kBeats <= end; row += kRowsPerBeat * kBeats) {
      // The ninth edge is the start of the row after the stretch, so a stretch without a time for
      // that row is left out.
      if (row + kRowsPerBeat * kBeats >= static_cast<int>(rowStarts.size())) break;
      std::vector<double>& beats = segments.emplace_back();
      for (int beat = 0; beat <= kBeats; ++beat)
        beats.push_back(rowStarts[row + kRowsPerBeat * beat]);
    }
  }
  return segments;
}
