// What the DirectShow stand-in's files share: the graph clock, the wide-name
// helpers, a pin list enumerator, and the filters the graph makes itself.
#pragma once

#include "platform/dshow.h"

#include <string>
#include <vector>

// The graph clock in 100 ns units (the system's monotonic clock unless a test set a source).
REFERENCE_TIME dshow_clock_now();

// Wide names (UTF-32 here) to and from UTF-8.
std::string dshow_narrow(LPCWSTR text);
void dshow_copy_name(WCHAR* destination, size_t capacity, LPCWSTR source);
bool dshow_name_equal(LPCWSTR left, LPCWSTR right);

// Enumerates a fixed list of pins; each is referenced while the enumerator lives.
IEnumPins* dshow_new_pin_enumerator(const std::vector<IPin*>& pins);

// Opens a media file (a game path) as a source filter with an "Output" pin
// (the video) and, when the file has sound, an "Audio" pin.  S_OK, or a
// failure code with *filter null: the file is missing, unreadable, not a
// movie, or a movie the stand-in does not play.
HRESULT dshow_open_source(const char* path, IBaseFilter** filter);

// The audio renderer Render adds for a sound pin: plays through the platform mixer.
HRESULT dshow_new_audio_renderer(IBaseFilter** filter);

// The media type an audio pin offers: 32-bit float samples, interleaved.
struct DshowAudioFormat {
  int channels;
  int rate;
};
