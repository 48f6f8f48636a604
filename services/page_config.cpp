/*
 * Fills the page backend's start-up values from three settings, comparing the choice settings by
 * number, not by word.
 */
#include "services/page_config.h"

#include "services/settings.h"

WebConfig PageConfigFromSettings() {
  WebConfig config;
  config.squarePixels = ReadSetting("DEMO_ASPECT").number == kAspectSquare;
  config.integerScale = ReadSetting("DEMO_SCALING").number == kScalingInteger;
  config.startTicks = static_cast<uint32_t>(ReadSetting("DEMO_START_TICKS").number);
  return config;
}
