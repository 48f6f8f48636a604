// The program's settings and the forms each accepts, in one table, so that
// every source of a setting (command line, environment, settings file:
// platform/settings.h) is checked the same way.
// A value that is not accepted is never used silently: a warning on standard
// error names the setting, the value and the accepted forms, and the default
// or the nearest valid value is used instead.
#pragma once
#include <string>

enum class SettingKind {
  kFlag,    // 1 or 0, also on/off, yes/no, true/false
  kChoice,  // one of the rule's words
  kNumber,  // a whole number within the rule's range, decimal or 0x hexadecimal
  kSize,    // WIDTHxHEIGHT, each within the rule's range
  kText,    // printable text of at most the rule's high characters
};

struct SettingRule {
  const char* name;  // as in the environment, e.g. "DEMO_WINDOW_SIZE"
  SettingKind kind;
  const char* accepted;        // the accepted forms, for the warning
  const char* const* choices;  // kChoice: null-terminated; the first is the default
  long long low, high;         // kNumber, kSize: the range; kText: high is the length
  bool nearest;                // out of range: the nearest end of it, else the default
};

// A setting as checked: `given` when a valid value (or the nearest valid one)
// was there to use; otherwise the caller's default applies.
struct SettingValue {
  bool given = false;
  long long number = 0;             // kFlag: 0 or 1; kChoice: index into choices; kNumber
  long long width = 0, height = 0;  // kSize
  std::string text;                 // kText
};

// The rule for `name`; null for a name that is not a setting.
const SettingRule* FindSettingRule(const char* name);

// Narrows the range of a number once the machine tells it (the displays there are).
void SetSettingRange(const char* name, long long low, long long high);

// Checks `text` against the rule of `name`, warning about a value it does not
// accept. Null or empty text is the default, unwarned. `where` names the value
// in the warning ("--window-size=abc", "settings.ini:3: window-size = abc");
// empty, it is "<name>=<value>".
SettingValue CheckSetting(const char* name, const char* text, const std::string& where = "");

// "demo: <name>=<value>: <problem>; <what is used instead>", on standard error,
// with the value named as CheckSetting was told while it checks.
void WarnSetting(const char* name, const std::string& value, const std::string& problem,
                 const std::string& instead);
