/*
 * One table of the viewer's seek keys, with lookups by move and by scripted code and a list of the
 * page's keys.
 */
#include "platform/seek_keys.h"

#include <iterator>

#include "platform/machine.h"

// The order of the rows matters: WebSeekKey takes the page's index straight into this table, so it
// has to match the list from SeekPageKeys.
const SeekKey kSeekKeys[] = {
    {SeekMove::kForward, kKeySeekForward, "Right", "ArrowRight", true, "Right, Left",
     "ten seconds on, back (the show runs there unseen)"},
    {SeekMove::kBack, kKeySeekBack, "Left", "ArrowLeft", true, nullptr, nullptr},
    {SeekMove::kNextStep, kKeyNextStep, "PageDown", "PageDown", false, "PgDn, PgUp",
     "the start of the next, the previous step"},
    {SeekMove::kPreviousStep, kKeyPreviousStep, "PageUp", "PageUp", false, nullptr, nullptr},
    {SeekMove::kStart, kKeySeekStart, "Home", "Home", false, "Home", "the show from its start"},
};
const int kSeekKeyCount = static_cast<int>(std::size(kSeekKeys));

const SeekKey& SeekKeyFor(SeekMove move) {
  for (const SeekKey& key : kSeekKeys)
    if (key.move == move) return key;
  // A reference cannot be null, so a move without a row gets the first one.
  return kSeekKeys[0];
}

const SeekKey* SeekKeyScripted(int code) {
  for (const SeekKey& key : kSeekKeys)
    if (key.scripted == code) return &key;
  return nullptr;
}

std::string SeekPageKeys() {
  std::string keys;
  for (const SeekKey& key : kSeekKeys) {
    if (!keys.empty()) keys += ' ';
    keys += key.pageKey;
  }
  return keys;
}
