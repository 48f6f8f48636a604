/*
 * Holds a data folder to the tables of data_rules.h and returns what it finds as lines of text.
 * CheckPictures loads each listed picture into a map keyed by the rule's name, then compares
 * palettes, keyed areas and ramps across that map. A picture that fails to load leaves its one
 * finding and stays out of the map, so the later checks pass over it. CheckModule goes in stages,
 * reading, walking the structure and then asking the music player, and stops at the first stage
 * that fails.
 */
#include "tools/datacheck/data_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "demo/music_player.h"
#include "demo/sound_module_walk.h"
#include "image/pcx_decoder.h"
#include "image/pcx_header.h"
#include "services/file_names.h"
#include "services/regular_file.h"
#include "tools/datacheck/data_rules.h"

namespace {

// One picture after a successful load: pixels[y * width + x] is an index into palette, which holds
// 256 RGB triplets. LoadPicture fills it in steps, so after a failure it may be half filled and
// must be dropped.
struct Loaded {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height, the row padding dropped
  std::array<uint8_t, 768> palette{};
};

using Findings = std::vector<std::string>;

// The attribute lets the compiler check the arguments against the format. Text past 511 characters
// is cut off, not written beyond the buffer.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// The run-length data must fill every row before the palette block starts:
// a cut file otherwise decodes its palette, or bytes past its end, as pixels.
bool PixelDataComplete(std::FILE* file, long size, uint32_t needed) {
  std::fseek(file, kPcxHeaderBytes, SEEK_SET);
  // A file shorter than header and palette block together makes this negative; the loop then never
  // runs and the file counts as incomplete.
  long left = size - kPcxHeaderBytes - kPcxPaletteBlockBytes;
  uint32_t decoded = 0;
  while (decoded < needed && left > 0) {
    int byte = std::fgetc(file);
    --left;
    if (byte < 0) return false;
    // A byte with both top bits set is a run: its low six bits are the count and the next byte the
    // colour. So C5 11 yields five pixels from two bytes, and both are taken off what is left.
    if ((byte & 0xC0) == 0xC0) {
      if (left <= 0 || std::fgetc(file) < 0) return false;
      --left;
      decoded += byte & 0x3F;
    } else {
      decoded += 1;
    }
  }
  // More than needed passes too, since a last run may reach beyond the final row.
  return decoded >= needed;
}

// The picture's header, size and pixels, or the finding that stops its check.
bool LoadPicture(const PictureRule& rule, Loaded* out, Findings* findings) {
  // Cheap tests come first, and each failure leaves one finding, closes the file if it is open and
  // returns false. The size must match the rule exactly; later checks index the pixels on the
  // strength of that.
  const std::string shown = ShownName(rule.name);
  std::string path;
  if (!ResolveFileName(rule.name, &path)) {
    findings->push_back(shown + ": missing; it is " + rule.role);
    return false;
  }
  std::FILE* file = OpenRegularStream(path.c_str());
  if (file == nullptr) {
    findings->push_back(shown + ": cannot be read: " + std::strerror(errno));
    return false;
  }
  uint8_t bytes[kPcxHeaderBytes] = {};
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::rewind(file);
  // The buffer starts zeroed, so a short file still gives the parser defined bytes; `whole` then
  // rejects it.
  const bool whole = std::fread(bytes, 1, sizeof bytes, file) == sizeof bytes;
  const PcxHeader header = ParsePcxHeader(bytes);
  if (!whole || !PcxHeaderSupported(header)) {
    findings->push_back(shown + ": not a 256-colour PCX picture (version 5, 8 bits, one plane)");
    std::fclose(file);
    return false;
  }
  out->width = header.xMax - header.xMin + 1;
  out->height = static_cast<int>(PcxRowCount(header));
  if (out->width != rule.width || out->height != rule.height) {
    findings->push_back(Format("%s: %d x %d, %s must be %d x %d", shown.c_str(), out->width,
                               out->height, rule.role, rule.width, rule.height));
    std::fclose(file);
    return false;
  }
  // Counted in stored rows, padding included, because the run-length data covers the padding as
  // well. A stored row narrower than the picture is refused, or the row copy below would run into
  // the next row.
  const uint32_t needed = uint32_t(header.bytesPerLine) * uint32_t(out->height);
  if (header.bytesPerLine < out->width || !PixelDataComplete(file, size, needed)) {
    findings->push_back(shown + ": its pixel data ends early: the file is cut short");
    std::fclose(file);
    return false;
  }
  // The completeness test has moved the stream, so it goes back to the start for the decoder.
  std::rewind(file);
  PcxDecoded decoded = DecodePcx(file, static_cast<int32_t>(needed));
  std::fclose(file);
  if (decoded.error != PcxError::kNone) {
    findings->push_back(
        Format("%s: the decoder stops with F%03d", shown.c_str(), PcxErrorNumber(decoded.error)));
    return false;
  }
  for (int y = 0; y < out->height; ++y) {
    const uint8_t* row = decoded.pixels + size_t(y) * header.bytesPerLine;
    out->pixels.insert(out->pixels.end(), row, row + out->width);
  }
  std::memcpy(out->palette.data(), decoded.palette, 768);
  // Both blocks are copied by now and are released here.
  std::free(decoded.pixels);
  std::free(decoded.palette);
  return true;
}

// Null when no row has the name. CheckGroups reads the result straight away, so each group used in
// kPictureRules needs a row in kPaletteGroups.
const PaletteGroup* GroupNamed(const char* name) {
  for (int g = 0; g < kPaletteGroupCount; ++g)
    if (std::strcmp(kPaletteGroups[g].name, name) == 0) return &kPaletteGroups[g];
  return nullptr;
}

// The first loaded picture of a group is the reference and each later one is compared with it
// alone, which is enough because equality carries over. If the harbour picture is missing, the
// harbour's sail texture becomes the reference.
void CheckGroups(const std::map<std::string, Loaded>& loaded, Findings* findings) {
  std::map<std::string, const char*> first;  // group: its first loaded picture
  for (int i = 0; i < kPictureRuleCount; ++i) {
    const PictureRule& rule = kPictureRules[i];
    if (rule.group == nullptr || loaded.count(rule.name) == 0) continue;
    // emplace keeps an existing entry, so `it` points at the reference whether or not this picture
    // has just become it.
    auto [it, fresh] = first.emplace(rule.group, rule.name);
    if (fresh || loaded.at(it->second).palette == loaded.at(rule.name).palette) continue;
    findings->push_back(ShownName(it->second) + " and " + ShownName(rule.name) + ": " +
                        GroupNamed(rule.group)->rule);
  }
}

// Counts the pixels of index 255 and the others in each area; either count at zero is a finding.
// There is no bounds test, so an area must lie within the size its picture's rule demands.
void CheckKeyedAreas(const std::map<std::string, Loaded>& loaded, Findings* findings) {
  for (int i = 0; i < kKeyedAreaCount; ++i) {
    const KeyedArea& a = kKeyedAreas[i];
    auto it = loaded.find(a.name);
    if (it == loaded.end()) continue;
    int keyed = 0, drawn = 0;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x)
        (it->second.pixels[size_t(y) * it->second.width + x] == 255 ? keyed : drawn) += 1;
    // The right and bottom edges are exclusive, hence the minus one: x0 220 and x1 360 read as
    // "columns 220 to 359".
    const std::string where =
        Format("columns %d to %d, rows %d to %d", a.x0, a.x1 - 1, a.y0, a.y1 - 1);
    if (keyed == 0)
      findings->push_back(ShownName(a.name) + ": no colour 255 in " + where +
                          ", so nothing shows through " + a.what);
    if (drawn == 0)
      findings->push_back(ShownName(a.name) + ": only colour 255 in " + where + ", so " + a.what +
                          " is missing");
  }
}

// The sRGB bytes are made linear before weighting, so the results can be averaged as light: a grey
// of 128 gives about 0.22, not 0.5.
double Luminance(const uint8_t* rgb) {
  auto linear = [](uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

// Covers entries from up to but not including to; the range must not be empty, as its length is
// the divisor.
double MeanLuminance(const std::array<uint8_t, 768>& palette, int from, int to) {
  double sum = 0;
  for (int i = from; i < to; ++i) sum += Luminance(&palette[size_t(i) * 3]);
  return sum / (to - from);
}

// The far side of the scene sinks toward entry 0: the lowest quarter of the
// palette must be darker than the highest, or distance shows as a glare.
void CheckRamps(const std::map<std::string, Loaded>& loaded, Findings* findings) {
  for (int i = 0; i < kRampRuleCount; ++i) {
    auto it = loaded.find(kRampRules[i].name);
    if (it == loaded.end()) continue;
    // Equal means fail as well, so a palette of one flat tone is reported.
    if (MeanLuminance(it->second.palette, 0, 64) < MeanLuminance(it->second.palette, 192, 256))
      continue;
    findings->push_back(ShownName(kRampRules[i].name) +
                        ": the palette must rise from dark at entry 0 to light at entry 255 for " +
                        kRampRules[i].what);
  }
}

// The module's bytes, or a finding; as the sound layer does, at most 64 MiB.
bool ReadModule(std::vector<uint8_t>* bytes, Findings* findings) {
  std::string path;
  if (!ResolveFileName(kModuleName, &path)) {
    findings->push_back(std::string(kModuleName) + ": missing; it is the music");
    return false;
  }
  struct stat info;
  const int fd = OpenRegularFile(path.c_str(), &info);
  // fd is tested first because info means nothing after a failed open. The size is tested before
  // the buffer grows to it; exactly 64 MiB still passes.
  if (fd < 0 || info.st_size > (off_t{64} << 20)) {
    findings->push_back(std::string(kModuleName) +
                        (fd < 0 ? ": cannot be read" : ": larger than 64 MiB, the music's limit"));
    if (fd >= 0) close(fd);
    return false;
  }
  bytes->resize(size_t(info.st_size));
  // A short read counts as a failure, so the caller never walks a partly filled buffer.
  const bool read = ::read(fd, bytes->data(), bytes->size()) == ssize_t(bytes->size());
  close(fd);
  if (!read) findings->push_back(std::string(kModuleName) + ": cannot be read");
  return read;
}

}  // namespace

// For messages only: file lookup and the map keys keep the table's own spelling.
std::string ShownName(const char* name) {
  std::string shown = name;
  for (char& c : shown)
    if (c == '\\') c = '/';
  return shown;
}

std::vector<std::string> CheckPictures() {
  Findings findings;
  std::map<std::string, Loaded> loaded;
  for (int i = 0; i < kPictureRuleCount; ++i) {
    Loaded picture;
    if (LoadPicture(kPictureRules[i], &picture, &findings))
      loaded.emplace(kPictureRules[i].name, std::move(picture));
  }
  CheckGroups(loaded, &findings);
  CheckKeyedAreas(loaded, &findings);
  CheckRamps(loaded, &findings);
  return findings;
}

// A song exactly as long as the show passes. With showMs 200000, a song of 180000 ms is reported
// as 180.0 s against 200.0 s.
std::vector<std::string> CheckModule(int64_t showMs) {
  Findings findings;
  std::vector<uint8_t> bytes;
  if (!ReadModule(&bytes, &findings)) return findings;
  // The structure is walked before the player sees the bytes, so a cut module gets its own
  // message.
  if (!WalkModule(bytes.data(), bytes.size()).wellFormed) {
    findings.push_back(std::string(kModuleName) +
                       ": not a whole XM module (cut short, or sizes past its end)");
    return findings;
  }
  // Each branch undoes only what succeeded: a failed load needs no unload, a failed start is
  // unloaded but not ended, and destroy comes last for any player that was created.
  MusicPlayer* player = MusicCreate();
  SoundFailure failure{};
  if (player == nullptr || !MusicLoad(player, bytes.data(), bytes.size(), &failure)) {
    findings.push_back(std::string(kModuleName) + ": the music player cannot load it");
  } else if (!MusicStart(player, {44100, 2, 16}, &failure)) {
    findings.push_back(std::string(kModuleName) + ": the music player cannot start it");
    MusicUnload(player);
  } else {
    const int64_t ms = MusicDurationMs(player);
    if (ms < showMs)
      findings.push_back(Format("%s: its song plays %.1f s before it loops, the show lasts %.1f s",
                                kModuleName, ms / 1000.0, showMs / 1000.0));
    MusicEnd(player);
    MusicUnload(player);
  }
  if (player) MusicDestroy(player);
  return findings;
}
