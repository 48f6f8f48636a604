// Reading a program's command line against a table of options: "--name
// value" and "--name=value" alike, flags without a value, "--" ending the
// options. The caller decides what an unknown option means: the show takes
// any argument it does not know as the wish for the sound set-up, the tool
// refuses it.
#pragma once
#include <string>
#include <vector>

struct OptionSpec {
  const char* name;       // without the dashes: "window-size"
  const char* valueName;  // "WxH" in the help; null for a flag, which takes no value
  const char* help;       // one line
  char shortName = 0;     // 'h' for -h; 0 for none
};

struct OptionValue {
  const OptionSpec* spec;
  std::string value;  // empty for a flag
};

struct CommandLine {
  std::vector<OptionValue> options;     // in the order given
  std::vector<std::string> positional;  // everything that is not an option
  std::vector<std::string> unknown;     // options not in the table, as written
  std::string error;                    // the first fault: a missing or unwanted value
};

// Reads argv[first..argc-1]. An option's value is the rest of the word after
// '=' or else the next word; an option that needs a value and is last (or
// given "--flag=x") sets `error`, naming the option. Returns error.empty().
bool ParseCommandLine(int argc, char** argv, int first, const std::vector<OptionSpec>& specs,
                      CommandLine* out);

// The table as help lines: "  --window-size WxH   initial window size".
std::string DescribeOptions(const std::vector<OptionSpec>& specs);

// The option of the table nearest to `word` as written ("--fulscreen"), by
// the fewest letters added, removed or changed; null when none is near.
const OptionSpec* NearestOption(const std::vector<OptionSpec>& specs, const std::string& word);

// The value given last for option `name`, or null when it was not given.
const OptionValue* LastOption(const CommandLine& line, const char* name);
