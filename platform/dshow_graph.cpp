// The filter graph: its filters, connections, state, clock and event queue.
#include "platform/dshow_hooks.h"
#include "platform/dshow_internal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Our own identifiers: nothing outside the program sees them.
#define WENDMOOR_GUID(n)                                                                 \
  {                                                                                      \
    0x57e4e000u + (n), 0x0d05, 0x4a12, { 0x9b, 0x03, 0x57, 0x45, 0x4e, 0x44, 0x53, (n) } \
  }
// Each n changes both the first field and the last byte, so all identifiers here are distinct.
const CLSID CLSID_FilterGraph = WENDMOOR_GUID(1);
const IID IID_IGraphBuilder = WENDMOOR_GUID(2);
const IID IID_IFilterGraph = WENDMOOR_GUID(3);
const IID IID_IBaseFilter = WENDMOOR_GUID(4);
const IID IID_IPin = WENDMOOR_GUID(5);
const IID IID_IEnumPins = WENDMOOR_GUID(6);
const IID IID_IMemInputPin = WENDMOOR_GUID(7);
const IID IID_IMediaSample = WENDMOOR_GUID(8);
const IID IID_IMediaControl = WENDMOOR_GUID(9);
const IID IID_IMediaSeeking = WENDMOOR_GUID(10);
const IID IID_IMediaPosition = WENDMOOR_GUID(11);
const IID IID_IMediaEvent = WENDMOOR_GUID(12);
const IID IID_IMediaEventEx = WENDMOOR_GUID(13);
const IID IID_IMediaEventSink = WENDMOOR_GUID(14);
const IID IID_IVideoWindow = WENDMOOR_GUID(15);
const GUID MEDIATYPE_Video = WENDMOOR_GUID(32);
const GUID MEDIATYPE_Audio = WENDMOOR_GUID(33);
const GUID MEDIASUBTYPE_RGB24 = WENDMOOR_GUID(34);
const GUID MEDIASUBTYPE_RGB32 = WENDMOOR_GUID(35);
const GUID MEDIASUBTYPE_ARGB32 = WENDMOOR_GUID(36);
const GUID MEDIASUBTYPE_PCM = WENDMOOR_GUID(37);
const GUID FORMAT_VideoInfo = WENDMOOR_GUID(38);
const GUID FORMAT_WaveFormatEx = WENDMOOR_GUID(39);
#undef WENDMOOR_GUID

namespace {

// When set, this replaces the steady clock as the graph's time source.
std::atomic<DshowClockSource> g_clockSource{nullptr};

// The steady clock's time 0 is the moment of static initialisation.
const auto g_clockEpoch = std::chrono::steady_clock::now();

// The graph's events, waiting to be taken.
struct Event {
  LONG code;
  LONG_PTR param1, param2;
};
constexpr size_t MAX_EVENTS = 256; // a filter that floods the queue loses the newest

// One object implements every interface. IUnknown maps to the IGraphBuilder base, so every
// QueryInterface for IUnknown returns the same pointer.
class CFilterGraph final : public IGraphBuilder,
                           public IMediaControl,
                           public IMediaEventEx,
                           public IMediaEventSink,
                           public IMediaSeeking,
                           public IMediaPosition,
                           public IVideoWindow {
public:
  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IGraphBuilder || iid == IID_IFilterGraph)
      *object = static_cast<IGraphBuilder*>(this);
    else if (iid == IID_IMediaControl)
      *object = static_cast<IMediaControl*>(this);
    else if (iid == IID_IMediaEvent || iid == IID_IMediaEventEx)
      *object = static_cast<IMediaEventEx*>(this);
    else if (iid == IID_IMediaEventSink)
      *object = static_cast<IMediaEventSink*>(this);
    else if (iid == IID_IMediaSeeking)
      *object = static_cast<IMediaSeeking*>(this);
    else if (iid == IID_IMediaPosition)
      *object = static_cast<IMediaPosition*>(this);
    else if (iid == IID_IVideoWindow)
      *object = static_cast<IVideoWindow*>(this);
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

  // IFilterGraph
  HRESULT AddFilter(IBaseFilter* const filter, const LPCWSTR name) override {
    if (filter == nullptr) return E_POINTER;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Adding a filter already in the list fails with E_INVALIDARG and takes no second reference.
    if (std::find(m_filters.begin(), m_filters.end(), filter) != m_filters.end()) return E_INVALIDARG;
    // The filter joins first; if that fails, the list is left unchanged. The graph then holds one
    // reference for each listed filter.
    const HRESULT hr = filter->JoinFilterGraph(this, name);
    if (FAILED(hr)) return hr;
    filter->AddRef();
    m_filters.push_back(filter);
    return S_OK;
  }
  HRESULT RemoveFilter(IBaseFilter* const filter) override {
    IBaseFilter* removed = nullptr;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      const auto it = std::find(m_filters.begin(), m_filters.end(), filter);
      if (it == m_filters.end()) return VFW_E_NOT_FOUND;
      removed = *it;
      m_filters.erase(it);
    }
    // The filter has already left the list, and these calls run outside m_mutex, so a filter that
    // calls back into the graph does not wait on a held lock.
    removed->Stop();
    disconnect_all(removed);
    removed->JoinFilterGraph(nullptr, nullptr);
    // Drops the graph's reference, which may delete the filter.
    removed->Release();
    return S_OK;
  }
  HRESULT Disconnect(IPin* const pin) override { return pin != nullptr ? pin->Disconnect() : E_POINTER; }

  // IGraphBuilder
  HRESULT Connect(IPin* const out, IPin* const in) override {
    if (out == nullptr || in == nullptr) return E_POINTER;
    // Connections are made only while the graph is stopped.
    if (m_state != State_Stopped) return VFW_E_NOT_STOPPED;
    PIN_DIRECTION outDir = PINDIR_INPUT, inDir = PINDIR_OUTPUT;
    if (FAILED(out->QueryDirection(&outDir)) || FAILED(in->QueryDirection(&inDir)) ||
        outDir != PINDIR_OUTPUT || inDir != PINDIR_INPUT)
      return E_INVALIDARG;
    // A null type lets the output pin choose the media type.
    return out->Connect(in, nullptr);
  }
  HRESULT Render(IPin* const out) override {
    if (out == nullptr) return E_POINTER;
    AM_MEDIA_TYPE type = {};
    IPin* peer = nullptr;
    if (SUCCEEDED(out->ConnectedTo(&peer))) {
      // Releases the reference ConnectedTo added before refusing.
      peer->Release();
      return VFW_E_ALREADY_CONNECTED;
    }
    // The pin's own offer tells what kind of renderer it needs.
    const HRESULT probe = out->ConnectionMediaType(&type);
    // Only audio is rendered here; video must be connected by the program to its own renderer
    // through Connect.
    if (FAILED(probe) || type.majortype != MEDIATYPE_Audio) return VFW_E_CANNOT_RENDER;
    IBaseFilter* renderer = nullptr;
    HRESULT hr = dshow_new_audio_renderer(&renderer);
    if (FAILED(hr)) return hr;
    hr = AddFilter(renderer, L"Audio Renderer");
    if (SUCCEEDED(hr)) {
      IPin* in = nullptr;
      hr = renderer->FindPin(L"In", &in);
      if (SUCCEEDED(hr)) {
        hr = out->Connect(in, nullptr);
        in->Release();
      }
      // On a failed connection, RemoveFilter drops the graph's reference. The Release below drops
      // the creation reference in every case, so a connected renderer lives on the graph's
      // reference alone.
      if (FAILED(hr)) RemoveFilter(renderer);
    }
    renderer->Release();
    return hr;
  }
  HRESULT AddSourceFilter(const LPCWSTR file, const LPCWSTR name, IBaseFilter** const filter) override {
    if (file == nullptr || filter == nullptr) return E_POINTER;
    *filter = nullptr;
    IBaseFilter* source = nullptr;
    // The wide file name is passed to the source as UTF-8.
    HRESULT hr = dshow_open_source(dshow_narrow(file).c_str(), &source);
    if (FAILED(hr)) return hr;
    hr = AddFilter(source, name);
    if (FAILED(hr)) {
      source->Release();
      return hr;
    }
    *filter = source; // the caller's reference
    return S_OK;
  }

  // IMediaControl
  HRESULT Run() override {
    if (m_state == State_Running) return S_OK;
    // Run from Stopped pauses every filter first; from Paused it runs them at once.
    if (m_state == State_Stopped) {
      const HRESULT hr = Pause();
      if (FAILED(hr)) return hr;
    }
    // Every Run sets m_start to the current clock time, and GetCurrentPosition measures from it.
    const REFERENCE_TIME start = dshow_clock_now();
    m_start = start;
    for (IBaseFilter* const filter : filters()) {
      // Filters' results are ignored; each Release drops the reference filters() added.
      filter->Run(start);
      filter->Release();
    }
    m_state = State_Running;
    return S_OK;
  }
  HRESULT Pause() override {
    for (IBaseFilter* const filter : filters()) {
      filter->Pause();
      filter->Release();
    }
    // Only a pause out of Running records the position; pausing from Stopped keeps the earlier
    // value.
    if (m_state == State_Running) m_paused_at = dshow_clock_now() - m_start;
    m_state = State_Paused;
    return S_OK;
  }
  HRESULT Stop() override {
    for (IBaseFilter* const filter : filters()) {
      filter->Stop();
      filter->Release();
    }
    // Stop leaves m_start and m_paused_at unchanged; GetCurrentPosition reads 0 while stopped.
    m_state = State_Stopped;
    return S_OK;
  }
  HRESULT GetState(LONG, OAFilterState* const state) override {
    if (state == nullptr) return E_POINTER;
    *state = m_state;
    return S_OK;
  }

  // IMediaEvent
  HRESULT GetEvent(LONG* const code, LONG_PTR* const param1, LONG_PTR* const param2,
                   const LONG timeout) override {
    if (code == nullptr || param1 == nullptr || param2 == nullptr) return E_POINTER;
    std::unique_lock<std::mutex> lock(m_eventMutex);
    // A timeout of zero or below never waits; the queue is only checked.
    if (timeout > 0)
      m_eventReady.wait_for(lock, std::chrono::milliseconds(timeout), [this] { return !m_events.empty(); });
    if (m_events.empty()) return E_ABORT;
    const Event event = m_events.front();
    m_events.pop_front();
    *code = event.code;
    *param1 = event.param1;
    *param2 = event.param2;
    return S_OK;
  }
  // The parameters are plain values, so there is nothing to free.
  HRESULT FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return S_OK; }
  HRESULT SetNotifyFlags(LONG) override { return S_OK; }

  // IMediaEventSink
  HRESULT Notify(const LONG code, const LONG_PTR param1, const LONG_PTR param2) override {
    {
      const std::lock_guard<std::mutex> lock(m_eventMutex);
      // With a full queue the new event is dropped with E_OUTOFMEMORY, and older events are kept.
      if (m_events.size() >= MAX_EVENTS) return E_OUTOFMEMORY;
      m_events.push_back({code, param1, param2});
    }
    // The notify comes after the lock is released, so a woken GetEvent can take the lock at once.
    m_eventReady.notify_all();
    return S_OK;
  }

  // IMediaSeeking and IMediaPosition: where the graph's clock stands.
  HRESULT GetDuration(LONGLONG* const duration) override {
    if (duration == nullptr) return E_POINTER;
    *duration = 0;
    return E_NOTIMPL;
  }
  HRESULT GetCurrentPosition(LONGLONG* const position) override {
    if (position == nullptr) return E_POINTER;
    // The state is read once, so both tests see the same value.
    const OAFilterState state = m_state;
    *position = 0;
    // For example, m_start 5,000,000 and clock 30,000,000 give 25,000,000, which is 2.5 s.
    if (state == State_Running) *position = dshow_clock_now() - m_start;
    if (state == State_Paused) *position = m_paused_at;
    return S_OK;
  }
  HRESULT get_Duration(double* const seconds) override {
    if (seconds == nullptr) return E_POINTER;
    *seconds = 0.0;
    return E_NOTIMPL;
  }
  HRESULT get_CurrentPosition(double* const seconds) override {
    if (seconds == nullptr) return E_POINTER;
    LONGLONG position = 0;
    GetCurrentPosition(&position);
    *seconds = static_cast<double>(position) / 1e7;
    return S_OK;
  }

  // IVideoWindow: the pictures go to the program's renderer, never to a window of the graph's.
  HRESULT put_Owner(OAHWND) override { return S_OK; }
  HRESULT put_WindowStyle(LONG) override { return S_OK; }
  HRESULT put_WindowState(LONG) override { return S_OK; }
  HRESULT put_Visible(LONG) override { return S_OK; }
  HRESULT put_AutoShow(LONG) override { return S_OK; }

private:
  ~CFilterGraph() {
    Stop();
    // Filters are removed from the back until none are left. The lock is taken again on each pass
    // because RemoveFilter takes it too.
    for (;;) {
      IBaseFilter* filter = nullptr;
      {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_filters.empty()) break;
        filter = m_filters.back();
      }
      RemoveFilter(filter);
    }
  }

  // A referenced copy, so filters may call back into the graph while it changes state.
  std::vector<IBaseFilter*> filters() {
    // The caller must Release every pointer returned, as Run, Pause and Stop do.
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (IBaseFilter* const filter : m_filters) filter->AddRef();
    return m_filters;
  }

  // Both ends of each pin's connection are disconnected, so neither filter keeps a reference to
  // the other.
  static void disconnect_all(IBaseFilter* const filter) {
    IEnumPins* pins = nullptr;
    if (FAILED(filter->EnumPins(&pins))) return;
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      IPin* peer = nullptr;
      if (SUCCEEDED(pin->ConnectedTo(&peer))) {
        peer->Disconnect();
        peer->Release();
      }
      pin->Disconnect();
      pin->Release();
    }
    pins->Release();
  }

  std::atomic<ULONG> m_refs{1};
  std::mutex m_mutex; // the filter list
  std::vector<IBaseFilter*> m_filters;
  std::atomic<OAFilterState> m_state{State_Stopped};
  std::atomic<REFERENCE_TIME> m_start{0};
  std::atomic<REFERENCE_TIME> m_paused_at{0};
  std::mutex m_eventMutex;
  std::condition_variable m_eventReady;
  std::deque<Event> m_events;
};

HRESULT create_graph(REFIID iid, void** const object) {
  CFilterGraph* const graph = new CFilterGraph();
  // QueryInterface adds its own reference on success, so the Release keeps just that one; on
  // failure it deletes the graph.
  const HRESULT hr = graph->QueryInterface(iid, object);
  graph->Release();
  return hr;
}

// Registers create_graph for CLSID_FilterGraph during static initialisation.
const ComClassRegistration register_graph(CLSID_FilterGraph, create_graph);

class CPinEnumerator final : public ComObject<IEnumPins> {
public:
  explicit CPinEnumerator(const std::vector<IPin*>& pins) : m_pins(pins) {
    // The enumerator holds a reference to each pin until it is destroyed.
    for (IPin* const pin : m_pins) pin->AddRef();
  }
  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object != nullptr && iid == IID_IEnumPins) {
      AddRef();
      *object = static_cast<IEnumPins*>(this);
      return S_OK;
    }
    return ComObject<IEnumPins>::QueryInterface(iid, object);
  }
  HRESULT Next(const ULONG count, IPin** const pins, ULONG* const fetched) override {
    // fetched may be null only when one pin is asked for.
    if (pins == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG n = 0;
    while (n < count && m_next < m_pins.size()) {
      pins[n] = m_pins[m_next++];
      pins[n++]->AddRef();
    }
    if (fetched != nullptr) *fetched = n;
    // With one pin, a first Next(1) gives S_OK; a second gives S_FALSE with nothing fetched.
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(const ULONG count) override {
    // Clamps at the end. Landing exactly on the end also returns S_FALSE.
    m_next = std::min(m_pins.size(), m_next + count);
    return m_next < m_pins.size() ? S_OK : S_FALSE;
  }
  HRESULT Reset() override {
    m_next = 0;
    return S_OK;
  }

private:
  ~CPinEnumerator() override {
    for (IPin* const pin : m_pins) pin->Release();
  }
  std::vector<IPin*> m_pins;
  size_t m_next = 0;
};

} // namespace

void dshow_set_clock_source(const DshowClockSource source) { g_clockSource.store(source); }

REFERENCE_TIME dshow_clock_now() {
  const DshowClockSource source = g_clockSource.load();
  // The source's value is returned as it is.
  if (source != nullptr) return source();
  // Nanoseconds divided by 100 give 100 ns units.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - g_clockEpoch)
             .count() /
         100;
}

IEnumPins* dshow_new_pin_enumerator(const std::vector<IPin*>& pins) { return new CPinEnumerator(pins); }

// Encodes each WCHAR by its value as UTF-8; values at or above 0x110000 are dropped. For example,
// 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
std::string dshow_narrow(const LPCWSTR text) {
  std::string out;
  if (text == nullptr) return out;
  for (const WCHAR* c = text; *c != 0; ++c) {
    const uint32_t code = static_cast<uint32_t>(*c);
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

void dshow_copy_name(WCHAR* const destination, const size_t capacity, const LPCWSTR source) {
  // Copies at most capacity - 1 characters and always terminates the result; a null source gives
  // an empty name. For example, capacity 3 and "In!" give "In".
  if (destination == nullptr || capacity == 0) return;
  size_t n = 0;
  if (source != nullptr)
    for (; n + 1 < capacity && source[n] != 0; ++n) destination[n] = source[n];
  destination[n] = 0;
}

bool dshow_name_equal(const LPCWSTR left, const LPCWSTR right) {
  // A null name equals only another null.
  if (left == nullptr || right == nullptr) return left == right;
  size_t i = 0;
  for (; left[i] != 0 && left[i] == right[i]; ++i) {
  }
  // The loop stops at the first difference or at the end of left; the names are equal only if both
  // end there.
  return left[i] == right[i];
}
