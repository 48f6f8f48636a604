/*
 * Checks the text of a setting against its row in kRules and returns either a usable value or one
 * that is not given, with a warning on standard error where the text was refused or changed.
 * CheckSetting finds the row, hands the text to the checker for its kind and keeps the caller's
 * wording in checkedWhere meanwhile, which is how WarnSetting knows what to print. Rows can change
 * at run time through SetSettingRange, so a range has to be narrowed before the values it governs
 * are checked.
 */
#include "platform/setting_rules.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// CheckWord gives back a word's index, so reordering a list changes what callers read: "square" is
// 1. A value that is not given carries number 0, which is the first word.
const char* const kAspects[] = {"4:3", "square", nullptr};
// The short form has an index of its own, so a caller has to take 0 and 2 as the same scaling.
const char* const kScalings[] = {"sharp-bilinear", "integer", "sharp", nullptr};
const char* const kSoundRates[] = {"44100", "22050", "48000", nullptr};
// In the order of the set-up's output modes.
const char* const kSoundModes[] = {"stereo-16", "stereo-8", "mono-16", "mono-8", nullptr};
const char* const kFailures[] = {
    "display",         "mode",       "zbuf",          "backbuffer",       "vortex",
    "swirl",           "polarangle", "polardistance", "patternread",      "pcx-seek-start",
    "pcx-seek-marker", "pcx-pixels", "pcx-palette",   "pcx-seek-palette", "pcx-seek-data",
    "pcx-close",       "audio-open", nullptr};

// A window is clamped to the desktop where it opens; a display that is not
// there is the primary one. The display range is narrowed to the displays
// the machine has once they are known.
SettingRule kRules[] = {
    {"DEMO_WINDOW_SIZE", SettingKind::kSize, "WIDTHxHEIGHT, e.g. 960x720", nullptr, 1, 1 << 20,
     true},
    {"DEMO_ASPECT", SettingKind::kChoice, "4:3 or square", kAspects, 0, 0, false},
    {"DEMO_SCALING", SettingKind::kChoice, "sharp-bilinear (or sharp) or integer", kScalings, 0, 0,
     false},
    {"DEMO_FULLSCREEN", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false},
    {"DEMO_VSYNC", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false},
    {"DEMO_SOUND_MESSAGES", SettingKind::kFlag, "1 or 0", nullptr, 0, 1, false},
    {"DEMO_DISPLAY", SettingKind::kNumber, "a display number from 0", nullptr, 0, 255, false},
    // The fill threads' largest count is kMostBandThreads of raster/row_bands.h.
    {"DEMO_THREADS", SettingKind::kNumber, "a thread count from 1 to 8", nullptr, 1, 8, true},
    {"DEMO_START_TICKS", SettingKind::kNumber, "BIOS ticks from 0 to 1573039 (0x1800AF)", nullptr,
     0, 0x1800AF, true},
    {"DEMO_CONTACT1", SettingKind::kText, "printable text of up to 200 characters", nullptr, 0, 200,
     false},
    {"DEMO_CONTACT2", SettingKind::kText, "printable text of up to 200 characters", nullptr, 0, 200,
     false},
    {"DEMO_SCREENSHOT_DIR", SettingKind::kText, "a folder", nullptr, 0, 4096, false},
    {"DEMO_DATA_DIR", SettingKind::kText, "a folder", nullptr, 0, 4096, false},
    {"DEMO_VOLUME", SettingKind::kNumber, "a percentage from 0 to 100", nullptr, 0, 100, true},
    {"DEMO_SOUND_DEVICE", SettingKind::kText, "an output device's name, or No Sound", nullptr, 0,
     200, false},
    {"DEMO_SOUND_RATE", SettingKind::kChoice, "22050, 44100 or 48000", kSoundRates, 0, 0, false},
    {"DEMO_SOUND_MODE", SettingKind::kChoice, "stereo-16, stereo-8, mono-16 or mono-8", kSoundModes,
     0, 0, false},
    {"DEMO_INJECT_FAILURE", SettingKind::kChoice, "a failure named in platform/inject.h", kFailures,
     0, 0, false},
};

// How the warning names the value being checked; empty: NAME=value.
std::string checkedWhere;

struct FlagWord {
  const char* word;
  int value;
};
constexpr FlagWord kFlagWords[] = {{"1", 1},   {"0", 0},  {"on", 1},   {"off", 0},
                                   {"yes", 1}, {"no", 0}, {"true", 1}, {"false", 0}};

// Digits only (or 0x and hex digits); false for anything else. Values past
// the range are cut to just outside it, so they cannot overflow.
bool ReadWhole(const std::string& text, long long high, long long* value) {
  // A bare "0x" is too short to be hexadecimal; it is read as decimal and fails on its x.
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  // Signs and spaces fail too, so "-5" is no number at all and gets the default, never the nearest
  // end of a range.
  if (digits.empty() ||
      digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return false;
  *value = 0;
  for (char c : digits) {
    // Digits come before letters in ASCII, and setting bit 0x20 lowers a letter, so 'A' and 'a'
    // both give 10.
    int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    *value = *value * (hex ? 16 : 10) + d;
    // With a high of 100, "2500" runs through 2, 25 and 250, then stops as 101, which the caller
    // still sees as out of range.
    if (*value > high) {
      *value = high + 1;
      break;
    }
  }
  return true;
}

std::string Range(const SettingRule& rule) {
  return std::to_string(rule.low) + " to " + std::to_string(rule.high);
}

// A number of the rule: out of its range, the nearest end of it.
bool CheckNumber(const SettingRule& rule, const std::string& text, long long* value) {
  if (!ReadWhole(text, rule.high, value)) {
    WarnSetting(rule.name, text, std::string("expected ") + rule.accepted, "using the default");
    return false;
  }
  if (*value < rule.low || *value > rule.high) {
    // DEMO_VOLUME=150 becomes 100 and counts as given, whereas a row without `nearest` refuses the
    // value and leaves the caller its default.
    if (!rule.nearest) {
      WarnSetting(rule.name, text, "outside " + Range(rule), "using the default");
      return false;
    }
    long long nearest = *value < rule.low ? rule.low : rule.high;
    WarnSetting(rule.name, text, "outside " + Range(rule), "using " + std::to_string(nearest));
    *value = nearest;
  }
  return true;
}

bool CheckSize(const SettingRule& rule, const std::string& text, SettingValue* value) {
  // The first x or X separates the sides, so a hexadecimal width such as "0x3C0x720" is cut at its
  // own prefix and refused.
  size_t x = text.find_first_of("xX");
  long long w = 0, h = 0;
  // A side that is too small refuses the whole size, as "0x720" does with its width of 0. One that
  // is too large passes here as high + 1 and is cut below.
  bool ok = x != std::string::npos && ReadWhole(text.substr(0, x), rule.high, &w) &&
            ReadWhole(text.substr(x + 1), rule.high, &h) && w >= rule.low && h >= rule.low;
  if (!ok) {
    WarnSetting(rule.name, text, std::string("expected ") + rule.accepted, "using the default");
    return false;
  }
  // Each side is cut by itself, so the proportions may change: "2000000x720" becomes 1048576x720.
  if (w > rule.high || h > rule.high) {
    w = w > rule.high ? rule.high : w;
    h = h > rule.high ? rule.high : h;
    WarnSetting(rule.name, text, "larger than " + std::to_string(rule.high) + " a side",
                "using " + std::to_string(w) + "x" + std::to_string(h));
  }
  value->width = w;
  value->height = h;
  return true;
}

bool CheckText(const SettingRule& rule, const std::string& text) {
  bool printable = true;
  // Bytes from 0x80 up pass, which lets UTF-8 text through; as plain char they could be negative
  // and fail the comparison. The length limit below counts bytes, not letters.
  for (unsigned char c : text) printable = printable && c >= 0x20 && c != 0x7F;
  if (printable && static_cast<long long>(text.size()) <= rule.high) return true;
  WarnSetting(rule.name, printable ? text.substr(0, 40) + "..." : "...",
              std::string("expected ") + rule.accepted, "using the default");
  return false;
}

bool CheckWord(const SettingRule& rule, const std::string& text, long long* value) {
  // Flags match in any letter case, so "YES" is 1, but a choice has to match exactly: "Square" is
  // refused.
  if (rule.kind == SettingKind::kFlag) {
    for (const FlagWord& flag : kFlagWords) {
      if (strcasecmp(flag.word, text.c_str()) == 0) {
        *value = flag.value;
        return true;
      }
    }
  } else {
    for (int i = 0; rule.choices[i] != nullptr; ++i) {
      if (text == rule.choices[i]) {
        *value = i;
        return true;
      }
    }
  }
  WarnSetting(rule.name, text, std::string("expected ") + rule.accepted, "using the default");
  return false;
}

}  // namespace

const SettingRule* FindSettingRule(const char* name) {
  for (const SettingRule& rule : kRules)
    if (std::strcmp(rule.name, name) == 0) return &rule;
  return nullptr;
}

// Changes the shared row, so later checks and the range in their warnings follow it, but the
// `accepted` text stays as written. An unknown name changes nothing.
void SetSettingRange(const char* name, long long low, long long high) {
  for (SettingRule& rule : kRules) {
    if (std::strcmp(rule.name, name) == 0) {
      rule.low = low;
      rule.high = high;
    }
  }
}

SettingValue CheckSetting(const char* name, const char* text, const std::string& where) {
  SettingValue value;
  const SettingRule* rule = FindSettingRule(name);
  // An unknown name is passed over as quietly as a missing value.
  if (rule == nullptr || text == nullptr || *text == '\0') return value;
  const std::string given = text;
  checkedWhere = where;
  switch (rule->kind) {
    case SettingKind::kFlag:
    case SettingKind::kChoice:
      value.given = CheckWord(*rule, given, &value.number);
      break;
    case SettingKind::kNumber:
      value.given = CheckNumber(*rule, given, &value.number);
      break;
    case SettingKind::kSize:
      value.given = CheckSize(*rule, given, &value);
      break;
    case SettingKind::kText:
      value.given = CheckText(*rule, given);
      if (value.given) value.text = given;
      break;
  }
  // Left set, it would make a later WarnSetting call from outside a check name this value instead
  // of its own.
  checkedWhere.clear();
  // A refused value may have left a number behind, such as 256 after DEMO_DISPLAY=300, so a fresh
  // result is returned in its place.
  return value.given ? value : SettingValue{};
}

void WarnSetting(const char* name, const std::string& value, const std::string& problem,
                 const std::string& instead) {
  const std::string where = checkedWhere.empty() ? std::string(name) + "=" + value : checkedWhere;
  std::fprintf(stderr, "demo: %s: %s; %s\n", where.c_str(), problem.c_str(), instead.c_str());
}
