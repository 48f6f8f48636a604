// Every step of the show against a committed table of frame hashes, so that
// a frame that changes by accident fails with the name of its step. A change
// made on purpose writes the table again with scripts/golden-hashes.sh.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "tests/support/process.h"

namespace {

const char kTable[] = DEMO_SOURCE_DIR "/tests/show/golden_hashes.txt";

struct Golden {
  long long refresh;
  int step;
  std::string hash;
  std::string name;
};

std::vector<Golden> ReadTable() {
  std::vector<Golden> table;
  std::ifstream in(kTable);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Golden g;
    fields >> g.refresh >> g.step >> g.hash >> std::ws;
    std::getline(fields, g.name);
    table.push_back(g);
  }
  return table;
}

struct Seen {
  int step = 0;
  std::string hash;
};

// demo-tool hashes: REFRESH STEP HASH lines, then the show's own output.
std::map<long long, Seen> ParseHashes(const std::string& out) {
  std::map<long long, Seen> seen;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    long long refresh;
    Seen s;
    if (fields >> refresh >> s.step >> s.hash && s.hash.size() == 16) seen[refresh] = s;
  }
  return seen;
}

TEST(GoldenHashes, EveryStepShowsTheFramesOfTheTable) {
  const std::vector<Golden> table = ReadTable();
  ASSERT_FALSE(table.empty()) << "no table at " << kTable;
  const ProcessResult run = RunDemoTool({"hashes"}, {DEMO_DATA_DIR, {}, 600});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::map<long long, Seen> seen = ParseHashes(run.out);

  // One report per step, naming every refresh of the table that differs.
  std::map<int, std::string> names, changes;
  for (const Golden& g : table) {
    names[g.step] = g.name;
    const auto it = seen.find(g.refresh);
    if (it == seen.end())
      changes[g.step] += "\n  refresh " + std::to_string(g.refresh) + " is not shown";
    else if (it->second.step != g.step || it->second.hash != g.hash)
      changes[g.step] += "\n  refresh " + std::to_string(g.refresh) + ": step " +
                         std::to_string(it->second.step) + " hash " + it->second.hash +
                         ", the table has " + g.hash;
  }
  for (const auto& [step, change] : changes)
    ADD_FAILURE() << "step " << step << " \"" << names[step] << "\" changed:" << change
                  << "\nIf that was meant, run scripts/golden-hashes.sh and commit the table.";
  EXPECT_EQ(names.size(), static_cast<size_t>(kShowStepCount))
      << "every step of the show has its rows in the table";
}

}  // namespace
