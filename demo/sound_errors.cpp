#include "demo/sound_errors.h"

#include <xmp.h>

#include <cerrno>
#include <cstdio>

#include "demo/sound.h"
#include "platform/process.h"

namespace {

const char* const kErrorTexts[kSoundErrorCodeCount] = {
    "OK",
    "Undefined error",
    "Out of memory",
    "Heap corrupted",
    "Invalid memory block",
    "Out of EMS memory",
    "EMS memory heap corrupted",
    "Invalid EMS memory block",
    "Expanded Memory Manager failure",
    "Out of soundcard memory",
    "Soundcard memory heap corrupted",
    "Invalid soundcard memory block",
    "Out of sample handles",
    "Unable to open file",
    "Unable to read file",
    "Invalid module file",
    "Invalid instrument in module",
    "Invalid pattern data in module",
    "Invalid channel number",
    "Invalid sample handle",
    "Sound Device channels not open",
    "Sound Device hardware failure",
    "Invalid function arguments",
    "File does not exist",
    "Invalid file handle",
    "Access denied",
    "File exists",
    "Too many open files",
    "Disk full",
    "Unexpected end of file",
    "Invalid path",
    "Unable to write file",
    "Unable to lock Virtual DMA buffer",
    "Unable to use Virtual DMA Services",
    "Invalid Virtual DMA Service version",
    "DPMI failure",
    "Invalid segment descriptor",
    "Out of system resources",
    "Invalid device used",
    "Unsupported function used",
    "Device is not available",
    "Device is busy",
    "Unsupported output mode used",
    "Unable to lock memory",
};

// Each failure of libxmp, SDL audio or the layer's own file handling, and the
// code it is reported with.
struct FailureCode {
  SoundFailure failure;
  int code;
};
constexpr FailureCode kFailureCodes[] = {
    {SoundFailure::kFileMissing, kSoundFileMissing},
    {SoundFailure::kFileUnreadable, kSoundReadFailed},
    {SoundFailure::kModuleMalformed, kSoundInvalidModule},
    {SoundFailure::kNoMemory, kSoundOutOfMemory},
    {SoundFailure::kDeviceOpenFailed, kSoundDeviceUnavailable},
    {SoundFailure::kPlayerRejected, kSoundInvalidArguments},
    {SoundFailure::kPlayerFailed, kSoundUndefined},
    {SoundFailure::kWavUnwritable, kSoundWriteFailed},
};

// libxmp's results; a system error is told apart by errno.
struct PlayerFailure {
  int error;  // XMP_ERROR_*
  SoundFailure failure;
};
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

const char* SoundErrorText(int code) {
  return code >= 0 && code < kSoundErrorCodeCount ? kErrorTexts[code]
                                                  : kErrorTexts[kSoundUndefined];
}

int SoundErrorCodeFor(SoundFailure failure) {
  for (const FailureCode& entry : kFailureCodes)
    if (entry.failure == failure) return entry.code;
  return kSoundUndefined;
}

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

void SoundErrorExit(int code) {
  SoundClose();
  std::fprintf(stderr, "MIDAS Error: %s\n", SoundErrorText(code));
  ExitProgram(255);
}
