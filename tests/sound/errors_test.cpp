/*
 * Checks how a failure becomes the text a user reads, in three steps: a libxmp result and errno
 * become a SoundFailure, that becomes a numeric code, and the code becomes a text. The first test
 * takes the last step alone; the second runs the whole chain and compares only the final text, so
 * the codes in between may change without breaking it.
 */
#include <gtest/gtest.h>
#include <xmp.h>

#include <cerrno>
#include <string>

#include "demo/music_player.h"
#include "demo/sound_errors.h"

namespace {

// Codes outside the table, such as -1, must give the same text as 44 and not read past its ends.
TEST(SoundErrors, TextsByCode) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "OK"},
      {2, "Out of memory"},
      {14, "Unable to read file"},
      {15, "Invalid module file"},
      {23, "File does not exist"},
      {31, "Unable to write file"},
      {40, "Device is not available"},
      {43, "Unable to lock memory"},
      {44, "Undefined error"},
      {-1, "Undefined error"},
  };
  for (const Case& c : cases) EXPECT_STREQ(SoundErrorText(c.code), c.text) << c.code;
}

// libxmp returns its error codes negated. Only XMP_ERROR_SYSTEM rows vary errno, which is handed
// in as a saved value because later library calls may overwrite the global one.
TEST(SoundErrors, LibraryFailuresMapOntoTheNearestCode) {
  struct Case {
    int result;
    int savedErrno;
    const char* text;
  };
  const Case cases[] = {
      {-XMP_ERROR_SYSTEM, ENOENT, "File does not exist"},
      {-XMP_ERROR_SYSTEM, EACCES, "Unable to read file"},
      {-XMP_ERROR_SYSTEM, EIO, "Unable to read file"},
      {-XMP_ERROR_SYSTEM, ENOMEM, "Out of memory"},
      {-XMP_ERROR_FORMAT, 0, "Invalid module file"},
      {-XMP_ERROR_LOAD, 0, "Invalid module file"},
      {-XMP_ERROR_DEPACK, 0, "Invalid module file"},
      {-XMP_ERROR_INVALID, 0, "Invalid function arguments"},
      {-XMP_ERROR_INTERNAL, 0, "Undefined error"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(SoundErrorText(SoundErrorCodeFor(SoundFailureOfPlayer(c.result, c.savedErrno))),
                 c.text)
        << c.result << " errno " << c.savedErrno;
  // These failures do not come from the player, so they enter the chain at its second step.
  EXPECT_STREQ(SoundErrorText(SoundErrorCodeFor(SoundFailure::kDeviceOpenFailed)),
               "Device is not available");
  EXPECT_STREQ(SoundErrorText(SoundErrorCodeFor(SoundFailure::kWavUnwritable)),
               "Unable to write file");
}

}  // namespace
