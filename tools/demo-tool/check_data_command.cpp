// demo-tool check-data: whether a data folder plays as the show intends.
// Every file the show reads is held to the rules the scenes rely on, and the
// show is then played once in virtual time from that folder, in a child of
// its own, so that a step that ends the program names itself.
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "services/data_folder.h"
#include "services/file_names.h"
#include "services/setting_rules.h"
#include "tools/datacheck/data_check.h"
#include "tools/demo-tool/command.h"

extern char** environ;

namespace {

int CheckData(int argc, char** argv);

const char* const kUsage =
    "usage: demo-tool check-data [DIR]\n\n"
    "Checks the show's files in DIR (default: the folder the show would play from)\n"
    "against what the scenes rely on: every picture there, decodable, of its size,\n"
    "sharing the palette of the pictures shown with it, with colour 255 where an\n"
    "overlay lets the picture underneath show through; the module whole and as\n"
    "long as the show; then the show played once in virtual time from DIR.\n"
    "Prints one line per finding: the file, what is wrong and what the show needs.\n"
    "Exit code 0: the folder plays as intended; 1: findings; 2: DIR cannot be read.\n";

const ToolCommand kCheckData = {"check-data", "check a data folder against the show's rules",
                                kUsage, CheckData};

struct Child {
  int code = -1;  // the exit code, or -1 when it did not exit
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  return text;
}

// This tool again, on the folder: its timeline plays the whole show. The
// outputs go to anonymous files, so neither can fill a pipe and stall it.
Child RunTimeline(const std::string& folder) {
  Child child;
  const int out = memfd_create("check-data-out", 0), err = memfd_create("check-data-err", 0);
  std::vector<std::string> words = {"demo-tool", "--data", folder, "timeline"};
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  posix_spawn_file_actions_adddup2(&actions, err, 2);
  pid_t pid = -1;
  if (out >= 0 && err >= 0 &&
      posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    child.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child.out = ReadAll(out);
    child.err = ReadAll(err);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  return child;
}

struct Timeline {
  long long refreshes = 0;  // the show's length
  int lastStep = 0;         // the last step that showed anything
};

Timeline ReadTimeline(const std::string& out) {
  Timeline timeline;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    int step = 0;
    long long first = -1, last = -1;
    const size_t close = line.rfind('"');
    if (close == std::string::npos || std::sscanf(line.c_str(), "%d", &step) != 1) continue;
    if (std::sscanf(line.c_str() + close + 1, "%lld %lld", &first, &last) != 2) continue;
    timeline.refreshes = last + 1;
    timeline.lastStep = step;
  }
  return timeline;
}

std::string FirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find('\n'));
  return line.empty() ? "no message" : line;
}

// The show from the folder: a step that ends it early is a finding.
std::vector<std::string> CheckRun(const std::string& folder, Timeline* timeline) {
  const Child child = RunTimeline(folder);
  *timeline = ReadTimeline(child.out);
  if (child.code == 0 && timeline->lastStep == kShowStepCount) return {};
  const int step = timeline->lastStep < kShowStepCount ? timeline->lastStep + 1 : kShowStepCount;
  char text[160];
  std::snprintf(text, sizeof text, "step %d (%s) ends the show with exit code %d: ", step,
                ShowSteps[step - 1].name, child.code);
  return {text + FirstLine(child.err.empty() ? child.out : child.err)};
}

bool ReadableFolder(const std::string& folder) {
  struct stat info;
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(folder.c_str(), R_OK | X_OK) == 0;
}

std::string FolderToCheck(int argc, char** argv) {
  if (argc >= 2) return argv[1];
  DataSearch search = FindDataFolder();
  return search.folder.empty() ? (search.searched.empty() ? "." : search.searched[0])
                               : search.folder;
}

int CheckData(int argc, char** argv) {
  if (WantsHelp(argc, argv, kCheckData)) return 0;
  if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] != '\0')) {
    std::fprintf(stderr, "demo-tool check-data: unexpected argument '%s'\n",
                 QuotedExcerpt(argv[argc - 1]).c_str());
    return 2;
  }
  const std::string folder = FolderToCheck(argc, argv);
  if (!ReadableFolder(folder)) {
    std::fprintf(stderr, "demo-tool check-data: cannot read the folder '%s': %s\n",
                 QuotedExcerpt(folder, 4096).c_str(), std::strerror(errno ? errno : ENOTDIR));
    return 2;
  }
  SetFileNameFolder(folder);
  std::vector<std::string> findings = CheckPictures();
  Timeline timeline;
  std::vector<std::string> run = CheckRun(folder, &timeline);
  const long long refreshes = timeline.refreshes > 0 ? timeline.refreshes : 0;
  for (const std::string& finding : CheckModule(refreshes * 1000 / 70)) findings.push_back(finding);
  // A picture fault stops the run too; its own finding says more.
  if (findings.empty()) findings = run;
  for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
  return findings.empty() ? 0 : 1;
}

const bool kRegistered = RegisterToolCommand(kCheckData);

}  // namespace
