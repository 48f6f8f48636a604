/*
 * Checks the characters, then the length, then the range, so the conversion only ever sees a short
 * run of digits.
 */
#include "tools/demo-tool/arguments.h"

bool ParseDecimal(const std::string& text, long long low, long long high, long long* value,
                  std::string* why) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    *why = "'" + text + "' is not a decimal number from " + range;
    return false;
  }
  // Past 18 digits the value can only be out of range; stop before it overflows.
  size_t first = text.find_first_not_of('0');
  // Leading zeros do not count towards the 18 digits: twenty zeros and a 7 still give 7.
  if (first != std::string::npos && text.size() - first > 18) {
    *why = text + " is outside " + range;
    return false;
  }
  *value = first == std::string::npos ? 0 : std::stoll(text.substr(first));
  if (*value < low || *value > high) {
    *why = text + " is outside " + range;
    return false;
  }
  return true;
}
