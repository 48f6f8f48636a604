// The tool's command lines. Numbers are decimal digits only, so "09" is nine
// and "010" ten (never octal), with no sign, blanks or anything after them.
// Each command's options are a table: every option is named once, with how
// its value is read and its help, and the reader, its messages and the
// command's help all come from that row.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/virtual.h"

// The largest refresh the show can count to.
constexpr long long kLastRefresh = UINT32_MAX;

// True with `*value` when `text` is a decimal number from `low` to `high`;
// otherwise false with `*why` saying what is wrong with it, for a message.
bool ParseDecimal(const std::string& text, long long low, long long high, long long* value,
                  std::string* why);

// Reads an option's value: false with `*why` when `text` is none. A flag's
// reader is called with an empty text.
using ValueReader = std::function<bool(const std::string& text, std::string* why)>;

struct ToolOption {
  const char* name;       // "--keys"
  const char* valueName;  // "SPEC" in the help; null for a flag
  std::string help;       // one paragraph, wrapped to the help's width
  ValueReader read;
};
using OptionTable = std::vector<ToolOption>;

// The value readers. Each stores what it read through its target.
ValueReader DecimalValue(long long low, long long high, std::function<void(long long)> store);
template <typename T>
ValueReader DecimalInto(long long low, long long high, T* target) {
  return DecimalValue(low, high, [target](long long n) { *target = static_cast<T>(n); });
}
ValueReader TimeValue(int64_t* refresh);  // a refresh, or a time as 1:23.5 or 83.5s
ValueReader KeyListValue(std::vector<ScriptedKey>* keys);  // KEY@REFRESH[,KEY@REFRESH...]
ValueReader StepListValue(uint32_t* mask);                 // 3 or 5-7,12: show steps 1 to 13
ValueReader TextValue(std::string* text);
ValueReader ChoiceValue(std::vector<std::string> choices, std::string* choice);
ValueReader FlagValue(bool* flag);

// The keys a scripted key press may name besides a code 0 to 255.
struct KeyName {
  const char* name;
  int code;
};
const std::vector<KeyName>& KeyNames();
std::string KeyNameList();  // "esc, enter, ..., home"

// Reads argv[1..argc-1] against the tables: options and their values are
// read, everything else (and all after "--") is left in `rest` in order.
// False with a message naming `command`, the option and why, on a bad or
// missing value or an option no table holds.
bool ReadOptions(const std::string& command, int argc, char** argv,
                 const std::vector<const OptionTable*>& tables, std::vector<std::string>* rest);

// The table as help lines: "  --name VALUE   help", wrapped to 80 columns.
std::string OptionsHelp(const OptionTable& table);
