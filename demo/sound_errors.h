// The sound layer's error codes and texts, and the failures they report.
#pragma once

enum SoundErrorCode {
  kSoundOk = 0,
  kSoundUndefined = 1,
  kSoundOutOfMemory = 2,
  kSoundReadFailed = 14,
  kSoundInvalidModule = 15,
  kSoundInvalidArguments = 22,
  kSoundFileMissing = 23,
  kSoundWriteFailed = 31,
  kSoundDeviceUnavailable = 40,
  kSoundErrorCodeCount = 44,
};

// The text of `code`; "Undefined error" for a code outside the table.
const char* SoundErrorText(int code);

// Errors of the libraries under the sound layer, as the layer reports them.
enum class SoundFailure {
  kFileMissing,       // the module file does not exist
  kFileUnreadable,    // it exists but cannot be read
  kModuleMalformed,   // not an XM module, or cut short, or its sizes point past its end
  kNoMemory,          // an allocation of the layer or of the player failed
  kDeviceOpenFailed,  // the audio output cannot be opened
  kPlayerRejected,    // the player refused its settings (rate, format)
  kPlayerFailed,      // any other failure inside the player
  kWavUnwritable,     // the recorded music cannot be written
};
int SoundErrorCodeFor(SoundFailure failure);
