// Speech for the data builder: the commentators' words spoken by the flite
// synthesiser, one voice per commentator, as mono 16-bit samples at the rate
// the game plays, and the RIFF WAVE forms the sound engine reads them in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mkdata {

inline constexpr int SPEECH_RATE = 22050; // frames per second of spoken clips

enum SpeechVoice { SPEAKER_LEAD = 0, SPEAKER_SECOND = 1, SPEAKER_EXPERT = 2, SPEAKER_COUNT = 3 };

// "lead", "second", "expert" (as the clip tables name the voices); -1 otherwise.
int speech_voice_by_name(const std::string& name);

struct Utterance {
  int voice; // SpeechVoice
  std::string text;
  bool operator==(const Utterance& other) const { return voice == other.voice && text == other.text; }
};

using Speech = std::vector<int16_t>; // SPEECH_RATE frames, trimmed, levelled

// Speaks every utterance, several at a time, and returns the samples in the
// order asked.  The same utterance always gives the same samples, whatever
// else is spoken beside it.  Repeats are spoken once.
std::vector<Speech> speak_all(const std::vector<Utterance>& list);

// One utterance spoken faster (stretch below 1 shortens it), for a clip
// that must fit a fixed size; slot is the calling worker's of
// for_each_in_parallel (0 outside it).
Speech speak_faster(const Utterance& utterance, double stretch, int slot = 0);
// Calls work(index, slot) for every index below count, on speech_threads()
// threads at once; slot tells the calling thread (0 to threads - 1).
void for_each_in_parallel(size_t count, const std::function<void(size_t index, int slot)>& work);

// The number of threads speak_all uses (MKDATA_JOBS overrides; at most 4).
int speech_threads();

// A clip as the engine reads it: 16-bit mono at SPEECH_RATE, named by INAM.
std::vector<uint8_t> speech_wave(const Speech& speech, const std::string& name);

// A clip of exactly `size` bytes, for the packs whose clip offsets the game
// holds in tables: the widest band in which the words fit (16-bit at 16 kHz
// or more, else 8-bit at the highest rate down to lowest_rate), the rest of
// the size taken by a JUNK chunk before the samples.  False when nothing fits.
bool speech_wave_sized(const Speech& speech, const std::string& name, uint32_t size,
                       std::vector<uint8_t>* out, int lowest_rate = 6000);

// Frames of `speech` resampled to `rate` (windowed sinc; rate below SPEECH_RATE).
std::vector<float> speech_resample(const Speech& speech, int rate);

// 64-bit FNV-1a, for the index of what has been spoken.
uint64_t speech_hash(const std::string& text, uint64_t seed = 14695981039346656037ull);

} // namespace mkdata
