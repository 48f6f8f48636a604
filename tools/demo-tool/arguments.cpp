/*
 * Turns a subcommand's argv into typed values and builds its help text from the same option
 * tables. ReadOptions looks each argument up in the tables and hands the value to that row's
 * reader, a closure that checks the text and stores the result through a target given when the
 * table was made, so the targets must outlive the table. A reader that refuses gives only the
 * reason; ReadOptions puts the command, option and value in front of it and stops. What earlier
 * options stored by then stays stored.
 */
#include "tools/demo-tool/arguments.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "demo/show_sequence.h"
#include "platform/machine.h"
#include "platform/seek.h"
#include "services/setting_rules.h"

bool ParseDecimal(const std::string& text, long long low, long long high, long long* value,
                  std::string* why) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    *why = "'" + QuotedExcerpt(text) + "' is not a decimal number from " + range;
    return false;
  }
  // Past 18 digits the value can only be out of range; stop before it overflows.
  size_t first = text.find_first_not_of('0');
  // Leading zeros are not counted, and npos means the text is all zeros. At most 18 digits go on,
  // and 999999999999999999 fits a long long, so stoll cannot throw.
  if (first != std::string::npos && text.size() - first > 18) {
    *why = text + " is outside " + range;
    return false;
  }
  *value = first == std::string::npos ? 0 : std::stoll(text.substr(first));
  // *value is already written when this check fails, so callers may use it only after true.
  if (*value < low || *value > high) {
    *why = text + " is outside " + range;
    return false;
  }
  return true;
}

ValueReader DecimalValue(long long low, long long high, std::function<void(long long)> store) {
  // store runs only once the range is checked. DecimalInto relies on that: its cast keeps the
  // number as long as low to high fits the target's type.
  return [low, high, store](const std::string& text, std::string* why) {
    long long n;
    if (!ParseDecimal(text, low, high, &n, why)) return false;
    store(n);
    return true;
  };
}

ValueReader TimeValue(int64_t* refresh) {
  return [refresh](const std::string& text, std::string* why) {
    if (SeekParseTime(text.c_str(), refresh)) return true;
    *why = "not a refresh or a time (1234, 1:23.5 or 83.5s)";
    return false;
  };
}

const std::vector<KeyName>& KeyNames() {
  // Built on the first call and kept to the program's end, so the reference stays valid and static
  // initialisers may call this too.
  static const std::vector<KeyName> names = {
      {"esc", kKeyEscape},
      {"enter", 13},
      {"space", 32},
      {"pause", kKeyPause},
      {"right", kKeySeekForward},
      {"left", kKeySeekBack},
      {"pgdn", kKeyNextStep},
      {"pgup", kKeyPreviousStep},
      {"home", kKeySeekStart},
  };
  return names;
}

std::string KeyNameList() {
  std::string list;
  for (const KeyName& key : KeyNames()) list += (list.empty() ? "" : ", ") + std::string(key.name);
  return list;
}

namespace {

// A key by its name, else a code from 0 to 255.
bool ParseKeyCode(const std::string& text, long long* code, std::string* why) {
  for (const KeyName& key : KeyNames()) {
    if (text == key.name) {
      *code = key.code;
      return true;
    }
  }
  return ParseDecimal(text, 0, 255, code, why);
}

}  // namespace

ValueReader KeyListValue(std::vector<ScriptedKey>* keys) {
  return [keys](const std::string& spec, std::string* why) {
    std::stringstream items(spec);
    std::string item;
    // An empty spec adds no key and still succeeds. A comma at the end is accepted, but an empty
    // item between two commas has no '@' and is refused. Keys are appended, so those before a bad
    // item stay in the list.
    while (std::getline(items, item, ',')) {
      size_t at = item.find('@');
      long long code, refresh;
      if (at == std::string::npos) {
        *why = "'" + QuotedExcerpt(item) + "' is not KEY@REFRESH";
        return false;
      }
      // On failure *why holds ParseDecimal's reason, which is built into the longer message.
      if (!ParseKeyCode(item.substr(0, at), &code, why)) {
        *why = "the key: " + *why + " and not a key's name (" + KeyNameList() + ")";
        return false;
      }
      if (!ParseDecimal(item.substr(at + 1), 0, kLastRefresh, &refresh, why)) {
        *why = "the refresh: " + *why;
        return false;
      }
      keys->push_back({static_cast<uint32_t>(refresh), static_cast<int>(code)});
    }
    return true;
  };
}

ValueReader StepListValue(uint32_t* mask) {
  return [mask](const std::string& spec, std::string* why) {
    std::stringstream items(spec);
    std::string item;
    while (std::getline(items, item, ',')) {
      size_t dash = item.find('-');
      long long first, last;
      // A single step becomes a range of itself, so "12" runs the loop below once. "-5" and "5-"
      // fail because one side is empty.
      bool ok = dash == std::string::npos
                    ? ParseDecimal(item, 1, kShowStepCount, &first, why) && (last = first, true)
                    : ParseDecimal(item.substr(0, dash), 1, kShowStepCount, &first, why) &&
                          ParseDecimal(item.substr(dash + 1), 1, kShowStepCount, &last, why);
      // ok is tested first here and below, since a failed parse can leave first or last unset.
      if (ok && first > last) *why = "the range '" + QuotedExcerpt(item) + "' runs backwards";
      if (!ok || first > last) return false;
      // Step 1 is bit 0: "5-7,12" sets bits 4, 5, 6 and 11, giving 0x870. Steps named twice change
      // nothing.
      for (long long step = first; step <= last; ++step) *mask |= 1u << (step - 1);
    }
    // An empty spec is caught here, provided the target starts at 0.
    if (*mask == 0) *why = "no step is named";
    return *mask != 0;
  };
}

ValueReader TextValue(std::string* text) {
  return [text](const std::string& given, std::string*) {
    *text = given;
    return true;
  };
}

ValueReader ChoiceValue(std::vector<std::string> choices, std::string* choice) {
  return [choices, choice](const std::string& text, std::string* why) {
    if (std::find(choices.begin(), choices.end(), text) != choices.end()) {
      *choice = text;
      return true;
    }
    *why = "not one of";
    for (const std::string& known : choices) *why += " " + known;
    return false;
  };
}

ValueReader FlagValue(bool* flag) {
  return [flag](const std::string&, std::string*) {
    *flag = true;
    return true;
  };
}

namespace {

const ToolOption* FindOption(const std::vector<const OptionTable*>& tables,
                             const std::string& name) {
  // The first match wins, in the order of the tables. Names must match whole, so "--crf=20" is not
  // found and ends up as an unknown option.
  for (const OptionTable* table : tables)
    for (const ToolOption& option : *table)
      if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

bool ReadOptions(const std::string& command, int argc, char** argv,
                 const std::vector<const OptionTable*>& tables, std::vector<std::string>* rest) {
  const std::string who = "demo-tool " + command + ": ";
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const ToolOption* option = optionsEnded ? nullptr : FindOption(tables, arg);
    if (option == nullptr) {
      // Only the first "--" is dropped; a later one is an ordinary argument. A single dash, as in
      // "-x", is no option here and goes to rest.
      if (!optionsEnded && arg == "--") {
        optionsEnded = true;
      } else if (!optionsEnded && arg.rfind("--", 0) == 0) {
        std::fprintf(stderr, "%sunknown option '%s'\n", who.c_str(), QuotedExcerpt(arg).c_str());
        return false;
      } else {
        rest->push_back(arg);
      }
      continue;
    }
    if (option->valueName != nullptr && i + 1 == argc) {
      std::fprintf(stderr, "%s%s needs a value (%s)\n", who.c_str(), arg.c_str(),
                   option->valueName);
      return false;
    }
    // The next argument is taken as the value whatever it looks like, even "--" or another
    // option's name.
    const std::string value = option->valueName != nullptr ? argv[++i] : "";
    std::string why;
    if (!option->read(value, &why)) {
      std::fprintf(stderr, "%sbad %s '%s': %s\n", who.c_str(), arg.c_str(),
                   QuotedExcerpt(value).c_str(), why.c_str());
      return false;
    }
  }
  return true;
}

std::string OptionsHelp(const OptionTable& table) {
  constexpr size_t kWidth = 80;
  size_t column = 0;
  auto head = [](const ToolOption& option) {
    return std::string(option.name) + (option.valueName ? std::string(" ") + option.valueName : "");
  };
  for (const ToolOption& option : table) column = std::max(column, head(option).size());
  // Two blanks before the head and at least two after it: with "--preset P" (10) the longest, help
  // starts after 14 characters.
  column += 4;
  std::string text;
  for (const ToolOption& option : table) {
    std::string line = "  " + head(option);
    line.resize(column - 1, ' ');
    std::stringstream words(option.help);
    std::string word;
    while (words >> word) {
      // The second test holds only once the line has a word of help, so a word too long for the
      // width overruns it instead of leaving an empty line before it.
      if (line.size() + 1 + word.size() > kWidth && line.size() > column) {
        text += line + "\n";
        line = std::string(column - 1, ' ');
      }
      line += " " + word;
    }
    text += line + "\n";
  }
  return text;
}
