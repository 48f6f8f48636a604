/*
 * Parses a 16-bit stereo WAV into interleaved samples and derives figures from them: levels,
 * stereo width, band energy, chroma, repetition and onsets. Time-domain figures are sums over the
 * samples. Spectral ones pass a signal through one shared windowed FFT loop, whose callback adds
 * up the bins it wants. Nothing is kept between calls, but the order of use matters: chroma per
 * beat feeds the segment comparison, and onset times feed the grid fit. Spans are half-open frame
 * ranges, and frame i occupies samples 2i and 2i + 1.
 */
#include "tools/musicgen/audio_figures.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kFullScale = 32768.0;

// Little-endian, so the loop starts at the highest byte: 44 AC 00 00 gives 0xAC44 = 44100. There
// is no bounds check; the caller must know that at + bytes fits in b.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// A file that can't be opened gives an empty vector, which ReadWav then rejects as too short for a
// header.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return bytes;
}

// Divides by n rather than n - 1, the periodic form: windows half a size apart add up to exactly
// 1, so overlapping frames weigh the signal evenly.
std::vector<double> Hann(int n) {
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) w[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n);
  return w;
}

// Short-time magnitude spectra of one signal: `emit` gets each frame's
// squared magnitudes, bin by bin.
template <typename Emit>
void Spectra(const std::vector<double>& signal, int size, int hop, Emit emit) {
  std::vector<double> window = Hann(size), in(size);
  std::vector<fftw_complex> out(size / 2 + 1);
  // The plan is tied to these two buffers, so neither may be resized while it is in use.
  fftw_plan plan = fftw_plan_dft_r2c_1d(size, in.data(), out.data(), FFTW_ESTIMATE);
  std::vector<double> power(size / 2 + 1);
  // Only whole frames are analysed: a signal shorter than size emits nothing, and a tail that
  // doesn't fill a frame is left out.
  for (size_t start = 0; start + size <= signal.size(); start += hop) {
    for (int i = 0; i < size; ++i) in[i] = signal[start + i] * window[i];
    fftw_execute(plan);
    for (int k = 0; k <= size / 2; ++k) power[k] = out[k][0] * out[k][0] + out[k][1] * out[k][1];
    // The same power buffer is refilled for the next frame, so a callback that needs the values
    // later must copy them.
    emit(start, power);
  }
  fftw_destroy_plan(plan);
}

// Precondition: to may not exceed the frame count, so callers clamp it first. A reversed span
// gives an empty signal.
std::vector<double> Channel(const StereoAudio& audio, int channel, size_t from, size_t to) {
  std::vector<double> c(to > from ? to - from : 0);
  for (size_t i = 0; i < c.size(); ++i) c[i] = audio.samples[2 * (from + i) + channel] / kFullScale;
  return c;
}

// Fractions of the energy of both channels of frames [from, to) below
// 100 Hz and from 1 to 5 kHz.
struct Bands {
  double below100Hz = 0, from1To5kHz = 0;
};

Bands MeasureBands(const StereoAudio& audio, size_t from, size_t to) {
  constexpr int kSize = 8192;
  double total = 0, low = 0, presence = 0;
  for (int channel = 0; channel < 2; ++channel) {
    Spectra(Channel(audio, channel, from, std::min(to, audio.Frames())), kSize, kSize / 2,
            [&](size_t, const std::vector<double>& p) {
              // Bin 0 is skipped so that a constant offset doesn't count as bass. At 44100 Hz a
              // bin is 5.38 Hz wide: bins 1 to 18 fall below 100 Hz, and 186 to 928 in the upper
              // band.
              for (size_t k = 1; k < p.size(); ++k) {
                double hz = static_cast<double>(k) * audio.rate / kSize;
                total += p[k];
                if (hz < 100) low += p[k];
                if (hz >= 1000 && hz < 5000) presence += p[k];
              }
            });
  }
  // Silence, or a span shorter than one 8192-sample frame, has no total to divide by and gives
  // zero shares.
  return total > 0 ? Bands{low / total, presence / total} : Bands{};
}

void MeasureWindows(const StereoAudio& audio, AudioFigures* f) {
  const size_t window = 5 * static_cast<size_t>(audio.rate), step = audio.rate / 2;
  f->quietestWindowDb = 1e9, f->loudestWindowDb = -1e9;
  std::vector<size_t> starts;
  for (size_t s = 0; s + window <= audio.Frames(); s += step) starts.push_back(s);
  // One more window flush with the end covers what the half-second steps miss: 12.3 s has steps up
  // to 7.0 s, then this one at 7.3 s. A repeated start changes nothing, as the comparisons below
  // are strict.
  if (audio.Frames() >= window) starts.push_back(audio.Frames() - window);
  for (size_t s : starts) {
    double db = LevelDb(audio, s, s + window), at = static_cast<double>(s) / audio.rate;
    if (db < f->quietestWindowDb) f->quietestWindowDb = db, f->quietestWindowAt = at;
    if (db > f->loudestWindowDb) f->loudestWindowDb = db, f->loudestWindowAt = at;
  }
}

}  // namespace

// Walks the chunks until it finds samples after an accepted format. On failure the samples stay
// empty; on success problem is left untouched.
StereoAudio ReadWav(const std::string& path, std::string* problem) {
  StereoAudio audio;
  std::vector<uint8_t> b = ReadAll(path);
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return *problem = "not a WAV file", audio;
  bool format = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    size_t size = Le(b, at + 4, 4), body = at + 8;
    // A chunk that claims more than the file holds is cut to what is there, so a truncated
    // recording still loads and the reads below stay in bounds.
    if (body + size > b.size()) size = b.size() - body;
    if (id == "fmt " && size >= 16) {
      // Format tag 1 is plain PCM; the other two fields are the channel count and the bits per
      // sample.
      format = Le(b, body, 2) == 1 && Le(b, body + 2, 2) == 2 && Le(b, body + 14, 2) == 16;
      audio.rate = static_cast<int>(Le(b, body + 4, 4));
    } else if (id == "data" && format) {
      audio.samples.resize(size / 2);
      for (size_t i = 0; i < audio.samples.size(); ++i)
        audio.samples[i] = static_cast<int16_t>(Le(b, body + 2 * i, 2));
      return audio;
    }
    // RIFF pads chunks of odd size with one byte that the size field doesn't count.
    at = body + size + (size & 1);
  }
  *problem = format ? "no data chunk" : "not 16-bit stereo PCM";
  return audio;
}

double LevelDb(const StereoAudio& audio, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = 2 * from; i < 2 * to && i < audio.samples.size(); ++i)
    sum += static_cast<double>(audio.samples[i]) * audio.samples[i];
  // Divides by the span asked for, not by the samples found, so frames past the end count as
  // silence. A constant magnitude of 16384 gives a mean of 0.25, or -6.02 dB.
  double mean = to > from ? sum / (2.0 * (to - from)) / (kFullScale * kFullScale) : 0;
  return mean > 0 ? 10 * std::log10(mean) : -200;
}

double ShareBelow100Hz(const StereoAudio& audio, size_t from, size_t to) {
  return MeasureBands(audio, from, to).below100Hz;
}

double LowBandCorrelation(const StereoAudio& audio, size_t from, size_t to) {
  constexpr int kSize = 8192;
  to = std::min(to, audio.Frames());
  std::vector<double> sum(to > from ? to - from : 0), difference(sum.size());
  for (size_t i = 0; i < sum.size(); ++i) {
    const double l = audio.samples[2 * (from + i)], r = audio.samples[2 * (from + i) + 1];
    sum[i] = (l + r) / (2 * kFullScale), difference[i] = (l - r) / (2 * kFullScale);
  }
  double all = 0;
  // Each call also adds to the shared total, so both signals must have been through here before
  // the threshold test below.
  auto low = [&](const std::vector<double>& signal) {
    double energy = 0;
    Spectra(signal, kSize, kSize / 2, [&](size_t, const std::vector<double>& p) {
      for (size_t k = 1; k < p.size(); ++k) {
        all += p[k];
        if (static_cast<double>(k) * audio.rate / kSize < 100) energy += p[k];
      }
    });
    return energy;
  };
  const double mid = low(sum), side = low(difference);
  // The window's leakage from higher tones is no low end.
  constexpr double kNothing = 1e-4;
  // With one side silent, sum and difference are equal and the result is 0. The threshold also
  // keeps silence from dividing by zero.
  return mid + side > kNothing * all ? (mid - side) / (mid + side) : 1;
}

SpanFigures MeasureSpan(const StereoAudio& audio, size_t from, size_t to) {
  SpanFigures f;
  to = std::min(to, audio.Frames());
  if (to <= from) return f;
  const double n = static_cast<double>(to - from);
  double sl = 0, sr = 0, sll = 0, srr = 0, slr = 0;
  for (size_t i = from; i < to; ++i) {
    double l = audio.samples[2 * i], r = audio.samples[2 * i + 1];
    sl += l, sr += r, sll += l * l, srr += r * r, slr += l * r;
    f.peak = std::max({f.peak, std::abs(static_cast<int>(l)), std::abs(static_cast<int>(r))});
  }
  // Neither power is divided by n, since it cancels in the ratio. Unrelated sides have slr near 0,
  // so the ratio is 2 and the drop 3 dB; full cancellation is reported as 200.
  const double stereo = (sll + srr) / 2, mono = (sll + srr + 2 * slr) / 4;
  f.monoDropDb = stereo > 0 && mono > 0 ? 10 * std::log10(stereo / mono) : stereo > 0 ? 200 : 0;
  // Covariance and variances, each times n, which cancels in the quotient. A side that holds one
  // constant value has no variance and is treated like a silent one.
  double cov = slr - sl * sr / n, vl = sll - sl * sl / n, vr = srr - sr * sr / n;
  f.correlation = vl > 0 && vr > 0 ? cov / std::sqrt(vl * vr) : vl > 0 || vr > 0 ? 0 : 1;
  f.levelDb = LevelDb(audio, from, to);
  return f;
}

EndingFigures MeasureEnding(const StereoAudio& audio) {
  EndingFigures f;
  const size_t n = audio.Frames(), rate = static_cast<size_t>(audio.rate);
  const size_t span = static_cast<size_t>(kEndingSeconds * audio.rate);
  const size_t last = n > span ? n - span : 0;
  const size_t half = rate / 2, step = rate / 100;
  for (size_t s = last; s + half <= n; s += step) {
    double db = LevelDb(audio, s, s + half);
    // The strict comparison keeps the earliest of equally loud half seconds.
    if (db > f.lastChordDb) f.lastChordDb = db, f.lastChordAt = static_cast<double>(s) / audio.rate;
  }
  f.beforeDb = LevelDb(audio, last > 10 * rate ? last - 10 * rate : 0, last);
  f.lastTenthDb = LevelDb(audio, n > rate / 10 ? n - rate / 10 : 0, n);
  return f;
}

Chroma MeasureChroma(const StereoAudio& audio, size_t from, size_t to) {
  constexpr int kSize = 8192, kHop = 2048;
  to = std::min(to, audio.Frames());
  // Padding with zeros to one full frame lets a beat shorter than 8192 samples still yield a
  // spectrum.
  std::vector<double> mono(std::max<size_t>(to > from ? to - from : 0, kSize), 0.0);
  for (size_t i = from; i < to; ++i)
    mono[i - from] = (audio.samples[2 * i] + audio.samples[2 * i + 1]) / (2 * kFullScale);
  Chroma power{};
  Spectra(mono, kSize, kHop, [&](size_t, const std::vector<double>& p) {
    for (size_t k = 1; k < p.size(); ++k) {
      double hz = static_cast<double>(k) * audio.rate / kSize;
      if (hz < 110 || hz >= 3520) continue;
      // Numbers semitones as MIDI does: 440 Hz gives 69, and 69 % 12 = 9 is A. The lower limit of
      // 110 Hz gives 45, so the remainder can't be negative.
      long semitone = std::lround(69 + 12 * std::log2(hz / 440));
      power[static_cast<size_t>(semitone % 12)] += p[k];
    }
  });
  for (double& c : power) c = std::sqrt(c);
  return power;
}

double SegmentSimilarity(const std::vector<Chroma>& a, const std::vector<Chroma>& b) {
  if (a.empty() || a.size() != b.size()) return 0;
  double sum = 0;
  for (size_t beat = 0; beat < a.size(); ++beat) {
    double ab = 0, aa = 0, bb = 0;
    for (int c = 0; c < 12; ++c)
      ab += a[beat][c] * b[beat][c], aa += a[beat][c] * a[beat][c], bb += b[beat][c] * b[beat][c];
    // The cosine ignores loudness. A silent beat adds 0 but still counts in the mean: three
    // identical beats and one silent pair give 0.75.
    sum += aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
  }
  return sum / static_cast<double>(a.size());
}

Repetition MeasureRepetition(const StereoAudio& audio, const std::vector<BeatBounds>& segments,
                             double threshold) {
  std::vector<std::vector<Chroma>> chroma;
  // Chroma is measured once per beat up front, because the loop below may compare each segment
  // with all the others. A segment of n beats needs n + 1 bounds.
  for (const BeatBounds& bounds : segments) {
    std::vector<Chroma>& beats = chroma.emplace_back();
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
      beats.push_back(MeasureChroma(audio, bounds[i], bounds[i + 1]));
  }
  Repetition r;
  r.segments = static_cast<int>(chroma.size());
  for (size_t i = 0; i < chroma.size(); ++i) {
    bool repeats = false;
    for (size_t j = 0; j < chroma.size() && !repeats; ++j)
      repeats = j != i && SegmentSimilarity(chroma[i], chroma[j]) >= threshold;
    // Both members of a matching pair count: A B A C has two repeating segments of four.
    r.repeating += repeats;
  }
  return r;
}

AudioFigures MeasureAudio(const StereoAudio& audio) {
  AudioFigures f;
  const size_t n = audio.Frames();
  f.seconds = static_cast<double>(n) / audio.rate;
  f.correlation = MeasureSpan(audio, 0, n).correlation;
  for (int16_t v : audio.samples) {
    int m = std::abs(static_cast<int>(v));
    f.peak = std::max(f.peak, m);
    // Both ends of the range count, 32767 as well as -32767 and -32768.
    if (m >= 32767) ++f.clipped;
  }
  const Bands bands = MeasureBands(audio, 0, n);
  f.below100Hz = bands.below100Hz, f.from1To5kHz = bands.from1To5kHz;
  MeasureWindows(audio, &f);
  size_t tenth = static_cast<size_t>(audio.rate) / 10;
  f.lastTenthDb = LevelDb(audio, n > tenth ? n - tenth : 0, n);
  return f;
}

// Half-wave rectified rise of the log spectrum from one hop to the next;
// an onset is a peak of it that stands clearly above its neighbourhood.
std::vector<double> FindOnsets(const StereoAudio& audio) {
  constexpr int kSize = 512, kHop = 128, kSpan = 24;
  std::vector<double> mono(audio.Frames());
  for (size_t i = 0; i < mono.size(); ++i)
    mono[i] = (audio.samples[2 * i] + audio.samples[2 * i + 1]) / (2 * kFullScale);
  std::vector<double> flux, previous;
  Spectra(mono, kSize, kHop, [&](size_t, const std::vector<double>& p) {
    std::vector<double> level(p.size());
    // The logarithm makes a rise count by its proportion more than its power, so quiet notes
    // register beside loud ones.
    for (size_t k = 0; k < p.size(); ++k) level[k] = std::log1p(1e4 * p[k]);
    double rise = 0;
    for (size_t k = 0; k < level.size() && !previous.empty(); ++k)
      rise += std::max(0.0, level[k] - previous[k]);
    flux.push_back(rise);
    previous = std::move(level);
  });
  std::vector<double> onsets;
  // Keeps 24 hops free at either end for the median's neighbourhood, so onsets there, about 70 ms
  // at 44100 Hz, are not reported.
  for (int t = kSpan; t + kSpan < static_cast<int>(flux.size()); ++t) {
    std::vector<double> around(flux.begin() + t - kSpan, flux.begin() + t + kSpan + 1);
    std::nth_element(around.begin(), around.begin() + kSpan, around.end());
    double median = around[kSpan];
    // Strict on the left only, so a flat top of two equal values is reported once, at its first.
    bool peak = flux[t] > flux[t - 1] && flux[t] >= flux[t + 1];
    // The constant keeps small flickers in near silence from passing: a median of 40 needs more
    // than 80. The time given is the end of the frame, so t = 100 at 44100 Hz is 13312 / 44100 =
    // 0.302 s.
    if (peak && flux[t] > 1.5 * median + 20)
      onsets.push_back((t * kHop + kSize) / static_cast<double>(audio.rate));
  }
  return onsets;
}

GridFit FitToGrid(const std::vector<double>& onsets, const std::vector<double>& rowStarts,
                  double tolerance) {
  GridFit fit;
  if (onsets.empty() || rowStarts.empty()) return fit;
  std::vector<double> offsets;
  for (double t : onsets) {
    // Finds the first row at or after the onset, then compares it with the row before; a tie goes
    // to the earlier one. The binary search needs rowStarts in rising order.
    auto next = std::lower_bound(rowStarts.begin(), rowStarts.end(), t);
    double best = next == rowStarts.end() ? 1e9 : *next - t;
    if (next != rowStarts.begin())
      best = std::fabs(best) < t - *(next - 1) ? best : *(next - 1) - t;
    offsets.push_back(-best);  // onset minus row
  }
  std::vector<double> sorted = offsets;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  // The median lag is barely moved by stray onsets. Offsets of 10, 11, 12 and 200 ms give a lag of
  // 12 ms, and with a tolerance of 5 ms three of four are on the grid: 0.75.
  fit.lagSeconds = sorted[sorted.size() / 2];
  int on = 0;
  for (double o : offsets) on += std::fabs(o - fit.lagSeconds) <= tolerance;
  fit.onsets = static_cast<int>(onsets.size());
  fit.onGrid = static_cast<double>(on) / onsets.size();
  return fit;
}
