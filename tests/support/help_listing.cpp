/*
 * Cuts one listing out of a help text and turns it into a map from head to description, which
 * Heads reduces to its keys. A title that is not found gives an empty map.
 */
#include "tests/support/help_listing.h"

#include <algorithm>
#include <sstream>

std::map<std::string, std::string> HelpRows(const std::string& help, const std::string& title,
                                            const std::string& next) {
  std::map<std::string, std::string> rows;
  size_t start = help.find("\n" + title + "\n");
  if (start == std::string::npos) return rows;
  start += title.size() + 2;
  size_t end = next.empty() ? help.find("\n\n", start) : help.find("\n" + next + "\n", start);
  std::istringstream listing(help.substr(start, end == std::string::npos ? end : end - start));
  std::string line, head;
  while (std::getline(listing, line)) {
    size_t text = line.find_first_not_of(' ');
    if (text == std::string::npos) continue;
    // Seven or more blanks mark a continuation, but only once a row has given a head to join it
    // to.
    if (text > 6 && !head.empty()) {
      rows[head] += " " + line.substr(text);
      continue;
    }
    // Single blanks stay in the head: "  -h, --help  show" has text 2 and gap 12, giving "-h,
    // --help".
    size_t gap = line.find("  ", text);
    head = line.substr(text, gap - text);
    rows[head] = line.substr(line.find_first_not_of(' ', gap));
  }
  return rows;
}

std::set<std::string> Heads(const std::map<std::string, std::string>& rows) {
  std::set<std::string> heads;
  for (const auto& [head, text] : rows) heads.insert(head);
  return heads;
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), ::tolower);
  return text;
}
