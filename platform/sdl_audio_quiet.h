// The ALSA library, which SDL loads for its sound drivers, writes its own
// errors to standard error: eight lines at every start on a machine without
// a sound card. They tell a user nothing the program does not say itself.
#pragma once

// Silences them before the audio subsystem starts, unless the sound-messages
// setting asks to keep them. Does nothing where the library is not present.
void QuietAudioLibraryMessages();
