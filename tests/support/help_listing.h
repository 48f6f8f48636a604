// Reading a program's --help: the rows of one of its listings, so that the
// documents written for people can be held to what the program prints.
#pragma once
#include <map>
#include <set>
#include <string>

// The rows of the listing after the line `title` ("options:", "keys:"), up
// to a blank line or the line `next`: "  HEAD  text", the head cut at two
// blanks, the text joined over its indented continuation lines.
std::map<std::string, std::string> HelpRows(const std::string& help, const std::string& title,
                                            const std::string& next = "");
std::set<std::string> Heads(const std::map<std::string, std::string>& rows);
std::string Lowered(std::string text);
