// The graph's audio renderer: a movie's sound, as floats from the source,
// converted to the device's rate and format and mixed in after the other
// sounds by the platform mixer.  One renderer sounds at a time (the one
// that ran last).  When the device is not open yet (a movie before the
// sound engine starts), the renderer opens it for itself and closes it again.
#include "platform/audio_mixer.h"
#include "platform/dshow_internal.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// The rate the renderer asks for only when it opens the device itself; ReceiveConnection then
// reads the real rate, channels and format back from audio_device_spec and builds the stream for
// those.
constexpr int OWN_DEVICE_RATE = 44100;
constexpr int MAX_BUFFERED_SECONDS = 2; // sound further ahead is dropped, never waited for

class CAudioRenderer;

std::mutex g_streamLock; // the sounding renderer and its stream
// The only renderer fill_from_movie reads from. Run sets it, while Stop, Pause and FreeStream
// clear it only when it is their own renderer, so a renderer that stops does not silence one that
// ran later.
CAudioRenderer* g_sounding = nullptr;

void fill_from_movie(uint8_t* stream, int length);

// One object is the filter, its single input pin "In" and that pin's sample sink, under one
// reference count. Receive pushes the source's floats into m_stream on the decoder thread, and
// Fill pulls them out converted on the audio thread, both under g_streamLock.
class CAudioRenderer final : public IBaseFilter, public IPin, public IMemInputPin {
public:
  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IBaseFilter)
      *object = static_cast<IBaseFilter*>(this);
    else if (iid == IID_IPin)
      *object = static_cast<IPin*>(this);
    else if (iid == IID_IMemInputPin)
      *object = static_cast<IMemInputPin*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }

  // IBaseFilter
  HRESULT Stop() override {
    const std::lock_guard<std::mutex> lock(g_streamLock);
    if (g_sounding == this) g_sounding = nullptr;
    // Stop throws away buffered sound so a later Run does not start with old audio; Pause keeps
    // it, so sound resumes where it left off.
    if (m_stream != nullptr) SDL_AudioStreamClear(m_stream);
    m_state = State_Stopped;
    return S_OK;
  }
  HRESULT Pause() override {
    const std::lock_guard<std::mutex> lock(g_streamLock);
    if (g_sounding == this) g_sounding = nullptr;
    m_state = State_Paused;
    return S_OK;
  }
  HRESULT Run(REFERENCE_TIME) override {
    const std::lock_guard<std::mutex> lock(g_streamLock);
    g_sounding = this;
    // Run hands fill_from_movie to the mixer as its stream source each time it is called.
    audio_set_stream_source(fill_from_movie);
    m_state = State_Running;
    return S_OK;
  }
  HRESULT GetState(DWORD, OAFilterState* const state) override {
    if (state == nullptr) return E_POINTER;
    *state = m_state;
    return S_OK;
  }
  HRESULT EnumPins(IEnumPins** const pins) override {
    if (pins == nullptr) return E_POINTER;
    *pins = dshow_new_pin_enumerator({static_cast<IPin*>(this)});
    return S_OK;
  }
  HRESULT FindPin(const LPCWSTR id, IPin** const pin) override {
    if (pin == nullptr) return E_POINTER;
    *pin = nullptr;
    if (!dshow_name_equal(id, L"In")) return VFW_E_NOT_FOUND;
    *pin = this;
    AddRef();
    return S_OK;
  }
  HRESULT QueryFilterInfo(FILTER_INFO* const info) override {
    if (info == nullptr) return E_POINTER;
    dshow_copy_name(info->achName, MAX_FILTER_NAME, L"Audio Renderer");
    info->pGraph = nullptr;
    return S_OK;
  }
  // No graph pointer is kept, which is why QueryFilterInfo reports pGraph as null.
  HRESULT JoinFilterGraph(IFilterGraph*, LPCWSTR) override { return S_OK; }

  // IPin: the input pin "In"
  HRESULT Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
  HRESULT ReceiveConnection(IPin* const connector, const AM_MEDIA_TYPE* const type) override {
    if (connector == nullptr || type == nullptr) return E_POINTER;
    // Only one peer at a time: a second connection is refused until Disconnect.
    if (m_pPeer != nullptr) return VFW_E_ALREADY_CONNECTED;
    if (type->majortype != MEDIATYPE_Audio || type->formattype != FORMAT_WaveFormatEx ||
        type->pbFormat == nullptr || type->cbFormat < sizeof(WAVEFORMATEX))
      return VFW_E_TYPE_NOT_ACCEPTED;
    WAVEFORMATEX format;
    // Only the first sizeof(WAVEFORMATEX) bytes of the borrowed block are copied, and the cbFormat
    // check above guarantees they exist.
    std::memcpy(&format, type->pbFormat, sizeof format);
    if (format.wFormatTag != WAVE_FORMAT_IEEE_FLOAT || format.wBitsPerSample != 32 || format.nChannels < 1 ||
        format.nChannels > 2 || format.nSamplesPerSec == 0)
      return VFW_E_TYPE_NOT_ACCEPTED;
    // If the mixer's device is closed, it is opened here, and m_ownDevice makes the destructor
    // close it again.
    if (!audio_is_open()) {
      if (!audio_open(OWN_DEVICE_RATE)) return VFW_E_CANNOT_CONNECT;
      m_ownDevice = true;
    }
    int rate = 0, channels = 0;
    uint16_t deviceFormat = 0;
    if (!audio_device_spec(&rate, &channels, &deviceFormat)) return VFW_E_CANNOT_CONNECT;
    // The stream converts from the source's float channels and rate to the device's format,
    // channels and rate.
    SDL_AudioStream* const stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(format.nChannels),
                                                       static_cast<int>(format.nSamplesPerSec), deviceFormat,
                                                       static_cast<Uint8>(channels), rate);
    if (stream == nullptr) return VFW_E_CANNOT_CONNECT;
    {
      const std::lock_guard<std::mutex> lock(g_streamLock);
      m_stream = stream;
      // The limit is in converted bytes, the unit SDL_AudioStreamAvailable reports. For example,
      // 44100 Hz stereo 32-bit float gives 2 * 44100 * 2 * 32 / 8 = 705600 bytes.
      m_bufferLimit = MAX_BUFFERED_SECONDS * rate * channels * SDL_AUDIO_BITSIZE(deviceFormat) / 8;
    }
    // The peer is referenced and released by Disconnect or the destructor.
    m_pPeer = connector;
    m_pPeer->AddRef();
    return S_OK;
  }
  HRESULT Disconnect() override {
    if (m_pPeer == nullptr) return S_FALSE;
    m_pPeer->Release();
    m_pPeer = nullptr;
    FreeStream();
    return S_OK;
  }
  HRESULT ConnectedTo(IPin** const pin) override {
    if (pin == nullptr) return E_POINTER;
    *pin = m_pPeer;
    if (m_pPeer == nullptr) return VFW_E_NOT_CONNECTED;
    m_pPeer->AddRef();
    return S_OK;
  }
  HRESULT ConnectionMediaType(AM_MEDIA_TYPE* const type) override {
    if (type == nullptr) return E_POINTER;
    if (m_pPeer == nullptr) return VFW_E_NOT_CONNECTED;
    *type = {};
    type->majortype = MEDIATYPE_Audio;
    type->subtype = MEDIASUBTYPE_PCM;
    type->formattype = FORMAT_WaveFormatEx;
    return S_OK;
  }
  HRESULT QueryPinInfo(PIN_INFO* const info) override {
    if (info == nullptr) return E_POINTER;
    info->pFilter = this;
    AddRef();
    info->dir = PINDIR_INPUT;
    dshow_copy_name(info->achName, MAX_PIN_NAME, L"In");
    return S_OK;
  }
  HRESULT QueryDirection(PIN_DIRECTION* const direction) override {
    if (direction == nullptr) return E_POINTER;
    *direction = PINDIR_INPUT;
    return S_OK;
  }
  HRESULT EndOfStream() override { return S_OK; }

  // IMemInputPin, on the decoder thread.
  HRESULT Receive(IMediaSample* const sample) override {
    if (sample == nullptr) return E_POINTER;
    BYTE* data = nullptr;
    const LONG length = sample->GetActualDataLength();
    // A sample with no data, or with more data than its buffer, is skipped with S_FALSE.
    if (FAILED(sample->GetPointer(&data)) || length <= 0 || length > sample->GetSize()) return S_FALSE;
    const std::lock_guard<std::mutex> lock(g_streamLock);
    // Only Stopped refuses samples, so while Paused the stream keeps filling up to m_bufferLimit.
    if (m_stream == nullptr || m_state == State_Stopped) return VFW_E_WRONG_STATE;
    // The limit is checked before a put, so the stream can pass it by one sample; once it is at or
    // over the limit, whole samples are dropped.
    if (SDL_AudioStreamAvailable(m_stream) < m_bufferLimit) SDL_AudioStreamPut(m_stream, data, length);
    return S_OK;
  }

  // On the audio thread, under g_streamLock.
  void Fill(uint8_t* const stream, const int length) {
    if (m_stream == nullptr || m_state != State_Running || length <= 0) return;
    // The buffer grows to the largest request and is reused afterwards.
    m_mixBuffer.resize(static_cast<size_t>(length));
    // got can be less than length; only got bytes are mixed, and the rest of the device buffer
    // keeps the other sounds.
    const int got = SDL_AudioStreamGet(m_stream, m_mixBuffer.data(), length);
    if (got > 0) audio_mix_into(stream, m_mixBuffer.data(), got, AUDIO_MAX_VOLUME);
  }

private:
  ~CAudioRenderer() {
    Stop();
    if (m_pPeer != nullptr) m_pPeer->Release();
    FreeStream();
    // The device is closed only by the renderer that opened it.
    if (m_ownDevice) audio_close();
  }

  void FreeStream() {
    const std::lock_guard<std::mutex> lock(g_streamLock);
    if (g_sounding == this) g_sounding = nullptr;
    if (m_stream != nullptr) SDL_FreeAudioStream(m_stream);
    m_stream = nullptr;
  }

  std::atomic<ULONG> m_refs{1};
  std::atomic<OAFilterState> m_state{State_Stopped};
  IPin* m_pPeer = nullptr;
  SDL_AudioStream* m_stream = nullptr; // under g_streamLock
  int m_bufferLimit = 0;               // bytes in the device's format
  std::vector<uint8_t> m_mixBuffer;    // the audio thread's
  bool m_ownDevice = false;
};

void fill_from_movie(uint8_t* const stream, const int length) {
  const std::lock_guard<std::mutex> lock(g_streamLock);
  // Holding g_streamLock for the whole call makes Stop, Pause and FreeStream wait for a Fill in
  // progress, so Fill never sees its stream being freed.
  if (g_sounding != nullptr) g_sounding->Fill(stream, length);
}

} // namespace

// The new renderer starts with one reference, which the caller owns.
HRESULT dshow_new_audio_renderer(IBaseFilter** const filter) {
  if (filter == nullptr) return E_POINTER;
  *filter = new CAudioRenderer();
  return S_OK;
}
