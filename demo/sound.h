// The sound layer: the sound device choice, the music module and the
// screen-synchronised frame clock, over the music player and the platform's
// audio output.
// Each operation either succeeds or ends the program through the sound error
// exit ("MIDAS Error: ...", exit code 255), closing the layer first.
#pragma once
#include <cstdint>

// Chooses the device (see ChooseSoundDevice) and from then on closes the
// layer on every exit of the process. Returns 1 when the user cancelled the
// interactive set-up, else 0.
int SelectSoundDevice(int argc);

void SoundMeasureRefreshPeriod(int32_t* period);  // interval-timer ticks per refresh
void SoundInit();
void SoundLoadModule(const char* name);
void SoundStartFrameTimer(int32_t period, void (*beforeRetrace)());
void SoundPlayModule();
void SoundSetSyncCallback(void (*sync)(unsigned argument, unsigned position, unsigned row));
void SoundStopModule();
// A failure is a sound error unless ignoreErrors (the ESC abort).
void SoundFreeModule(bool ignoreErrors);
void SoundClose();  // idempotent; also the process's shutdown hook

void FrameTick();  // the refresh timer's callback: FrameCounter + 1
void MusicSync(unsigned argument, unsigned position, unsigned row);  // does nothing
// Records every refresh's frames of a virtual run, from start-up to the
// close, as a 16-bit stereo WAV file at 44100 Hz.
void SoundRecordWav(const char* path);

// True from SoundInit until SoundClose.
bool SoundIsOpen();
