// The base video renderer: a filter with one input pin "In" that checks the
// type offered, keeps it, and hands each picture to DoRenderSample.
#include "platform/dshow_internal.h"

#include <mutex>

// The pin lives inside its filter and counts references for it.
class CRendererInputPin final : public IPin, public IMemInputPin {
public:
  // The pin keeps a plain pointer to its owning filter and takes no reference on it, because the
  // filter creates the pin and deletes it.
  explicit CRendererInputPin(CBaseVideoRenderer* const filter) : m_pFilter(filter) {}
  // Destruction drops any peer still held, so a filter deleted while connected releases its
  // upstream pin.
  ~CRendererInputPin() { ReleaseConnection(); }

  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IPin)
      *object = static_cast<IPin*>(this);
    else if (iid == IID_IMemInputPin)
      *object = static_cast<IMemInputPin*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // The pin has no count of its own. Every reference to the pin keeps the whole filter alive, and
  // the filter's final Release deletes both.
  ULONG AddRef() override { return m_pFilter->AddRef(); }
  ULONG Release() override { return m_pFilter->Release(); }

  HRESULT Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; } // an input pin
  // Checks run in this order: already connected, filter not stopped, type rejected. Only after all
  // three pass, and SetMediaType succeeds, is the connector kept.
  HRESULT ReceiveConnection(IPin* const connector, const AM_MEDIA_TYPE* const type) override {
    if (connector == nullptr || type == nullptr) return E_POINTER;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pPeer != nullptr) return VFW_E_ALREADY_CONNECTED;
    if (m_pFilter->m_state != State_Stopped) return VFW_E_NOT_STOPPED;
    const CMediaType offered(*type);
    HRESULT hr = m_pFilter->CheckMediaType(&offered);
    // Only an exact S_OK accepts the type. For example, a CheckMediaType returning S_FALSE counts
    // as success, but here it becomes VFW_E_TYPE_NOT_ACCEPTED.
    if (hr != S_OK) return FAILED(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
    hr = m_pFilter->SetMediaType(&offered);
    if (FAILED(hr)) return hr;
    m_pPeer = connector;
    m_pPeer->AddRef();
    m_type = *type;
    // This is a shallow copy, so ConnectionMediaType later reports the type without any format
    // block.
    m_type.pbFormat = nullptr; // borrowed from the connector: not kept
    m_type.cbFormat = 0;
    return S_OK;
  }
  HRESULT Disconnect() override {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Disconnecting an unconnected pin is not an error. It reports S_FALSE.
    if (m_pPeer == nullptr) return S_FALSE;
    ReleaseConnection();
    return S_OK;
  }
  HRESULT ConnectedTo(IPin** const pin) override {
    if (pin == nullptr) return E_POINTER;
    const std::lock_guard<std::mutex> lock(m_mutex);
    *pin = m_pPeer;
    if (m_pPeer == nullptr) return VFW_E_NOT_CONNECTED;
    m_pPeer->AddRef();
    return S_OK;
  }
  HRESULT ConnectionMediaType(AM_MEDIA_TYPE* const type) override {
    if (type == nullptr) return E_POINTER;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pPeer == nullptr) return VFW_E_NOT_CONNECTED;
    *type = m_type;
    return S_OK;
  }
  HRESULT QueryPinInfo(PIN_INFO* const info) override {
    if (info == nullptr) return E_POINTER;
    // The caller receives a reference on the filter and must release it.
    info->pFilter = m_pFilter;
    m_pFilter->AddRef();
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

  HRESULT Receive(IMediaSample* const sample) override {
    if (sample == nullptr) return E_POINTER;
    // Samples are accepted both paused and running. Only a stopped filter refuses them.
    if (m_pFilter->m_state == State_Stopped) return VFW_E_WRONG_STATE;
    m_pFilter->DoRenderSample(sample); // a failed picture is dropped; the stream goes on
    return S_OK;
  }

private:
  void ReleaseConnection() {
    if (m_pPeer != nullptr) m_pPeer->Release();
    m_pPeer = nullptr;
    // Resetting the type means a later connection starts from an empty media type.
    m_type = AM_MEDIA_TYPE{};
  }

  CBaseVideoRenderer* const m_pFilter;
  std::mutex m_mutex;
  IPin* m_pPeer = nullptr;
  AM_MEDIA_TYPE m_type = {};
};

// The name and outer-unknown arguments are ignored, and construction always reports S_OK.
CBaseVideoRenderer::CBaseVideoRenderer(REFCLSID classId, const char*, IUnknown*, HRESULT* const result)
    : m_classId(classId), m_pInputPin(new CRendererInputPin(this)) {
  if (result != nullptr) *result = S_OK;
}

// Deleting the pin runs its destructor, which releases any peer it still holds.
CBaseVideoRenderer::~CBaseVideoRenderer() { delete m_pInputPin; }

HRESULT CBaseVideoRenderer::SetMediaType(const CMediaType*) { return S_OK; }

HRESULT CBaseVideoRenderer::QueryInterface(REFIID iid, void** const object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IBaseFilter) return E_NOINTERFACE;
  *object = static_cast<IBaseFilter*>(this);
  AddRef();
  return S_OK;
}

ULONG CBaseVideoRenderer::AddRef() { return ++m_refs; }

// The count is read once after decrementing. This lets the caller see the result even though the
// object may already be gone.
ULONG CBaseVideoRenderer::Release() {
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

// The state calls only record the state. They start no thread and wait for nothing, and Run
// ignores its start time.
HRESULT CBaseVideoRenderer::Stop() {
  m_state = State_Stopped;
  return S_OK;
}
HRESULT CBaseVideoRenderer::Pause() {
  m_state = State_Paused;
  return S_OK;
}
HRESULT CBaseVideoRenderer::Run(REFERENCE_TIME) {
  m_state = State_Running;
  return S_OK;
}
// The timeout is ignored, and the state is returned at once.
HRESULT CBaseVideoRenderer::GetState(DWORD, OAFilterState* const state) {
  if (state == nullptr) return E_POINTER;
  *state = m_state;
  return S_OK;
}

HRESULT CBaseVideoRenderer::EnumPins(IEnumPins** const pins) {
  if (pins == nullptr) return E_POINTER;
  *pins = dshow_new_pin_enumerator({m_pInputPin});
  return S_OK;
}

HRESULT CBaseVideoRenderer::FindPin(const LPCWSTR id, IPin** const pin) {
  if (pin == nullptr) return E_POINTER;
  *pin = nullptr;
  // Only the single name "In" is found. Any other id gives VFW_E_NOT_FOUND with *pin null.
  if (!dshow_name_equal(id, L"In")) return VFW_E_NOT_FOUND;
  *pin = m_pInputPin;
  m_pInputPin->AddRef();
  return S_OK;
}

HRESULT CBaseVideoRenderer::QueryFilterInfo(FILTER_INFO* const info) {
  if (info == nullptr) return E_POINTER;
  dshow_copy_name(info->achName, MAX_FILTER_NAME, m_name);
  info->pGraph = m_pGraph;
  // The graph pointer is handed out with a reference for the caller, though the filter itself
  // holds none.
  if (m_pGraph != nullptr) m_pGraph->AddRef();
  return S_OK;
}

// The graph is not referenced, as the graph holds the filter. When leaving (a null graph), the
// name argument is disregarded.
HRESULT CBaseVideoRenderer::JoinFilterGraph(IFilterGraph* const graph, const LPCWSTR name) {
  m_pGraph = graph;
  dshow_copy_name(m_name, MAX_FILTER_NAME, graph != nullptr ? name : nullptr);
  return S_OK;
}
