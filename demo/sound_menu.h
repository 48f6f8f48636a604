// The interactive sound set-up: a text menu on the terminal, shown before the
// window opens. Each page lists its options; arrow keys or digits choose,
// Enter confirms the page, ESC cancels the whole set-up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class MenuKey { kOther, kUp, kDown, kDigit, kEnter, kEscape };

struct MenuInput {
  MenuKey key;
  int digit;  // 1..9 for kDigit
};

struct MenuPage {
  std::string title;
  std::vector<std::string> options;
  int selected;      // index into options
  std::string note;  // shown above the title: why the set-up is asked for
};

enum class MenuStep { kStay, kConfirm, kCancel };

// Decodes the next key from `count` bytes typed at the terminal; `used` is
// how many it took (at least 1). A lone ESC, with nothing after it, is the
// ESC key; ESC followed by '[' or 'O' starts a cursor or function key.
MenuInput DecodeMenuInput(const uint8_t* bytes, size_t count, size_t* used);

// One key on a page: arrows move the choice (wrapping), a digit picks option
// `digit`, Enter confirms and ESC cancels.
MenuStep ApplyMenuInput(MenuPage* page, MenuInput input);

// The text of a page as drawn on the terminal.
std::string DrawMenuPage(const MenuPage& page);

// The terminal of standard input in raw mode for the set-up; false when it
// cannot be had. Until EndMenu, any fatal signal restores the terminal first.
bool BeginMenu();
// Shows `page` and reads keys until it is confirmed (true) or cancelled.
bool RunMenuPage(MenuPage* page);
void EndMenu();  // the terminal as it was, the signals as they were
