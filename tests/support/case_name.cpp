/*
 * Edits its own copy of the text, so different texts such as "a b" and "a-b" can give the same
 * name.
 */
#include "tests/support/case_name.h"

#include <cctype>

std::string CaseName(std::string text) {
  for (char& c : text)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return text;
}
