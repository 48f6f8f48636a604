// Figures read from the pattern data as it plays, order by order: which
// effects the song uses, whether its notes keep to the key of their section,
// where two voices sit on top of each other, and when every row begins.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/musicgen/xm_module.h"

// Cells per kind of effect, the pattern and the volume column together:
// "arpeggio", "vibrato", "tremolo", "volume slide", "panning",
// "panning slide", "tone portamento", "retrigger", "sample offset",
// "note delay", "note cut", "pitch slide", "set volume", "key-off", "tempo",
// "global volume" (set or slid);
// "echo" counts notes that repeat another channel's note of the same
// instrument a few rows later and quieter.
std::map<std::string, int> EffectUse(const XmModule& module);

// The kinds above that shape a note's expression (neither tempo, key-off,
// note cut nor plain volumes).
int ExpressiveKinds(const std::map<std::string, int>& use);

// Which pitch classes an instrument sounds above the played note: {0} for a
// single tone, the chord for a chord sample, nothing for drums and noise.
using ToneTable = std::vector<std::vector<int>>;  // index: instrument number

struct KeySpan {
  int firstOrder = 0;  // the span runs to the next one's first order
  unsigned scale = 0;  // bit p set: pitch class p (0 = C) belongs to the key
};

struct StrayNote {
  int order = 0, row = 0, channel = 0, pitchClass = 0;
};

struct KeyCheck {
  int notes = 0;  // pitched notes looked at, arpeggio steps included
  std::vector<StrayNote> strays;
};

KeyCheck CheckKeys(const XmModule& module, const std::vector<KeySpan>& keys,
                   const ToneTable& tones);

// The longest run of rows in which two channels sound single tones of
// different instruments within two semitones of each other.
struct Masking {
  int rows = 0;
  int channelA = 0, channelB = 0, order = 0, row = 0;  // where the run begins
};
Masking LongestMasking(const XmModule& module, const ToneTable& tones);

// A phrase by its shape: the semitones from each note to the next and the
// rows from each onset to the next.
struct Motif {
  std::vector<int> steps, rows;
};

// Where `channel` plays the motif in any key: the order and row of the
// first note of each statement. Notes are onsets (a tone portamento is not
// one); every onset between the motif's own breaks it.
struct MotifPlace {
  int order = 0, row = 0;
};
std::vector<MotifPlace> FindMotif(const XmModule& module, int channel, const Motif& motif);

// Notes moved off their row by a note delay.
int DelayedNotes(const XmModule& module);

// The start of every row as the show's music player plays the module's
// file, in seconds from its first sample (to a millisecond and a half);
// empty if it does not load.
std::vector<double> RowStarts(const std::vector<uint8_t>& file);

// The two-bar harmony segments of a song made of sections: from each
// section's first order on, spans of 8 beats of 4 rows, as the times (in
// seconds, from `rowStarts`) at which their beats begin and the last one
// ends. A span that the next section or the song's last row cuts short is
// left out.
std::vector<std::vector<double>> HarmonySegments(const XmModule& module,
                                                 const std::vector<double>& rowStarts,
                                                 const std::vector<int>& sectionOrders);
