/*
 * Runs one SDL2_mixer device for the program: audio_open starts the SDL audio subsystem, opens a
 * stereo device at the asked rate, records the rate, format and channel count the device really
 * took, and installs two hooks. The music hook fills each device buffer from the queue source
 * before the channels mix, and the post-mix hook then adds the stream source. Both sources sit in
 * atomics so another thread can swap them while the audio thread reads them. Each failure
 * overwrites g_error with the library's text.
 */
#include "platform/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <string>

// Owns its chunk; audio_samples_free releases both.
struct AudioSamples {
  Mix_Chunk* chunk;
};

namespace {
// Passed to Mix_AllocateChannels, so valid channel numbers are 0..63.
constexpr int AUDIO_CHANNELS = 64; // sounds that can mix at once
constexpr int AUDIO_CHUNK_BYTES = 1024;

bool g_open = false;
SDL_AudioFormat g_format = AUDIO_S16SYS;
std::string g_error;
std::atomic<void (*)(uint8_t*, int)> g_queue_source{nullptr};
std::atomic<void (*)(uint8_t*, int)> g_stream_source{nullptr};
int g_rate = 0;
int g_channels = 0;

void SDLCALL mix_queue(void*, Uint8* stream, const int length) {
  // Loaded once per buffer so a source swapped meanwhile is not read twice; with no source the
  // buffer stays as the mixer passed it.
  void (*const fill)(uint8_t*, int) = g_queue_source.load();
  if (fill != nullptr) fill(stream, length);
}

void SDLCALL mix_stream(void*, Uint8* stream, const int length) {
  void (*const fill)(uint8_t*, int) = g_stream_source.load();
  if (fill != nullptr) fill(stream, length);
}
} // namespace

bool audio_open(const int sample_rate) {
  // A second open keeps the first rate.
  if (g_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    g_error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(sample_rate, AUDIO_S16SYS, 2, AUDIO_CHUNK_BYTES) != 0) {
    g_error = Mix_GetError();
    // The subsystem is shut down again so a later audio_open starts afresh.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = AUDIO_S16SYS;
  // The device may differ from the request; audio_mix_into relies on g_format.
  Mix_QuerySpec(&frequency, &format, &channels);
  g_format = format;
  g_rate = frequency;
  g_channels = channels;
  Mix_AllocateChannels(AUDIO_CHANNELS);
  Mix_HookMusic(mix_queue, nullptr);
  Mix_SetPostMix(mix_stream, nullptr);
  g_open = true;
  return true;
}

void audio_close() {
  if (!g_open) return;
  // Hooks go first so no source runs while the device closes.
  Mix_HookMusic(nullptr, nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

bool audio_is_open() { return g_open; }
const char* audio_last_error() { return g_error.c_str(); }

AudioSamples* audio_samples_from_wave(const uint8_t* const wave, const size_t size) {
  if (!g_open) {
    g_error = "the audio device is not open";
    return nullptr;
  }
  SDL_RWops* const source = SDL_RWFromConstMem(wave, static_cast<int>(size));
  if (source == nullptr) {
    g_error = SDL_GetError();
    return nullptr;
  }
  // Passing 1 lets the loader free the source, even on failure.
  Mix_Chunk* const chunk = Mix_LoadWAV_RW(source, 1);
  if (chunk == nullptr) {
    g_error = Mix_GetError();
    return nullptr;
  }
  return new AudioSamples{chunk};
}

void audio_samples_free(AudioSamples* const samples) {
  if (samples == nullptr) return;
  Mix_FreeChunk(samples->chunk);
  delete samples;
}

// No null check: samples must be a live object.
const uint8_t* audio_samples_bytes(const AudioSamples* const samples) { return samples->chunk->abuf; }
size_t audio_samples_length(const AudioSamples* const samples) { return samples->chunk->alen; }

int audio_channel_count() { return AUDIO_CHANNELS; }

bool audio_channel_play(const int channel, AudioSamples* const samples, const int loops, const int volume) {
  if (!g_open) return false;
  // The volume is set before the play so the first buffer already uses it.
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, samples->chunk, loops) < 0) {
    g_error = Mix_GetError();
    return false;
  }
  return true;
}

void audio_channel_halt(const int channel) {
  if (g_open) Mix_HaltChannel(channel);
}
void audio_channel_volume(const int channel, const int volume) {
  if (g_open) Mix_Volume(channel, volume);
}
void audio_channel_pause(const int channel) {
  if (g_open) Mix_Pause(channel);
}
void audio_channel_resume(const int channel) {
  if (g_open) Mix_Resume(channel);
}
// Not tied to g_open; the callback runs on the audio thread or inside audio_channel_halt.
void audio_set_channel_finished(void (*const finished)(int)) { Mix_ChannelFinished(finished); }
void audio_set_queue_source(void (*const fill)(uint8_t*, int)) { g_queue_source.store(fill); }

void audio_set_stream_source(void (*const fill)(uint8_t*, int)) { g_stream_source.store(fill); }

bool audio_device_spec(int* const rate, int* const channels, uint16_t* const format) {
  if (!g_open) return false;
  *rate = g_rate;
  *channels = g_channels;
  *format = g_format;
  return true;
}

void audio_mix_into(uint8_t* const stream, const uint8_t* const source, const int length, const int volume) {
  // length is in bytes of the format the last open recorded.
  SDL_MixAudioFormat(stream, source, g_format, static_cast<Uint32>(length), volume);
}

// Gain is 10^(millibels/2000): -600 gives about 0.501, so 64; -2000 gives 0.1, so 13.
int audio_volume_from_millibels(const int32_t millibels) {
  if (millibels >= 0) return AUDIO_MAX_VOLUME;
  if (millibels <= -9600) return 0;
  const double gain = std::pow(10.0, millibels / 2000.0);
  return static_cast<int>(std::lround(gain * AUDIO_MAX_VOLUME));
}
