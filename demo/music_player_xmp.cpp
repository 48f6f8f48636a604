// The music player on libxmp: the only file that knows the library.
#include <xmp.h>

#include <cerrno>

#include "demo/music_player.h"

namespace {

// The handle is libxmp's own context pointer, so the player costs no
// allocation of its own.
xmp_context Context(MusicPlayer* player) { return reinterpret_cast<xmp_context>(player); }

int FormatFlags(const AudioFormat& format) {
  int flags = format.channels == 1 ? XMP_FORMAT_MONO : 0;
  return format.bits == 8 ? flags | XMP_FORMAT_8BIT | XMP_FORMAT_UNSIGNED : flags;
}

// libxmp's results; a system error is told apart by errno.
struct PlayerFailure {
  int error;  // XMP_ERROR_*
  SoundFailure failure;
};
// Codes stand here as the positive XMP_ERROR_* constants; the library returns them negated, so the
// lookup flips the sign.
constexpr PlayerFailure kPlayerFailures[] = {
    {XMP_ERROR_FORMAT, SoundFailure::kModuleMalformed},  // not a module it knows
    {XMP_ERROR_LOAD, SoundFailure::kModuleMalformed},    // cut short or inconsistent
    {XMP_ERROR_DEPACK, SoundFailure::kModuleMalformed},
    {XMP_ERROR_INVALID, SoundFailure::kPlayerRejected},
    {XMP_ERROR_STATE, SoundFailure::kPlayerFailed},
    {XMP_ERROR_INTERNAL, SoundFailure::kPlayerFailed},
};
struct SystemFailure {
  int error;  // errno
  SoundFailure failure;
};
constexpr SystemFailure kSystemFailures[] = {
    {ENOENT, SoundFailure::kFileMissing},
    {ENOMEM, SoundFailure::kNoMemory},
};

}  // namespace

MusicPlayer* MusicCreate() { return reinterpret_cast<MusicPlayer*>(xmp_create_context()); }

// Expects MusicEnd and MusicUnload to have run first where they apply, as SoundClose does.
void MusicDestroy(MusicPlayer* player) { xmp_free_context(Context(player)); }

bool MusicLoad(MusicPlayer* player, const uint8_t* bytes, size_t size, SoundFailure* failure) {
  // Cleared so that a value left by an earlier call cannot pass for the cause of this load's
  // failure.
  errno = 0;
  int result = xmp_load_module_from_memory(Context(player), bytes, static_cast<long>(size));
  if (result != 0) *failure = SoundFailureOfPlayer(result, errno);
  return result == 0;
}

void MusicUnload(MusicPlayer* player) { xmp_release_module(Context(player)); }

bool MusicStart(MusicPlayer* player, const AudioFormat& format, SoundFailure* failure) {
  int result = xmp_start_player(Context(player), format.rate, FormatFlags(format));
  if (result != 0) *failure = SoundFailureOfPlayer(result, errno);
  return result == 0;
}

// The player stays set up after this, so MusicEnd is still due before the module is unloaded.
void MusicStop(MusicPlayer* player) { xmp_stop_module(Context(player)); }

void MusicEnd(MusicPlayer* player) { xmp_end_player(Context(player)); }

bool MusicRender(MusicPlayer* player, uint8_t* buffer, int bytes) {
  // Loop count 0 sets no limit on repeats; a stopped module gives a nonzero result, hence false.
  return xmp_play_buffer(Context(player), buffer, bytes, 0) == 0;
}

MusicPosition MusicWhere(MusicPlayer* player) {
  xmp_frame_info info;
  xmp_get_frame_info(Context(player), &info);
  return {info.pos, info.pattern, info.row};
}

int64_t MusicDurationMs(MusicPlayer* player) {
  xmp_frame_info info;
  xmp_get_frame_info(Context(player), &info);
  return info.total_time;
}

// A system error is decided by errno: ENOMEM gives kNoMemory, and one outside the table, such as
// EACCES, gives kFileUnreadable. Other results go by their code: -XMP_ERROR_LOAD gives
// kModuleMalformed, an unlisted one kPlayerFailed.
SoundFailure SoundFailureOfPlayer(int result, int savedErrno) {
  if (-result == XMP_ERROR_SYSTEM) {
    for (const SystemFailure& entry : kSystemFailures)
      if (entry.error == savedErrno) return entry.failure;
    return SoundFailure::kFileUnreadable;
  }
  for (const PlayerFailure& entry : kPlayerFailures)
    if (entry.error == -result) return entry.failure;
  return SoundFailure::kPlayerFailed;
}
