// The README's tables of keys, exit codes and settings against the
// program's own help, which is drawn from the tables the program acts on:
// each README table lists the same rows, no more and no fewer, and a row's
// text starts with the help's words, so neither drifts when the other changes.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/help_listing.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using Row = std::vector<std::string>;

const std::string kReadme = std::string(DEMO_SOURCE_DIR) + "/README.md";

// A cell as it reads: the backticks dropped and "\|" a bar.
std::string CellText(std::string cell) {
  std::string text;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '`') continue;
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|') continue;
    text += cell[i];
  }
  size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

Row Cells(const std::string& line) {
  Row cells;
  std::string cell;
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|' && line[i - 1] != '\\') {
      cells.push_back(CellText(cell));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// The rows of the first table after the line `heading`, its header and
// rule left out.
std::vector<Row> ReadmeTable(const std::string& readme, const std::string& heading) {
  std::vector<Row> rows;
  size_t at = readme.find("\n" + heading + "\n");
  if (at == std::string::npos) return rows;
  std::istringstream lines(readme.substr(at + heading.size() + 2));
  std::string line;
  while (std::getline(lines, line) && line.rfind("|", 0) != 0) {
  }
  for (int row = 0; !line.empty() && line[0] == '|'; ++row, std::getline(lines, line))
    if (row >= 2) rows.push_back(Cells(line));
  return rows;
}

// "a, b" as {"a", "b"}: a cell that names several.
std::vector<std::string> Listed(const std::string& cell) {
  std::vector<std::string> items;
  std::istringstream parts(cell);
  for (std::string item; std::getline(parts, item, ',');) items.push_back(CellText(item));
  return items;
}

class Readme : public testing::Test {
 protected:
  void SetUp() override {
    ProcessResult run = RunProcess({BinaryPath("demo"), "--help"}, {DEMO_DATA_DIR});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    help = run.out;
    readme = ReadFileBytes(kReadme);
    ASSERT_FALSE(readme.empty());
  }

  // The README's two-column table under `heading` against the help's
  // listing `title`: the same heads, and each README text starts with the help's.
  void ExpectSameRows(const std::string& heading, const std::string& title) {
    const auto rows = HelpRows(help, title);
    ASSERT_FALSE(rows.empty()) << title;
    std::map<std::string, std::string> readmeRows;
    for (const Row& row : ReadmeTable(readme, heading)) {
      ASSERT_EQ(row.size(), 2u) << heading;
      readmeRows[row[0]] = row[1];
    }
    EXPECT_EQ(Heads(readmeRows), Heads(rows)) << heading;
    for (const auto& [head, text] : rows) {
      if (!readmeRows.count(head)) continue;
      EXPECT_EQ(Lowered(readmeRows[head]).rfind(Lowered(text), 0), 0u)
          << heading << " " << head << ": the README's text does not start with the help's\n  "
          << text << "\n  " << readmeRows[head];
    }
  }

  std::string help, readme;
};

TEST_F(Readme, ListsTheProgramsKeys) { ExpectSameRows("### Keys", "keys:"); }

TEST_F(Readme, ListsTheProgramsExitCodes) { ExpectSameRows("### Exit codes", "exit codes:"); }

// Every setting with its variable, as the help lists them; every option the
// table names is one of the program's, with the value it takes.
TEST_F(Readme, ListsTheProgramsSettingsAndTheirOptions) {
  std::set<std::string> helpSettings, readmeSettings, readmeOptions;
  const std::regex setting(R"(^  (\S+) +(DEMO_\S+) +.*$)");
  std::istringstream lines(help);
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, m, setting)) helpSettings.insert(m[1].str() + " " + m[2].str());
  ASSERT_FALSE(helpSettings.empty());

  const auto table = ReadmeTable(readme, "### Settings");
  ASSERT_FALSE(table.empty());
  for (const Row& row : table) {
    ASSERT_GE(row.size(), 3u);
    const auto keys = Listed(row[0]), variables = Listed(row[1]);
    ASSERT_EQ(keys.size(), variables.size()) << row[0];
    for (size_t i = 0; i < keys.size(); ++i) readmeSettings.insert(keys[i] + " " + variables[i]);
    if (!row[2].empty())
      for (const std::string& option : Listed(row[2])) readmeOptions.insert(option);
  }
  EXPECT_EQ(readmeSettings, helpSettings);

  std::set<std::string> helpOptions;
  for (const std::string& head : Heads(HelpRows(help, "options:")))
    helpOptions.insert(head.substr(head.find("--")));
  for (const std::string& option : readmeOptions)
    EXPECT_TRUE(helpOptions.count(option)) << "the README's " << option << " is no option of demo";
}

// Whatever the program takes on its command line, the README tells of.
TEST_F(Readme, NamesEveryOptionOfTheProgram) {
  const auto options = Heads(HelpRows(help, "options:"));
  ASSERT_GT(options.size(), 5u);
  for (const std::string& head : options) {
    const std::string name =
        head.substr(head.find("--"), head.find(' ', head.find("--")) - head.find("--"));
    const std::regex named("[ `]" + name + "[ =`\n]");
    EXPECT_TRUE(std::regex_search(readme, named)) << "the README does not name " << name;
  }
}

}  // namespace
