/*
 * Holds the shared buffer pointers, null until assigned, and the depth bias.
 */
#include "raster/frame_buffers.h"

uint8_t* BackBuffer = nullptr;
int32_t* ZBuf = nullptr;
int32_t ZBase = 0;
