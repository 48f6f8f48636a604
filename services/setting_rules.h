// The program's settings in one table: each row is everything the program
// knows of one setting (its key, its environment variable, the forms it
// accepts, its range, default and help), so that every source of a setting
// (command line, environment, settings file: services/settings.h) is checked
// the same way and the help, the settings file's template and the readers
// agree. A new setting is one row of kSettings (setting_rules.cpp) and the
// code that reads it.
// A value that is not accepted is never used silently: a warning on standard
// error names the setting, the value and the accepted forms, and the default
// or the nearest valid value is used instead.
#pragma once
#include <cstddef>
#include <string>

enum class SettingKind {
  kFlag,    // 1 or 0, also on/off, yes/no, true/false
  kChoice,  // one of the setting's words
  kNumber,  // a whole number within the setting's range, decimal or 0x hexadecimal
  kSize,    // WIDTHxHEIGHT, each within the setting's range
  kText,    // printable UTF-8 text of at most the setting's high bytes
};

// A word of a choice and the value the readers get for it.
struct SettingChoice {
  const char* word;
  long long value;
};

// The values of the choices their readers test for.
enum : long long {
  kAspectFourToThree = 0,
  kAspectSquare = 1,
  kScalingSharpBilinear = 0,
  kScalingInteger = 1,
};

struct SettingSpec {
  const char* key;      // "window-size": the command line's --name and the settings file's key
  const char* envName;  // "DEMO_WINDOW_SIZE": DEMO_ and the key in capitals
  SettingKind kind;
  const char* accepted;          // the accepted forms, for the help and the warnings
  const SettingChoice* choices;  // kChoice: ended by a null word
  long long low, high;           // kNumber, kSize: the range; kText: high is the length
  bool nearest;                  // out of range: the nearest end of it, else the default
  const char* defaultValue;      // in one of the accepted forms; "" when none is literal
  const char* help;              // one line
  bool environmentOnly = false;  // a test's hook: not in the help, the file or the command line
};

// A setting as read: `given` when a valid value (or the nearest valid one)
// was there to use; otherwise the setting's default, when it has one.
struct SettingValue {
  bool given = false;
  long long number = 0;             // kFlag: 0 or 1; kChoice: the word's value; kNumber
  long long width = 0, height = 0;  // kSize
  std::string text;                 // kText
  std::string origin;               // where a given value came from, as warnings name it
};

// Every row of the table, the environment-only ones too.
const SettingSpec* SettingRows(size_t* count);
// The row whose environment variable is `envName`; null for a name that is not a setting.
const SettingSpec* FindSettingRule(const char* envName);

// Narrows the range of a number once the machine tells it (the displays there are).
void SetSettingRange(const char* envName, long long low, long long high);

// Checks `text` against the setting `envName`, warning about a value it does
// not accept. Null or empty text is the default, unwarned. `where` names the
// value in the warning ("--window-size=abc", "settings.ini:3: window-size =
// abc"); empty, it is "<envName>=<value>".
SettingValue CheckSetting(const char* envName, const char* text, const std::string& where = "");

// The setting's default as its reader gets it; not `given`.
SettingValue SettingDefault(const SettingSpec& spec);

// The word of a choice for `value`; null when none has it. The first word
// with the value is the one the program writes.
const char* SettingWord(const SettingSpec& spec, long long value);

// "demo: <where>: <problem>; <what is used instead>", on standard error.
// `where` is "<envName>=<value>", or the value's origin while CheckSetting
// checks it.
void WarnSetting(const char* envName, const std::string& value, const std::string& problem,
                 const std::string& instead);
// The same about a value already read, named by its origin.
void WarnSettingValue(const SettingValue& value, const std::string& problem,
                      const std::string& instead);

// Text from outside (a value, a line of a file, a path) as a message may
// quote it: at most `limit` bytes of it, cut at a whole character with "..."
// after; control characters, bytes that are not UTF-8 and backslashes escaped
// (\n, \e, \xNN, \\), so no message floods the terminal or drives it.
std::string QuotedExcerpt(const std::string& text, size_t limit = 80);
