// The constants of the machine the show was made for.
#pragma once
#include <cstdint>

constexpr int kScreenWidth = 640;                // pixels
constexpr int kScreenHeight = 400;               // rows
constexpr int kScreenBytes = 256000;             // palette indices, pitch 640
constexpr int kRefreshesPerSecond = 70;          // refreshes of the 640 x 400 mode
constexpr uint32_t kBiosTicksPerDay = 0x1800B0;  // the tick counter wraps here at midnight
// The BIOS tick rate, 18.2065 per second, as whole ticks in 10000 seconds so
// that the backends convert time with integers only.
constexpr uint64_t kBiosTicksPer10000Seconds = 182065;
constexpr int kKeyEscape = 27;
// The viewer's Pause key as a scripted key of the virtual backend; the show
// itself never reads it (its keys are 0 to 255).
constexpr int kKeyPause = 0x100;
// The viewer's seek keys as scripted keys of the virtual backend: ten seconds
// on and back, the next and the previous step, the start.
constexpr int kKeySeekForward = 0x101;
constexpr int kKeySeekBack = 0x102;
constexpr int kKeyNextStep = 0x103;
constexpr int kKeyPreviousStep = 0x104;
constexpr int kKeySeekStart = 0x105;
