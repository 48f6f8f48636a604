/*
 * Turns failures into numeric codes and codes into text. A caller maps a SoundFailure with
 * SoundErrorCodeFor and hands the result to SoundErrorText. Both lookups fall back to
 * kSoundUndefined, so an unlisted failure or a code out of range still yields a printable message.
 */
#include "demo/sound_errors.h"

namespace {

// The position of a text is its code, so the order must follow SoundErrorCode: entry 23 is the
// text for kSoundFileMissing. A text left out would shift the later ones and leave a null pointer
// at the end.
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

// Each failure of the player, the audio output or the layer's own file handling, and the
// code it is reported with.
struct FailureCode {
  SoundFailure failure;
  int code;
};
// Entries are found by comparing the failure, so their order is free. For example, kWavUnwritable
// gives 31, which SoundErrorText turns into "Unable to write file".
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

}  // namespace

const char* SoundErrorText(int code) {
  // Both ends are checked before indexing: -1 and 44 give "Undefined error", while 43 is the last
  // code with its own text.
  return code >= 0 && code < kSoundErrorCodeCount ? kErrorTexts[code]
                                                  : kErrorTexts[kSoundUndefined];
}

int SoundErrorCodeFor(SoundFailure failure) {
  for (const FailureCode& entry : kFailureCodes)
    if (entry.failure == failure) return entry.code;
  return kSoundUndefined;
}
