// The manual pages against the programs' own help: the options, keys,
// settings and exit codes each list must be the ones the program prints,
// no more and no fewer, so that neither drifts when the other changes.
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

using Lines = std::vector<std::string>;

std::string Unescape(std::string text) {
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\\-", "-"}, {"\\(em", "-"}, {"\\&", ""}, {"\\fR", ""}, {"\\fB", ""}, {"\\fI", ""}})
    for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
  return text;
}

// A font macro's arguments as they print: ".BR \-h ", " \-\-help" is "-h, --help";
// one of a single font (".B 2, 3, 4") keeps its blanks.
std::string JoinArguments(const std::string& macro, const std::string& args) {
  std::string joined;
  bool quoted = false;
  for (char c : args) {
    if (c == '"')
      quoted = !quoted;
    else if (c != ' ' || quoted || macro.size() == 1)
      joined += c;
  }
  return joined;
}

// The page by section: its lines with font macros printed as text and other
// requests (".TP", ".PP") kept as they are.
std::map<std::string, Lines> ManualSections(const std::string& path) {
  std::map<std::string, Lines> sections;
  std::istringstream page(ReadFileBytes(path));
  std::string line, section;
  const std::regex font(R"(^\.(B|I|BI|BR|IR|RB|RI|IB) (.*)$)");
  std::smatch m;
  while (std::getline(page, line)) {
    if (line.rfind(".SH ", 0) == 0) {
      section = Unescape(line.substr(4));
      continue;
    }
    sections[section].push_back(
        Unescape(std::regex_match(line, m, font) ? JoinArguments(m[1], m[2]) : line));
  }
  return sections;
}

// The line after each ".TP": the item's heading.
std::set<std::string> Headings(const Lines& lines) {
  std::set<std::string> headings;
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i] == ".TP") headings.insert(lines[i + 1]);
  return headings;
}

// Each item's text after its heading, up to the next request, on one line.
std::map<std::string, std::string> Items(const Lines& lines) {
  std::map<std::string, std::string> items;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != ".TP") continue;
    std::string text;
    for (size_t j = i + 2; j < lines.size() && lines[j].rfind(".", 0) != 0; ++j)
      text += (text.empty() ? "" : " ") + lines[j];
    items[lines[i + 1]] = text;
  }
  return items;
}

const std::string kManuals = std::string(DEMO_SOURCE_DIR) + "/packaging/";

TEST(Manual, TheProgramsPageListsWhatItsHelpLists) {
  const ProcessResult help = RunProcess({BinaryPath("demo"), "--help"}, {DEMO_DATA_DIR});
  ASSERT_EQ(help.exitCode, 0) << help.err;
  auto page = ManualSections(kManuals + "sailing-demo.6");

  EXPECT_EQ(Headings(page["OPTIONS"]), Heads(HelpRows(help.out, "options:")));
  EXPECT_EQ(Headings(page["KEYS"]), Heads(HelpRows(help.out, "keys:")));

  // The settings as rows of the page's table: name, variable, accepted forms.
  std::set<std::string> helpSettings, pageSettings;
  const std::regex setting(R"(^  (\S+) +(DEMO_\S+) +(.*)$)");
  std::istringstream lines(help.out);
  std::smatch m;
  for (std::string line; std::getline(lines, line);)
    if (std::regex_match(line, m, setting))
      helpSettings.insert(m[1].str() + "\t" + m[2].str() + "\t" + m[3].str());
  for (const std::string& line : page["SETTINGS"])
    if (line.find("\tDEMO_") != std::string::npos) pageSettings.insert(line);
  EXPECT_FALSE(helpSettings.empty());
  EXPECT_EQ(pageSettings, helpSettings);

  // Each exit code with the meaning the help gives it, the page's words first.
  const auto codes = HelpRows(help.out, "exit codes:");
  const auto items = Items(page["EXIT STATUS"]);
  EXPECT_EQ(Heads(items), Heads(codes));
  for (const auto& [code, meaning] : codes) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Lowered(items.count(code) ? items.at(code) : "").rfind(Lowered(meaning), 0), 0u)
        << items.count(code) << "\n"
        << meaning;
  }
}

TEST(Manual, TheToolsPageListsItsCommandsAndOptions) {
  auto page = ManualSections(kManuals + "sailing-demo-tool.6");
  const ProcessResult help = RunDemoTool({"--help"});
  ASSERT_EQ(help.exitCode, 0) << help.err;
  std::set<std::string> commands = Heads(HelpRows(help.out, "commands:"));
  commands.erase("help");  // in the synopsis
  std::set<std::string> pageCommands;
  for (const std::string& heading : Headings(page["COMMANDS"]))
    pageCommands.insert(heading.substr(0, heading.find(' ')));
  EXPECT_EQ(pageCommands, commands);

  const struct {
    const char* command;
    const char* section;
    const char* title;
  } listings[] = {{"run", "RUN OPTIONS", "options:"},
                  {"export", "EXPORT OPTIONS", "options:"},
                  {"motion", "MOTION OPTIONS", "options:"},
                  {"export", "RUN OPTIONS", "run options:"}};
  for (const auto& listing : listings) {
    SCOPED_TRACE(std::string(listing.command) + " " + listing.title);
    const ProcessResult usage = RunDemoTool({"help", listing.command});
    ASSERT_EQ(usage.exitCode, 0) << usage.err;
    const auto rows = HelpRows(usage.out, listing.title);
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(Headings(page[listing.section]), Heads(rows));
  }
}

}  // namespace
