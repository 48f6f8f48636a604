/*
 * Keeps one copy of the settings, handed out by reference.
 */
#include "platform/sdl_config.h"

namespace {

SdlConfig config;

}  // namespace

void SdlConfigure(const SdlConfig& given) { config = given; }

const SdlConfig& SdlConfigured() { return config; }
