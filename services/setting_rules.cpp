/*
 * Checks the text of a setting against its row in one table and turns it into a typed value.
 * CheckSetting finds the row, Check picks the test for the row's kind, and refused text is warned
 * about on stderr and replaced by the row's default. While a check runs, checkedWhere tells
 * WarnSetting how to name the value, so the checkers need not pass that along. The table can
 * change: SetSettingRange alters a row's limits, which affects only the checks made after it.
 */
#include "services/setting_rules.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/inject.h"

namespace {

// The lists of choices end with a null word, which is where CheckWord and SettingWord stop
// walking.
const SettingChoice kAspects[] = {
    {"4:3", kAspectFourToThree}, {"square", kAspectSquare}, {nullptr, 0}};
// "sharp" is a second word for the same value. SettingWord returns the first match, so
// "sharp-bilinear" has to stay ahead of it to be the word shown.
const SettingChoice kScalings[] = {{"sharp-bilinear", kScalingSharpBilinear},
                                   {"integer", kScalingInteger},
                                   {"sharp", kScalingSharpBilinear},
                                   {nullptr, 0}};
// In the order the sound set-up offers them; the value is the rate in Hz.
const SettingChoice kSoundRates[] = {
    {"22050", 22050}, {"44100", 44100}, {"48000", 48000}, {nullptr, 0}};
// In the order the sound set-up offers them; the value is the channels in
// the hundreds and the bits below: 216 is stereo at 16 bits.
const SettingChoice kSoundModes[] = {
    {"stereo-16", 216}, {"stereo-8", 208}, {"mono-16", 116}, {"mono-8", 108}, {nullptr, 0}};
// The failures named in platform/inject.h; the value is unused.
const SettingChoice kFailures[] = {{"display", 0},
                                   {"mode", 0},
                                   {"zbuf", 0},
                                   {"backbuffer", 0},
                                   {"vortex", 0},
                                   {"swirl", 0},
                                   {"polarangle", 0},
                                   {"polardistance", 0},
                                   {"patternread", 0},
                                   {"pcx-seek-start", 0},
                                   {"pcx-seek-marker", 0},
                                   {"pcx-pixels", 0},
                                   {"pcx-palette", 0},
                                   {"pcx-seek-palette", 0},
                                   {"pcx-seek-data", 0},
                                   {"pcx-close", 0},
                                   {"audio-open", 0},
                                   {nullptr, 0}};

constexpr const char* kPrintable = "printable text of up to 200 characters";

// A window is clamped to the desktop where it opens; a display that is not
// there is the primary one. The display range is narrowed to the displays
// the machine has once they are known.
SettingSpec kSettings[] = {
    {"window-size", "DEMO_WINDOW_SIZE", SettingKind::kSize, "WIDTHxHEIGHT, e.g. 960x720", nullptr,
     1, 1 << 20, true, "",
     "the window's size (default: the largest whole multiple of the picture that fits the "
     "desktop)"},
    {"aspect", "DEMO_ASPECT", SettingKind::kChoice, "4:3 or square", kAspects, 0, 0, false, "4:3",
     "4:3 as on the original display, or square pixels"},
    {"scaling", "DEMO_SCALING", SettingKind::kChoice, "sharp-bilinear (or sharp) or integer",
     kScalings, 0, 0, false, "sharp-bilinear",
     "sharp-bilinear: a whole multiple, then smooth to the window; integer: whole multiples only"},
    {"fullscreen", "DEMO_FULLSCREEN", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false, "no",
     "start in desktop fullscreen"},
    {"vsync", "DEMO_VSYNC", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false, "no",
     "wait for the monitor's vsync when presenting (no tearing, less exact pacing)"},
    {"display", "DEMO_DISPLAY", SettingKind::kNumber, "a display number from 0", nullptr, 0, 255,
     false, "0", "the display (monitor) to open the window on"},
    {"notes", "DEMO_NOTES", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false, "on",
     "notes over the picture: pause, volume, seeking, screenshots"},
    {"screenshot-dir", "DEMO_SCREENSHOT_DIR", SettingKind::kText, "a folder", nullptr, 0, 4096,
     false, "", "where F12 saves screenshots (default: the pictures folder, else the current one)"},
    {"data-dir", "DEMO_DATA_DIR", SettingKind::kText, "a folder", nullptr, 0, 4096, false, "",
     "the folder that holds PICS and treo2.xm (default: searched, see below)"},
    {"volume", "DEMO_VOLUME", SettingKind::kNumber, "a percentage from 0 to 100", nullptr, 0, 100,
     true, "100", "the music's volume at the start, in percent"},
    {"sound-device", "DEMO_SOUND_DEVICE", SettingKind::kText,
     "an output device's name, or No Sound", nullptr, 0, 200, false, "",
     "the sound output as the set-up lists it (default: the first that opens)"},
    {"sound-rate", "DEMO_SOUND_RATE", SettingKind::kChoice, "22050, 44100 or 48000", kSoundRates, 0,
     0, false, "44100", "the mixing rate"},
    {"sound-mode", "DEMO_SOUND_MODE", SettingKind::kChoice,
     "stereo-16, stereo-8, mono-16 or mono-8", kSoundModes, 0, 0, false, "stereo-16",
     "the output mode"},
    {"sound-messages", "DEMO_SOUND_MESSAGES", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false,
     "no", "keep the sound library's own messages on standard error (ALSA's, for one)"},
    {"start-ticks", "DEMO_START_TICKS", SettingKind::kNumber,
     "BIOS ticks from 0 to 1573039 (0x1800AF)", nullptr, 0, 0x1800AF, true, "0",
     "the BIOS tick counter at the start, to try the midnight wrap"},
    // The fill threads' largest count is kMostBandThreads of raster/row_bands.h.
    {"threads", "DEMO_THREADS", SettingKind::kNumber, "a thread count from 1 to 8", nullptr, 1, 8,
     true, "", "the threads that draw a frame's fills (default: one a core)"},
    {"contact1", "DEMO_CONTACT1", SettingKind::kText, kPrintable, nullptr, 0, 200, false,
     "kelp@sailing-demo.example.org", "first contact address of the closing message"},
    {"contact2", "DEMO_CONTACT2", SettingKind::kText, kPrintable, nullptr, 0, 200, false,
     "http://sailing-demo.example.org/", "second contact address of the closing message"},
    {"inject-failure", "DEMO_INJECT_FAILURE", SettingKind::kChoice,
     "a failure named in platform/inject.h", kFailures, 0, 0, false, "",
     "a failure forced for a test", true},
};

// How the warning names the value being checked; empty: NAME=value.
std::string checkedWhere;

// No null word ends this list, as it is walked only by a range-based for loop.
constexpr SettingChoice kFlagWords[] = {{"1", 1},   {"0", 0},  {"on", 1},   {"off", 0},
                                        {"yes", 1}, {"no", 0}, {"true", 1}, {"false", 0}};

// Digits only (or 0x and hex digits); false for anything else. Values past
// the range are cut to just outside it, so they cannot overflow.
bool ReadWhole(const std::string& text, long long high, long long* value) {
  // At least one character must follow the prefix: "0x" alone is taken as decimal and refused for
  // its "x".
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  if (digits.empty() ||
      digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return false;
  *value = 0;
  for (char c : digits) {
    // In ASCII the letters come after the digits, and setting bit 0x20 lowers a capital: "B"
    // becomes "b" and gives 11.
    int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    *value = *value * (hex ? 16 : 10) + d;
    // Tested after every digit, so the value never grows beyond one step past `high`. With a high
    // of 100, "250" goes 2, 25, 250 and is cut to 101, which callers recognise as too large.
    if (*value > high) {
      *value = high + 1;
      break;
    }
  }
  return true;
}

// Built from the row's present limits, so a range changed by SetSettingRange is the one the
// warning shows.
std::string Range(const SettingSpec& spec) {
  return std::to_string(spec.low) + " to " + std::to_string(spec.high);
}

// Callers return false right after this, which makes CheckSetting fall back to the default that
// the message announces.
void WarnExpected(const SettingSpec& spec, const std::string& text) {
  WarnSetting(spec.envName, text, std::string("expected ") + spec.accepted, "using the default");
}

// A number of the setting: out of its range, the nearest end of it.
bool CheckNumber(const SettingSpec& spec, const std::string& text, long long* value) {
  // A sign is not a digit, so "-5" is refused here as malformed and gets the default, not the low
  // end of the range.
  if (!ReadWhole(text, spec.high, value)) {
    WarnExpected(spec, text);
    return false;
  }
  if (*value < spec.low || *value > spec.high) {
    // The row decides what happens outside the range: a volume of 250 becomes 100, while a display
    // of 300 is refused and the default stands.
    if (!spec.nearest) {
      WarnSetting(spec.envName, text, "outside " + Range(spec), "using the default");
      return false;
    }
    long long nearest = *value < spec.low ? spec.low : spec.high;
    WarnSetting(spec.envName, text, "outside " + Range(spec), "using " + std::to_string(nearest));
    *value = nearest;
  }
  return true;
}

bool CheckSize(const SettingSpec& spec, const std::string& text, SettingValue* value) {
  // The first x separates the sides, so "960x720" gives 960 and 720. A width with a 0x prefix
  // cannot be written, as its own x would be the separator.
  size_t x = text.find_first_of("xX");
  long long w = 0, h = 0;
  // A side below the low limit refuses the whole size, as in "0x720"; only sides that are too
  // large are cut to fit.
  bool ok = x != std::string::npos && ReadWhole(text.substr(0, x), spec.high, &w) &&
            ReadWhole(text.substr(x + 1), spec.high, &h) && w >= spec.low && h >= spec.low;
  if (!ok) {
    WarnExpected(spec, text);
    return false;
  }
  // ReadWhole returns high + 1 for anything larger, so this test catches it. "2000000x720" becomes
  // 1048576x720, the other side staying as given.
  if (w > spec.high || h > spec.high) {
    w = w > spec.high ? spec.high : w;
    h = h > spec.high ? spec.high : h;
    WarnSetting(spec.envName, text, "larger than " + std::to_string(spec.high) + " a side",
                "using " + std::to_string(w) + "x" + std::to_string(h));
  }
  value->width = w;
  value->height = h;
  return true;
}

// The length of the UTF-8 character at `at` (1 to 4 bytes), or 0 when the
// bytes there are not one.
size_t Utf8Length(const std::string& text, size_t at) {
  // The first byte decides the length. 0x80 to 0xC1 and 0xF5 upwards cannot start a character and
  // leave the length at 0.
  unsigned char c = static_cast<unsigned char>(text[at]);
  size_t length = 0;
  if (c < 0x80)
    length = 1;
  else if (c >= 0xC2 && c <= 0xDF)
    length = 2;
  else if (c >= 0xE0 && c <= 0xEF)
    length = 3;
  else if (c >= 0xF0 && c <= 0xF4)
    length = 4;
  // Checked before the continuation bytes are read, so a character cut off by the end of the text
  // is refused without reading beyond it.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  // For a one-byte character at the very end this reads the string's terminating null, which
  // std::string allows; the value matters only for the longer forms below.
  unsigned char next = static_cast<unsigned char>(text[at + 1]);
  // The second byte settles these cases: ED A0 80 would be the surrogate U+D800, and F4 90 80 80
  // would be U+110000.
  if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) || (c == 0xF0 && next < 0x90) ||
      (c == 0xF4 && next >= 0x90))
    return 0;  // overlong, a surrogate, or past U+10FFFF
  return length;
}

// Printable: UTF-8 with no control character.
bool Printable(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    size_t length = Utf8Length(text, at);
    unsigned char c = static_cast<unsigned char>(text[at]);
    // The length is tested before the loop advances by it, since adding a length of 0 would never
    // end.
    if (length == 0 || c < 0x20 || c == 0x7F) return false;
    at += length;
  }
  return true;
}

bool CheckText(const SettingSpec& spec, const std::string& text) {
  if (Printable(text) && static_cast<long long>(text.size()) <= spec.high) return true;
  WarnExpected(spec, text);
  return false;
}

bool CheckWord(const SettingSpec& spec, const std::string& text, long long* value) {
  // Flags ignore case but choices must match exactly: "ON" is accepted for a flag, while "Square"
  // is refused for the aspect.
  if (spec.kind == SettingKind::kFlag) {
    for (const SettingChoice& flag : kFlagWords) {
      if (strcasecmp(flag.word, text.c_str()) == 0) {
        *value = flag.value;
        return true;
      }
    }
  } else {
    for (const SettingChoice* choice = spec.choices; choice->word != nullptr; ++choice) {
      if (text == choice->word) {
        *value = choice->value;
        return true;
      }
    }
  }
  WarnExpected(spec, text);
  return false;
}

// Fills only the fields that belong to the row's kind. When `given` comes back false, the checker
// has already printed its warning, so callers add none.
SettingValue Check(const SettingSpec& spec, const std::string& text) {
  SettingValue value;
  switch (spec.kind) {
    case SettingKind::kFlag:
    case SettingKind::kChoice:
      value.given = CheckWord(spec, text, &value.number);
      break;
    case SettingKind::kNumber:
      value.given = CheckNumber(spec, text, &value.number);
      break;
    case SettingKind::kSize:
      value.given = CheckSize(spec, text, &value);
      break;
    case SettingKind::kText:
      value.given = CheckText(spec, text);
      if (value.given) value.text = text;
      break;
  }
  return value;
}

}  // namespace

const SettingSpec* SettingRows(size_t* count) {
  *count = sizeof kSettings / sizeof kSettings[0];
  return kSettings;
}

// Points into the live table, so a later SetSettingRange shows through a pointer obtained earlier.
// Null for an unknown name.
const SettingSpec* FindSettingRule(const char* envName) {
  for (const SettingSpec& spec : kSettings)
    if (std::strcmp(spec.envName, envName) == 0) return &spec;
  return nullptr;
}

// Changes the limits only; the row's `accepted` text and its default stay as they are. An unknown
// name changes nothing.
void SetSettingRange(const char* envName, long long low, long long high) {
  for (SettingSpec& spec : kSettings) {
    if (std::strcmp(spec.envName, envName) == 0) {
      spec.low = low;
      spec.high = high;
    }
  }
}

// The default goes through the same check as the user's text, so "44100" yields the number 44100
// and "4:3" its aspect value. A default written in the table must therefore pass its own row's
// rule.
SettingValue SettingDefault(const SettingSpec& spec) {
  if (*spec.defaultValue == '\0') return {};
  SettingValue value = Check(spec, spec.defaultValue);
  // Cleared so that callers can tell a default from a value the user set.
  value.given = false;
  return value;
}

// The machine's injected failures are named in a setting; a name of none is
// told as any bad value is, once for each value.
const bool kFailureNamesChecked =
    (SetFailureNameCheck([](const char* named) { CheckSetting("DEMO_INJECT_FAILURE", named); }),
     true);

SettingValue CheckSetting(const char* envName, const char* text, const std::string& where) {
  const SettingSpec* spec = FindSettingRule(envName);
  if (spec == nullptr) return {};
  // Empty text counts as not set: the default is returned without a warning.
  if (text == nullptr || *text == '\0') return SettingDefault(*spec);
  // Set before Check, whose warnings read it, and cleared below so that a later direct call of
  // WarnSetting does not name this value.
  checkedWhere = where.empty() ? std::string(envName) + "=" + QuotedExcerpt(text) : where;
  SettingValue value = Check(*spec, text);
  // An accepted value keeps its origin, so WarnSettingValue can still name it after checkedWhere
  // is cleared.
  if (value.given)
    value.origin = checkedWhere;
  else
    value = SettingDefault(*spec);
  checkedWhere.clear();
  return value;
}

const char* SettingWord(const SettingSpec& spec, long long value) {
  if (spec.kind == SettingKind::kFlag) return value ? "yes" : "no";
  // Rows without choices hold a null list, hence the first test. For sound-mode, 216 gives
  // "stereo-16"; a number no choice has gives null.
  for (const SettingChoice* choice = spec.choices; choice && choice->word; ++choice)
    if (choice->value == value) return choice->word;
  return nullptr;
}

void WarnSetting(const char* envName, const std::string& value, const std::string& problem,
                 const std::string& instead) {
  // Outside CheckSetting nothing has set checkedWhere, and the name is put together from the
  // arguments.
  const std::string where =
      checkedWhere.empty() ? std::string(envName) + "=" + QuotedExcerpt(value) : checkedWhere;
  std::fprintf(stderr, "demo: %s: %s; %s\n", where.c_str(), problem.c_str(), instead.c_str());
}

// For a problem found after the value was accepted, when only its stored origin still tells where
// it came from.
void WarnSettingValue(const SettingValue& value, const std::string& problem,
                      const std::string& instead) {
  std::fprintf(stderr, "demo: %s: %s; %s\n", value.origin.c_str(), problem.c_str(),
               instead.c_str());
}

// Makes text fit for one line of a message: control characters and bytes that are not UTF-8 become
// visible escapes, and other characters pass unchanged. It adds no quotation marks itself.
std::string QuotedExcerpt(const std::string& text, size_t limit) {
  static const char kHex[] = "0123456789abcdef";
  std::string quoted;
  size_t at = 0;
  while (at < text.size()) {
    size_t length = Utf8Length(text, at);
    // The limit counts bytes of the source, not of the longer escaped result, and a character is
    // never split. With a limit of 4, "abc" followed by a two-byte character stops after "abc",
    // since 3 + 2 is more than 4.
    if (at + (length ? length : 1) > limit) break;
    unsigned char c = static_cast<unsigned char>(text[at]);
    // Doubled, so that a backslash in the text cannot be mistaken for the start of an escape.
    if (c == '\\') {
      quoted += "\\\\";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == 0x1B) {
      quoted += "\\e";
    } else if (length == 0 || c < 0x20 || c == 0x7F) {
      // Both hex digits are written, so byte 0x07 becomes \x07 and a stray 0xFF becomes \xff.
      quoted += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
      // An invalid byte has length 0; counting it as one byte keeps the loop moving and lets the
      // next byte be judged afresh.
      length = 1;
    } else {
      quoted.append(text, at, length);
    }
    at += length;
  }
  // The dots appear only when the limit stopped the loop with text left over.
  if (at < text.size()) quoted += "...";
  return quoted;
}
