#include "tools/mkdata/speech.h"

#include <flite/flite.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

extern "C" {
cst_voice* register_cmu_us_rms(const char* voxdir);
cst_voice* register_cmu_us_awb(const char* voxdir);
cst_voice* register_cmu_us_slt(const char* voxdir);
}

// The synthesiser draws noise for its voiced excitation from the C library's
// generator.  Shared between threads that would make a clip depend on what was
// spoken beside it, so each thread keeps its own generator, seeded per clip.
namespace {
thread_local uint32_t speech_rand_state = 1;
}
// Defined under the C library's names so the synthesiser links to them.
#define SPEECH_C_RAND rand
#define SPEECH_C_SRAND srand
extern "C" int SPEECH_C_RAND(void) {
  speech_rand_state = speech_rand_state * 214013u + 2531011u;
  return static_cast<int>((speech_rand_state >> 16) & 0x7FFF);
}
extern "C" void SPEECH_C_SRAND(const unsigned seed) { speech_rand_state = seed; }

namespace mkdata {
namespace {

constexpr double PI = 3.14159265358979323846;
// The voices speak over the crowd's murmur (about -28 dBFS) and its reactions
// (up to about -18), so their voiced part lies near -16 dBFS; peaks stay at
// -3 dBFS or under, leaving the mix room for a roar and a shot at once.
constexpr double TARGET_RMS = 0.16; // level of the voiced part, of full scale
constexpr double PEAK_LIMIT = 0.7;
constexpr double LEAD_IN_S = 0.025; // kept before the first sound
constexpr double TAIL_S = 0.07;     // kept after the last, so joined pieces breathe

std::mutex voice_mutex; // the voice registrations touch the synthesiser's globals

struct ThreadVoices {
  cst_voice* voice[SPEAKER_COUNT] = {};
  cst_voice* get(const int which) {
    if (voice[which] == nullptr) {
      const std::lock_guard<std::mutex> lock(voice_mutex);
      static bool initialised = false;
      if (!initialised) {
        flite_init();
        initialised = true;
      }
      // The lead is a deep American voice, the second a Scottish one, the
      // expert a woman's: three commentators a listener tells apart at once.
      voice[which] = which == SPEAKER_LEAD     ? register_cmu_us_rms(nullptr)
                     : which == SPEAKER_SECOND ? register_cmu_us_awb(nullptr)
                                               : register_cmu_us_slt(nullptr);
    }
    return voice[which];
  }
};

double sinc(const double x) { return x == 0.0 ? 1.0 : std::sin(PI * x) / (PI * x); }

// The frames resample gives for `frames` frames in.
size_t resampled_frames(const size_t frames, const double in_rate, const double out_rate) {
  const double step = in_rate / out_rate;
  return static_cast<size_t>(std::floor(static_cast<double>(frames) / step));
}

// Windowed-sinc resampling of any ratio; below the input rate the cut-off
// follows the output's Nyquist frequency.
std::vector<float> resample(const std::vector<float>& in, const double in_rate, const double out_rate) {
  const double step = in_rate / out_rate;
  const double cutoff = std::min(1.0, out_rate / in_rate) * 0.94;
  const int half = static_cast<int>(std::ceil(12.0 / cutoff));
  const size_t count = resampled_frames(in.size(), in_rate, out_rate);
  std::vector<float> out(count);
  for (size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) * step;
    const long centre = static_cast<long>(std::floor(t));
    double sum = 0.0;
    for (long k = centre - half + 1; k <= centre + half; ++k) {
      if (k < 0 || k >= static_cast<long>(in.size())) continue;
      const double u = t - static_cast<double>(k);
      const double window = 0.5 + 0.5 * std::cos(PI * u / half); // Hann
      sum += in[static_cast<size_t>(k)] * cutoff * sinc(cutoff * u) * window;
    }
    out[n] = static_cast<float>(sum);
  }
  return out;
}

// Trims the silence the synthesiser leaves around words, levels the voice
// and converts to SPEECH_RATE.
Speech finish(const short* const samples, const int count, const int rate) {
  std::vector<float> x(static_cast<size_t>(std::max(count, 0)));
  float peak = 0.0f;
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<float>(samples[i]) / 32768.0f;
    peak = std::max(peak, std::fabs(x[i]));
  }
  if (peak <= 0.0f) return Speech(static_cast<size_t>(SPEECH_RATE / 10), 0);
  const float floor = peak * 0.02f;
  size_t first = 0;
  while (first < x.size() && std::fabs(x[first]) < floor) ++first;
  size_t last = x.size();
  while (last > first && std::fabs(x[last - 1]) < floor) --last;
  const size_t from = first - std::min(first, static_cast<size_t>(LEAD_IN_S * rate));
  const size_t to = std::min(x.size(), last + static_cast<size_t>(TAIL_S * rate));
  std::vector<float> cut(x.begin() + static_cast<long>(from), x.begin() + static_cast<long>(to));

  double energy = 0.0;
  size_t loud = 0;
  for (const float v : cut)
    if (std::fabs(v) >= peak * 0.1f) {
      energy += static_cast<double>(v) * v;
      ++loud;
    }
  const double rms = loud > 0 ? std::sqrt(energy / static_cast<double>(loud)) : peak;
  const double gain = std::min(TARGET_RMS / rms, PEAK_LIMIT / peak);

  const std::vector<float> out = resample(cut, rate, SPEECH_RATE);
  Speech speech(out.size());
  const size_t fade = std::min<size_t>(out.size() / 2, SPEECH_RATE / 200); // no click at either end
  for (size_t i = 0; i < out.size(); ++i) {
    double v = out[i] * gain;
    if (i < fade) v *= static_cast<double>(i) / fade;
    if (out.size() - i <= fade) v *= static_cast<double>(out.size() - i - 1) / fade;
    speech[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
  }
  return speech;
}

// The synthesiser's text-to-wave with the stretch set on the utterance, whose
// features are read before the voice's: the voice object is shared by every
// thread, so a quicker take must leave it as it is.
cst_wave* text_to_wave(const std::string& text, cst_voice* const voice, const double stretch) {
  cst_utterance* const utterance = new_utterance();
  utt_set_input_text(utterance, text.c_str());
  utt_init(utterance, voice);
  if (stretch != 1.0) feat_set_float(utterance->features, "duration_stretch", static_cast<float>(stretch));
  cst_wave* wave = nullptr;
  if (utt_synth(utterance) != nullptr) wave = copy_wave(utt_wave(utterance));
  delete_utterance(utterance);
  return wave;
}

Speech speak(ThreadVoices& voices, const Utterance& u, const double stretch = 1.0) {
  speech_rand_state =
      static_cast<uint32_t>(speech_hash(u.text, static_cast<uint64_t>(u.voice) + 1) & 0x7FFFFFFF);
  cst_wave* const wave = text_to_wave(u.text, voices.get(u.voice), stretch);
  if (wave == nullptr) return Speech(static_cast<size_t>(SPEECH_RATE / 10), 0);
  Speech speech = finish(wave->samples, wave->num_samples, wave->sample_rate);
  delete_wave(wave);
  return speech;
}

void put16(std::vector<uint8_t>& out, const uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, const uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void tag(std::vector<uint8_t>& out, const char* const t) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
}

std::string inam_text(const std::string& name) {
  std::string text = name;
  text.push_back('\0');
  if (text.size() % 2 != 0) text.push_back('\0');
  return text;
}

// RIFF WAVE: fmt, LIST INFO INAM, an optional JUNK chunk, then the samples.
std::vector<uint8_t> build(const std::string& name, const int rate, const int bits,
                           const std::vector<uint8_t>& data, const int junk) {
  const std::string text = inam_text(name);
  const uint32_t list = 4 + 8 + static_cast<uint32_t>(text.size());
  const uint32_t riff = 4 + (8 + 16) + (8 + list) + (junk >= 0 ? 8 + static_cast<uint32_t>(junk) : 0) + 8 +
                        static_cast<uint32_t>(data.size());
  std::vector<uint8_t> out;
  out.reserve(riff + 8);
  tag(out, "RIFF");
  put32(out, riff);
  tag(out, "WAVE");
  tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate * bits / 8));
  put16(out, static_cast<uint32_t>(bits / 8));
  put16(out, static_cast<uint32_t>(bits));
  tag(out, "LIST");
  put32(out, list);
  tag(out, "INFO");
  tag(out, "INAM");
  put32(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  if (junk >= 0) {
    tag(out, "JUNK");
    put32(out, static_cast<uint32_t>(junk));
    out.insert(out.end(), static_cast<size_t>(junk), 0);
  }
  tag(out, "data");
  put32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

uint32_t overhead(const std::string& name) {
  return 12 + (8 + 16) + (8 + 4 + 8 + static_cast<uint32_t>(inam_text(name).size())) + 8;
}

// Samples in the given width; 8-bit WAVE data is unsigned, centred on 128.
std::vector<uint8_t> encode(const std::vector<float>& x, const int bits) {
  std::vector<uint8_t> data;
  data.reserve(x.size() * static_cast<size_t>(bits / 8));
  for (const float v : x) {
    const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
    if (bits == 16) {
      put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
    } else {
      data.push_back(static_cast<uint8_t>(std::clamp(std::lround(c * 127.0) + 128, 0L, 255L)));
    }
  }
  return data;
}

} // namespace

// Voices are registered once per worker slot and kept: registering again
// re-initialises the synthesiser's shared tables.
ThreadVoices& worker_voices(const int slot) {
  static ThreadVoices pool[16];
  return pool[slot];
}

int speech_voice_by_name(const std::string& name) {
  if (name == "lead") return SPEAKER_LEAD;
  if (name == "second") return SPEAKER_SECOND;
  if (name == "expert") return SPEAKER_EXPERT;
  return -1;
}

uint64_t speech_hash(const std::string& text, uint64_t seed) {
  for (const char c : text) {
    seed ^= static_cast<uint8_t>(c);
    seed *= 1099511628211ull;
  }
  return seed;
}

int speech_threads() {
  if (const char* const jobs = std::getenv("MKDATA_JOBS")) return std::clamp(std::atoi(jobs), 1, 16);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, 4);
}

void for_each_in_parallel(const size_t count, const std::function<void(size_t index, int slot)>& work) {
  const int threads = std::min<int>(speech_threads(), static_cast<int>(std::max<size_t>(count, 1)));
  // Register every voice before any speaking starts: a registration
  // re-initialises tables that a speaking thread reads.
  for (int t = 0; t < threads; ++t)
    for (int v = 0; v < SPEAKER_COUNT; ++v) worker_voices(t).get(v);
  std::atomic<size_t> next{0};
  const auto run = [&](const int slot) {
    for (size_t i = next++; i < count; i = next++) work(i, slot);
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
  run(0);
  for (std::thread& t : pool) t.join();
}

std::vector<Speech> speak_all(const std::vector<Utterance>& list) {
  // One job per distinct utterance.
  std::map<std::pair<int, std::string>, size_t> index;
  std::vector<size_t> job_of(list.size());
  std::vector<const Utterance*> jobs;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto key = std::make_pair(list[i].voice, list[i].text);
    const auto found = index.find(key);
    if (found != index.end()) {
      job_of[i] = found->second;
    } else {
      index.emplace(key, jobs.size());
      job_of[i] = jobs.size();
      jobs.push_back(&list[i]);
    }
  }
  std::vector<Speech> spoken(jobs.size());
  for_each_in_parallel(
      jobs.size(), [&](const size_t j, const int slot) { spoken[j] = speak(worker_voices(slot), *jobs[j]); });

  std::vector<Speech> out(list.size());
  for (size_t i = 0; i < list.size(); ++i) out[i] = spoken[job_of[i]];
  return out;
}

Speech speak_faster(const Utterance& utterance, const double stretch, const int slot) {
  return speak(worker_voices(slot), utterance, stretch);
}

std::vector<float> speech_resample(const Speech& speech, const int rate) {
  std::vector<float> x(speech.size());
  for (size_t i = 0; i < speech.size(); ++i) x[i] = static_cast<float>(speech[i]) / 32768.0f;
  if (rate == SPEECH_RATE) return x;
  return resample(x, SPEECH_RATE, rate);
}

std::vector<uint8_t> speech_wave(const Speech& speech, const std::string& name) {
  std::vector<uint8_t> data;
  data.reserve(speech.size() * 2);
  for (const int16_t v : speech) put16(data, static_cast<uint16_t>(v));
  return build(name, SPEECH_RATE, 16, data, -1);
}

bool speech_wave_sized(const Speech& speech, const std::string& name, const uint32_t size,
                       std::vector<uint8_t>* const out, const int lowest_rate) {
  const uint32_t fixed = overhead(name);
  if (size % 2 != 0 || size < fixed + 8) return false;
  const double seconds = std::max(static_cast<double>(speech.size()) / SPEECH_RATE, 1e-3);
  const double room = size - fixed;
  // The widest band the slice holds: 16-bit once it reaches 16 kHz (the band
  // of speech), else 8-bit at the highest rate that fits; a dull voice comes
  // from a low rate more than from 8-bit steps.
  struct Form {
    int bits, rate, lowest;
  };
  std::vector<Form> forms;
  const int rate16 = std::min(SPEECH_RATE, static_cast<int>(room / (2.0 * seconds)));
  if (rate16 >= 16000) forms.push_back({16, rate16, 16000});
  const int rate8 = std::min(SPEECH_RATE, static_cast<int>(room / seconds));
  if (rate8 >= lowest_rate) forms.push_back({8, rate8, lowest_rate});
  for (const Form& form : forms) {
    // The resampler may give a frame more than the estimate: step down until it fits.
    for (int rate = form.rate; rate >= form.lowest && rate > form.rate - 1000; rate -= 25) {
      // A rate whose samples are too many is passed over without resampling.
      const size_t frames =
          rate == SPEECH_RATE ? speech.size() : resampled_frames(speech.size(), SPEECH_RATE, rate);
      if (fixed + (frames * static_cast<size_t>(form.bits / 8) & ~size_t{1}) > size) continue;
      std::vector<uint8_t> data = encode(speech_resample(speech, rate), form.bits);
      if (data.size() % 2 != 0) data.pop_back(); // keeps every chunk even
      if (fixed + data.size() > size) continue;
      uint32_t left = size - fixed - static_cast<uint32_t>(data.size());
      if (left == 0) {
        *out = build(name, rate, form.bits, data, -1);
        return true;
      }
      // The pad is a chunk of its own, so it needs room for its 8-byte header.
      while (left < 8 && data.size() >= 2) {
        data.resize(data.size() - 2);
        left += 2;
      }
      *out = build(name, rate, form.bits, data, static_cast<int>(left) - 8);
      return out->size() == size;
    }
  }
  return false;
}

} // namespace mkdata
