/*
 * Sorts the words of a command line into options, positional words, unknown options and a first
 * error by looking them up in the caller's table, and turns the same table into help text and
 * spelling suggestions. Recorded options point into that table, so it must outlive the
 * `CommandLine` and keep its elements in place. `LastOption` then reads the parsed result.
 */
#include "services/command_line.h"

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

// Letters added, removed, changed or swapped with their neighbour.
size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the cost of turning the first i letters of a into the first j of b.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] =
          std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
      // A swap costs one step instead of two changes: "hlep" is 1 away from "help".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

// Results are appended and an earlier `error` is kept, so `out` should come in empty. A fault does
// not stop the loop: later words are still sorted.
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
      // In "--window-size=640x480" `equals` is 13, so the name is the 11 characters from 2 on.
      // Only the first '=' splits, and "--name=" counts as giving an empty value.
      spec = FindLong(specs, word.substr(2, inlineValue ? equals - 2 : std::string::npos));
    } else if (word.size() == 2) {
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
      // The next word is taken whatever it looks like, even with a leading dash, and is not parsed
      // again.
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
    // Padding needs the widest head first: beside a head of 21 characters, "-h, --help" with 10
    // gets 13 spaces.
    width = std::max(width, head.size());
    heads.push_back(head);
  }
  std::string text;
  for (size_t i = 0; i < specs.size(); ++i)
    text += "  " + heads[i] + std::string(width + 2 - heads[i].size(), ' ') + specs[i].help + "\n";
  return text;
}

const OptionSpec* NearestOption(const std::vector<OptionSpec>& specs, const std::string& word) {
  std::string name = word.substr(0, word.find('='));
  name.erase(0, name.find_first_not_of('-'));
  const OptionSpec* nearest = nullptr;
  size_t best = 0;
  for (const OptionSpec& spec : specs) {
    const size_t distance = EditDistance(name, spec.name);
    // `best` means nothing until `nearest` is set; on a tie the earlier option stays.
    if (nearest == nullptr || distance < best) nearest = &spec, best = distance;
  }
  // A third of the name wrong is a typing slip; more is another word.
  return nearest && best * 3 <= std::max<size_t>(name.size(), 3) ? nearest : nullptr;
}

const OptionValue* LastOption(const CommandLine& line, const char* name) {
  for (auto it = line.options.rbegin(); it != line.options.rend(); ++it)
    if (std::strcmp(it->spec->name, name) == 0) return &*it;
  return nullptr;
}
