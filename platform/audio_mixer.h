// The audio device under the DirectMusic stand-in: SDL2_mixer opens the
// device, converts WAVE data to the device's format and rate, and mixes the
// sounds that start at once on its channels.  Sounds that play one after
// another are fed by the stand-in through one queue source, mixed first into
// every buffer the device asks for.  Platform-internal: the DirectMusic and DirectShow stand-ins use it.
//
// Callbacks (channel finished, queue source) run on the audio thread, or on the
// caller's thread inside audio_channel_halt; the caller must not hold a lock
// that those callbacks take while calling an audio_ function.
#pragma once

#include <cstddef>
#include <cstdint>

struct AudioSamples; // sound data in the device's format

// Opens the device (stereo, the given rate); false when no device can be opened.
bool audio_open(int sample_rate);
void audio_close();
bool audio_is_open();
// Text of the last device or conversion failure.
const char* audio_last_error();

// Converts a RIFF WAVE held in memory; null when the device is closed or the data are refused.
AudioSamples* audio_samples_from_wave(const uint8_t* wave, size_t size);
void audio_samples_free(AudioSamples* samples);
const uint8_t* audio_samples_bytes(const AudioSamples* samples);
size_t audio_samples_length(const AudioSamples* samples); // bytes in the device's format

// Channels for sounds that start at once.  loops: -1 endless, else extra plays.
int audio_channel_count();
bool audio_channel_play(int channel, AudioSamples* samples, int loops, int volume);
void audio_channel_halt(int channel);
void audio_channel_volume(int channel, int volume); // 0..AUDIO_MAX_VOLUME
void audio_channel_pause(int channel);
void audio_channel_resume(int channel);
void audio_set_channel_finished(void (*finished)(int channel));

// The queue source fills (mixes into) each device buffer before the channels.
void audio_set_queue_source(void (*fill)(uint8_t* stream, int length));
// A stream source (a movie's sound) mixes into each device buffer after the channels.
void audio_set_stream_source(void (*fill)(uint8_t* stream, int length));
// The device's sample rate, channel count and SDL sample format; false while closed.
bool audio_device_spec(int* rate, int* channels, uint16_t* format);
// Mixes length bytes of device-format sound into stream at a volume 0..AUDIO_MAX_VOLUME.
void audio_mix_into(uint8_t* stream, const uint8_t* source, int length, int volume);

inline constexpr int AUDIO_MAX_VOLUME = 128;
// Hundredths of a decibel (0 full, -9600 silence) to a volume 0..AUDIO_MAX_VOLUME.
int audio_volume_from_millibels(int32_t millibels);
