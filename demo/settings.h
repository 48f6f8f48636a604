// The program's settings: the contact addresses of the closing message and
// the number of threads that draw a frame's fills. Each is a setting like
// every other, its default in the settings' table (services/setting_rules.h).
#pragma once

struct DemoSettings {
  const char* contactFirst;   // DEMO_CONTACT1
  const char* contactSecond;  // DEMO_CONTACT2
  int fillThreads;            // DEMO_THREADS: 1 to 8; 0 (unset or not a count) the machine's cores
};

const DemoSettings& Settings();
