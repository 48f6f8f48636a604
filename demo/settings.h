// The program's settings: the contact addresses of the closing message.
// Defaults live here, in one place; each can be set from the environment.
#pragma once

struct DemoSettings {
  const char* contactFirst;   // DEMO_CONTACT1
  const char* contactSecond;  // DEMO_CONTACT2
};

const DemoSettings& Settings();
