/*
 * Sorts the words of a command line into options, positionals and unknown options by looking them
 * up in a table of OptionSpec. The options ParseCommandLine stores point into that table, so it
 * must outlive the result unchanged. LastOption searches the stored options from the back, and
 * DescribeOptions prints the same table as help.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <cstring>

namespace {

const OptionSpec* FindLong(const std::vector<OptionSpec>& specs, const std::string& name) {
  for (const OptionSpec& spec : specs)
    if (name == spec.name) return &spec;
  return nullptr;
}

const OptionSpec* FindShort(const std::vector<OptionSpec>& specs, char name) {
  for (const OptionSpec& spec : specs)
    if (spec.shortName != 0 && spec.shortName == name) return &spec;
  return nullptr;
}

std::string Dashed(const OptionSpec& spec) { return std::string("--") + spec.name; }

}  // namespace

bool ParseCommandLine(int argc, char** argv, int first, const std::vector<OptionSpec>& specs,
                      CommandLine* out) {
  bool optionsEnded = false;
  for (int i = first; i < argc; ++i) {
    std::string word = argv[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      out->positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    bool inlineValue = false;
    std::string value;
    if (word[1] == '-') {
      size_t equals = word.find('=');
      inlineValue = equals != std::string::npos;
      if (inlineValue) value = word.substr(equals + 1);
      // For "--size=4x3" equals is 6, so the name is the 4 characters from index 2, "size", and
      // the value is "4x3".
      spec = FindLong(specs, word.substr(2, inlineValue ? equals - 2 : std::string::npos));
    } else if (word.size() == 2) {
      // A short option must stand alone: "-abc" or "-h=1" misses this branch, keeps spec null and
      // is listed as unknown.
      spec = FindShort(specs, word[1]);
    }
    if (spec == nullptr) {
      out->unknown.push_back(word);
      continue;
    }
    if (spec->valueName == nullptr && inlineValue) {
      if (out->error.empty()) out->error = "option '" + Dashed(*spec) + "' takes no value";
      continue;
    }
    if (spec->valueName != nullptr && !inlineValue) {
      if (i + 1 >= argc) {
        if (out->error.empty())
          out->error = "option '" + Dashed(*spec) + "' needs a value (" + spec->valueName + ")";
        continue;
      }
      // The next word is taken as it stands, even when it starts with a dash, and ++i keeps the
      // loop from reading it again.
      value = argv[++i];
    }
    out->options.push_back({spec, value});
  }
  return out->error.empty();
}

std::string DescribeOptions(const std::vector<OptionSpec>& specs) {
  std::vector<std::string> heads;
  size_t width = 0;
  for (const OptionSpec& spec : specs) {
    std::string head = spec.shortName ? std::string("-") + spec.shortName + ", " : "    ";
    head += Dashed(spec);
    if (spec.valueName) head += std::string(" ") + spec.valueName;
    width = std::max(width, head.size());
    heads.push_back(head);
  }
  std::string text;
  // With a widest head of 21 characters, "-h, --help" (10) is padded with 23 - 10 = 13 blanks, so
  // the help texts start in one column.
  for (size_t i = 0; i < specs.size(); ++i)
    text += "  " + heads[i] + std::string(width + 2 - heads[i].size(), ' ') + specs[i].help + "\n";
  return text;
}

const OptionValue* LastOption(const CommandLine& line, const char* name) {
  for (auto it = line.options.rbegin(); it != line.options.rend(); ++it)
    if (std::strcmp(it->spec->name, name) == 0) return &*it;
  return nullptr;
}
