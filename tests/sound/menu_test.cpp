/*
 * Checks the sound menu without a terminal, in the three stages a key press goes through: bytes
 * decoded into a key, the key applied to a page, the page drawn as text. Each stage is called
 * directly on values built in the test, so the cases share no state and can stand in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "demo/sound_menu.h"

namespace {

TEST(SoundMenu, DecodesKeysFromTerminalBytes) {
  struct Case {
    std::string bytes;
    MenuKey key;
    int digit;
    size_t used;
  };
  // The last number is how many bytes the key took. "\x1b[B2" takes three and leaves the 2 for the
  // next call, while "\x1b[1;5C" is taken whole, so its 1 and 5 are not read as digits.
  const Case cases[] = {
      {"\x1b", MenuKey::kEscape, 0, 1}, {"\x1bx", MenuKey::kEscape, 0, 1},
      {"\x1b[A", MenuKey::kUp, 0, 3},   {"\x1b[B2", MenuKey::kDown, 0, 3},
      {"\x1bOA", MenuKey::kUp, 0, 3},   {"\x1b[1;5C", MenuKey::kOther, 0, 6},
      {"\x1b[", MenuKey::kOther, 0, 2}, {"\r", MenuKey::kEnter, 0, 1},
      {"\n", MenuKey::kEnter, 0, 1},    {"3\r", MenuKey::kDigit, 3, 1},
      {"0", MenuKey::kOther, 0, 1},     {"q", MenuKey::kOther, 0, 1},
  };
  for (const Case& c : cases) {
    size_t used = 0;
    MenuInput input =
        DecodeMenuInput(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &used);
    // Leaves out the first byte, often an ESC, from the message; substr(1) would throw on an empty
    // case.
    EXPECT_EQ(input.key, c.key) << c.bytes.substr(1);
    EXPECT_EQ(input.digit, c.digit) << c.bytes.substr(1);
    EXPECT_EQ(used, c.used) << c.bytes.substr(1);
  }
}

TEST(SoundMenu, KeysMoveTheChoiceAndEndThePage) {
  struct Case {
    int selected;
    MenuInput input;
    int selectedAfter;
    MenuStep step;
  };
  // The choice counts from 0 but digits from 1, so digit 3 gives choice 2.
  const Case cases[] = {
      {0, {MenuKey::kDown, 0}, 1, MenuStep::kStay},
      {2, {MenuKey::kDown, 0}, 0, MenuStep::kStay},  // wraps
      {0, {MenuKey::kUp, 0}, 2, MenuStep::kStay},
      {0, {MenuKey::kDigit, 3}, 2, MenuStep::kStay},
      {1, {MenuKey::kDigit, 4}, 1, MenuStep::kStay},  // no fourth option
      {1, {MenuKey::kOther, 0}, 1, MenuStep::kStay},
      {1, {MenuKey::kEnter, 0}, 1, MenuStep::kConfirm},
      {1, {MenuKey::kEscape, 0}, 1, MenuStep::kCancel},
  };
  for (const Case& c : cases) {
    MenuPage page{"Mixing rate", {"a", "b", "c"}, c.selected, ""};
    EXPECT_EQ(ApplyMenuInput(&page, c.input), c.step);
    EXPECT_EQ(page.selected, c.selectedAfter);
  }
}

TEST(SoundMenu, DrawsTheChoiceMarked) {
  MenuPage page{"Output device", {"Speakers", "No Sound"}, 1, "Asked for."};
  std::string text = DrawMenuPage(page);
  // The two searches overlap at "Output device:", so together they fix the text from the heading
  // to the last option.
  EXPECT_NE(text.find("Sound set-up\n\nAsked for.\n\nOutput device:"), std::string::npos) << text;
  EXPECT_NE(text.find("Output device:\n    1. Speakers\n  > 2. No Sound\n"), std::string::npos)
      << text;
}

}  // namespace
