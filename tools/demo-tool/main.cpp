// demo-tool: everything around the show that is not the show itself. The
// subcommands that play it do so in virtual time, from the show's data folder.
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "services/setting_rules.h"
#include "services/settings.h"
#include "services/version.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/virtual_run.h"

namespace {

// Commands register from static initialisers, as in hashes_command.cpp, whose order across files
// is not fixed. A static inside a function is built on first use, where a global map might not
// exist yet. The map also sorts the help list by name.
std::map<std::string, ToolCommand>& Commands() {
  static std::map<std::string, ToolCommand> commands;
  return commands;
}

void PrintHelp(FILE* out) {
  std::fprintf(out, "usage: %s [--data DIR] COMMAND [ARGS]\n\ncommands:\n", ProgramName());
  for (const auto& [name, command] : Commands())
    std::fprintf(out, "  %-11s %s\n", name.c_str(), command.summary);
  std::fprintf(out,
               "  %-11s %s\n\n"
               "'%s --data DIR COMMAND' plays the show from the files in DIR.\n"
               "'%s help COMMAND' or '%s COMMAND --help' describes one command.\n"
               "Options take their value as '--name value' or '--name=value'.\n"
               "'%s --version' prints the version.\n",
               "help", "describe a command", ProgramName(), ProgramName(), ProgramName(),
               ProgramName());
}

// "--name=value" becomes "--name" "value", so that every command reads both forms.
std::vector<char*> SplitInlineValues(int argc, char** argv, std::vector<std::string>* storage) {
  storage->reserve(static_cast<size_t>(argc) * 2);
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    std::string word = argv[i];
    size_t equals = word.find('=');
    optionsEnded = optionsEnded || word == "--";
    // Splits at the first equals sign, so --a=b=c gives --a and b=c, and --a= gives an empty
    // value. Words after a bare -- stay whole.
    if (!optionsEnded && word.rfind("--", 0) == 0 && equals != std::string::npos) {
      storage->push_back(word.substr(0, equals));
      storage->push_back(word.substr(equals + 1));
    } else {
      storage->push_back(word);
    }
  }
  // Pointers are taken only once storage has stopped growing, since a reallocation could move the
  // text. They point into storage, which the caller must keep alive and unchanged.
  std::vector<char*> words;
  for (std::string& word : *storage) words.push_back(word.data());
  return words;
}

int Help(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(stdout);
    return 0;
  }
  auto it = Commands().find(argv[1]);
  if (it == Commands().end()) {
    std::fprintf(stderr, "%s help: unknown command '%s'\n", ProgramName(),
                 QuotedExcerpt(argv[1]).c_str());
    return 2;
  }
  // Runs the command with --help instead of printing its stored usage, which may be null: kHashes
  // registers none and builds the text when run.
  char help[] = "--help";
  char* words[] = {argv[1], help, nullptr};
  return it->second.run(2, words);
}

}  // namespace

bool RegisterToolCommand(const ToolCommand& command) {
  // A second command of the same name replaces the first. The constant result lets a file register
  // by initialising a variable with it.
  Commands()[command.name] = command;
  return true;
}

bool WantsHelp(int argc, char** argv, const ToolCommand& command) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("%s", command.usage);
      return true;
    }
  }
  return false;
}

// The data stream of a data command is standard output too (DataOut).
int CheckStandardOutput(int code) {
  // Cleared so that a stale error is not given as the reason. A write that failed earlier still
  // shows in ferror, even when the flush succeeds.
  errno = 0;
  FILE* data = DataOut();
  bool dataWritten = data == stdout || (std::fflush(data) == 0 && !std::ferror(data));
  if (dataWritten && std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  if (errno != 0)
    std::fprintf(stderr, "demo-tool: writing standard output failed: %s\n", std::strerror(errno));
  else
    std::fprintf(stderr, "demo-tool: writing standard output failed\n");
  std::clearerr(stdout);
  std::clearerr(data);
  // A command's own failure code is kept; only success turns into 1.
  return code != 0 ? code : 1;
}

int main(int argc, char** argv) {
  // A file past the size limit is a failed write that each command reports
  // and cleans up after, not a silent end (the show's run ignores it too).
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> storage;
  std::vector<char*> words = SplitInlineValues(argc, argv, &storage);
  words.push_back(nullptr);
  argv = words.data();
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintHelp(argc < 2 ? stderr : stdout);
    return CheckStandardOutput(argc < 2 ? 2 : 0);
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", ProgramName(), ProgramVersion());
    return CheckStandardOutput(0);
  }
  // Recounted because splitting adds words: demo-tool --data=DIR hashes arrives as 3 and becomes
  // 4, the least the check below accepts. The closing null is not counted.
  argc = static_cast<int>(words.size()) - 1;
  if (std::strcmp(argv[1], "--data") == 0) {
    if (argc < 4) {
      std::fprintf(stderr, "%s: --data needs a folder and a command\n", ProgramName());
      return 2;
    }
    SetSettingFromCommandLine(*FindSetting("data-dir"), argv[2], "--data");
    // Drops the option and its folder, so that argv[1] is the command, as it is without --data.
    argc -= 2;
    argv += 2;
  }
  if (std::strcmp(argv[1], "help") == 0) return CheckStandardOutput(Help(argc - 1, argv + 1));
  auto it = Commands().find(argv[1]);
  if (it == Commands().end()) {
    std::fprintf(stderr, "%s: unknown command '%s'\n", ProgramName(),
                 QuotedExcerpt(argv[1]).c_str());
    PrintHelp(stderr);
    return 2;
  }
  // The command gets its own name as argv[0], so its arguments start at 1, where WantsHelp begins.
  return CheckStandardOutput(it->second.run(argc - 1, argv + 1));
}
