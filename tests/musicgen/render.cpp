/*
 * Plays a module through libxmp one refresh-sized chunk at a time and reduces each chunk to one
 * entry in each per-refresh vector, until the song ends or the cap is reached.
 */
#include "tests/musicgen/render.h"

#include <xmp.h>

#include <cstdlib>

Rendering RenderModule(const std::vector<uint8_t>& bytes, int maxRefreshes, bool keepSamples) {
  Rendering r;
  xmp_context context = xmp_create_context();
  r.loadResult =
      xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size()));
  if (r.loadResult != 0) return xmp_free_context(context), r;
  xmp_start_player(context, kRate, 0);
  std::vector<int16_t> chunk(2 * kFramesPerRefresh);
  while (static_cast<int>(r.meanSquare.size()) < maxRefreshes) {
    // The size is in bytes, two per sample. With a loop count of 1 the call stops succeeding once
    // the song would start over.
    if (xmp_play_buffer(context, chunk.data(), static_cast<int>(chunk.size() * 2), 1) != 0) {
      r.ended = true;
      break;
    }
    xmp_frame_info info;
    xmp_get_frame_info(context, &info);
    double sum = 0;
    for (int16_t v : chunk) {
      sum += static_cast<double>(v) * v;
      // Widened to int first, so -32768 counts as 32768.
      r.peak = std::max(r.peak, std::abs(static_cast<int>(v)));
    }
    r.meanSquare.push_back(sum / static_cast<double>(chunk.size()) / (32768.0 * 32768.0));
    r.order.push_back(info.pos);
    r.bpm.push_back(info.bpm);
    if (keepSamples) r.samples.insert(r.samples.end(), chunk.begin(), chunk.end());
  }
  xmp_end_player(context);
  xmp_release_module(context);
  xmp_free_context(context);
  return r;
}
