// demo-tool: everything around the show that is not the show itself. The
// subcommands that play it do so in virtual time, in the current directory.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "tools/demo-tool/command.h"

namespace {

std::map<std::string, ToolCommand>& Commands() {
  static std::map<std::string, ToolCommand> commands;
  return commands;
}

void PrintHelp(FILE* out) {
  std::fprintf(out, "usage: demo-tool COMMAND [ARGS]\n\ncommands:\n");
  for (const auto& [name, command] : Commands())
    std::fprintf(out, "  %-10s %s\n", name.c_str(), command.summary);
  std::fprintf(out, "\n'demo-tool COMMAND --help' describes one command.\n");
}

}  // namespace

bool RegisterToolCommand(const ToolCommand& command) {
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

int CheckStandardOutput(int code) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  if (errno != 0)
    std::fprintf(stderr, "demo-tool: writing standard output failed: %s\n", std::strerror(errno));
  else
    std::fprintf(stderr, "demo-tool: writing standard output failed\n");
  std::clearerr(stdout);
  return code != 0 ? code : 1;
}

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintHelp(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  auto it = Commands().find(argv[1]);
  if (it == Commands().end()) {
    std::fprintf(stderr, "demo-tool: unknown command '%s'\n", argv[1]);
    PrintHelp(stderr);
    return 2;
  }
  return CheckStandardOutput(it->second.run(argc - 1, argv + 1));
}
