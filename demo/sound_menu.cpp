/*
 * Runs a text menu on the terminal: it draws a page, turns typed bytes into keys and moves the
 * page's selection until the page is confirmed or cancelled. BeginMenu comes first, then
 * RunMenuPage for each page, then EndMenu. These calls share the saved terminal state, the saved
 * signal actions and the pending bytes, while decoding, applying a key and drawing work on their
 * arguments alone.
 */
#include "demo/sound_menu.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

constexpr uint8_t kEsc = 27;
constexpr int kSequenceWaitMs = 40;  // the rest of a cursor key arrives within this
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr size_t kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

termios savedTerminal;
bool terminalRaw = false;
struct sigaction savedActions[kSignalCount];

// Keys typed ahead stay here for the next page.
uint8_t pending[64];
size_t pendingCount = 0;

void RestoreTerminal() {
  if (terminalRaw) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  terminalRaw = false;
}

// A signal during the set-up: the terminal back to normal, then the
// signal's own default action, so the process ends as it would have.
void OnFatalSignal(int signal) {
  if (terminalRaw) tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  // The signal is blocked while its handler runs, so the raised one is delivered on return and
  // meets the default action set here.
  std::signal(signal, SIG_DFL);
  raise(signal);
}

struct KeyTable {
  uint8_t final;
  MenuKey key;
};
constexpr KeyTable kCursorKeys[] = {{'A', MenuKey::kUp}, {'B', MenuKey::kDown}};

// For ESC [ 1 ; 5 A the scan skips the parameters, stops at A and gives kUp with all six bytes
// used. ESC before an unrelated byte leaves that byte for the next key.
MenuInput DecodeEscape(const uint8_t* bytes, size_t count, size_t* used) {
  if (count < 2 || (bytes[1] != '[' && bytes[1] != 'O')) {
    *used = 1;
    return {MenuKey::kEscape, 0};
  }
  size_t end = 2;  // parameters up to the final byte of the sequence
  while (end < count && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
  *used = end < count ? end + 1 : count;
  // Without a final byte the cut sequence is dropped whole, so its ESC does not cancel the set-up.
  if (end == count) return {MenuKey::kOther, 0};
  for (const KeyTable& entry : kCursorKeys)
    if (entry.final == bytes[end]) return {entry.key, 0};
  return {MenuKey::kOther, 0};
}

// Waits for at least one byte, then for the rest of an escape sequence.
bool FillPending() {
  if (pendingCount == 0) {
    ssize_t n;
    do n = read(STDIN_FILENO, pending, sizeof pending);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    pendingCount = static_cast<size_t>(n);
  }
  // A single ESC may be the key itself or the start of a cursor key still arriving, so only this
  // case waits.
  if (pending[0] == kEsc && pendingCount == 1) {
    pollfd fd = {STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, kSequenceWaitMs) > 0) {
      ssize_t n = read(STDIN_FILENO, pending + 1, sizeof pending - 1);
      if (n > 0) pendingCount += static_cast<size_t>(n);
    }
  }
  return true;
}

MenuInput NextInput() {
  if (!FillPending())
    return {MenuKey::kEscape, 0};  // the terminal is gone: nothing can be confirmed
  size_t used = 1;
  MenuInput input = DecodeMenuInput(pending, pendingCount, &used);
  // Moving the rest down keeps the next key at pending[0]: of ESC [ B Enter, three bytes go and
  // Enter stays.
  for (size_t i = used; i < pendingCount; ++i) pending[i - used] = pending[i];
  pendingCount -= used;
  return input;
}

}  // namespace

MenuInput DecodeMenuInput(const uint8_t* bytes, size_t count, size_t* used) {
  *used = 1;
  if (count == 0) return {MenuKey::kOther, 0};
  uint8_t b = bytes[0];
  if (b == kEsc) return DecodeEscape(bytes, count, used);
  if (b == '\r' || b == '\n') return {MenuKey::kEnter, 0};
  if (b >= '1' && b <= '9') return {MenuKey::kDigit, b - '0'};
  return {MenuKey::kOther, 0};
}

MenuStep ApplyMenuInput(MenuPage* page, MenuInput input) {
  int count = static_cast<int>(page->options.size());
  switch (input.key) {
    case MenuKey::kUp:
      // Adding count keeps the remainder from going negative: from 0 of 5 options, (0 + 5 - 1) % 5
      // gives 4. The page needs at least one option, as count is the divisor.
      page->selected = (page->selected + count - 1) % count;
      return MenuStep::kStay;
    case MenuKey::kDown:
      page->selected = (page->selected + 1) % count;
      return MenuStep::kStay;
    case MenuKey::kDigit:
      // A digit past the list leaves the selection alone; options after the ninth are reached by
      // the arrows only.
      if (input.digit <= count) page->selected = input.digit - 1;
      return MenuStep::kStay;
    case MenuKey::kEnter:
      return MenuStep::kConfirm;
    case MenuKey::kEscape:
      return MenuStep::kCancel;
    case MenuKey::kOther:
      break;
  }
  return MenuStep::kStay;
}

std::string DrawMenuPage(const MenuPage& page) {
  std::string text = "\x1b[2J\x1b[HSound set-up\n\n";
  if (!page.note.empty()) text += page.note + "\n\n";
  text += page.title + ":\n";
  for (size_t i = 0; i < page.options.size(); ++i) {
    text += static_cast<int>(i) == page.selected ? "  > " : "    ";
    text += std::to_string(i + 1) + ". " + page.options[i] + "\n";
  }
  return text + "\nArrow keys or digits choose, Enter confirms, ESC cancels.\n";
}

bool BeginMenu() {
  if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &action, &savedActions[i]);
  termios raw = savedTerminal;
  // Without ICANON a byte arrives before Enter is pressed; ISIG is untouched, so Ctrl-C can still
  // raise SIGINT and reach OnFatalSignal.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  terminalRaw = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  pendingCount = 0;
  return true;
}

bool RunMenuPage(MenuPage* page) {
  for (;;) {
    std::fputs(DrawMenuPage(*page).c_str(), stdout);
    std::fflush(stdout);
    MenuStep step = ApplyMenuInput(page, NextInput());
    if (step != MenuStep::kStay) return step == MenuStep::kConfirm;
  }
}

void EndMenu() {
  RestoreTerminal();
  // The terminal is restored first, while OnFatalSignal still covers these signals.
  for (size_t i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &savedActions[i], nullptr);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}
