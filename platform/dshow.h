// DirectShow: a filter graph that plays a media file.  The source filter
// reads the file with libavformat; a decoder thread (the graph's streaming
// thread) decodes its video and sound with libavcodec, converts each picture
// to 24-bit bottom-up RGB and hands it to the video renderer connected to the
// source's "Output" pin when its time comes; the sound goes to the graph's
// own audio renderer (the platform mixer) when the graph renders the source's
// other pin.  The end of the file, or a stream that cannot go on, is an event
// on the graph's queue.
//
// Only the subset the game calls is declared, under DirectShow's names; the
// identifiers are our own.  A program derives its video renderer from
// CBaseVideoRenderer and overrides CheckMediaType, SetMediaType and
// DoRenderSample; those run on the graph's threads.
#pragma once

#include "platform/com.h"
#include "platform/win32_types.h"

#include <atomic>

using REFERENCE_TIME = LONGLONG; // 100 ns units
using OAHWND = LONG_PTR;
using OAFilterState = LONG;

extern const CLSID CLSID_FilterGraph;
extern const IID IID_IGraphBuilder;
extern const IID IID_IFilterGraph;
extern const IID IID_IBaseFilter;
extern const IID IID_IPin;
extern const IID IID_IEnumPins;
extern const IID IID_IMemInputPin;
extern const IID IID_IMediaSample;
extern const IID IID_IMediaControl;
extern const IID IID_IMediaSeeking;
extern const IID IID_IMediaPosition;
extern const IID IID_IMediaEvent;
extern const IID IID_IMediaEventEx;
extern const IID IID_IMediaEventSink;
extern const IID IID_IVideoWindow;

extern const GUID MEDIATYPE_Video;
extern const GUID MEDIATYPE_Audio;
extern const GUID MEDIASUBTYPE_RGB24;
extern const GUID MEDIASUBTYPE_RGB32;
extern const GUID MEDIASUBTYPE_ARGB32;
extern const GUID MEDIASUBTYPE_PCM;
extern const GUID FORMAT_VideoInfo;
extern const GUID FORMAT_WaveFormatEx;

// Result codes.
#define VFW_E_NOT_CONNECTED ((HRESULT)0x80040209L)
#define VFW_E_NO_ACCEPTABLE_TYPES ((HRESULT)0x80040207L)
#define VFW_E_ALREADY_CONNECTED ((HRESULT)0x80040204L)
#define VFW_E_NOT_FOUND ((HRESULT)0x80040216L)
#define VFW_E_TYPE_NOT_ACCEPTED ((HRESULT)0x8004022AL)
#define VFW_E_CANNOT_RENDER ((HRESULT)0x80040218L)
#define VFW_E_CANNOT_CONNECT ((HRESULT)0x80040217L)
#define VFW_E_UNKNOWN_FILE_TYPE ((HRESULT)0x80040240L)
#define VFW_E_INVALID_FILE_FORMAT ((HRESULT)0x80040241L)
#define VFW_E_NOT_STOPPED ((HRESULT)0x80040224L)
#define VFW_E_WRONG_STATE ((HRESULT)0x80040227L)
#define VFW_S_NO_MORE_ITEMS ((HRESULT)0x00040103L)

// Graph events (IMediaEvent::GetEvent).
#define EC_COMPLETE 0x01
#define EC_USERABORT 0x02
#define EC_ERRORABORT 0x03

// Filter states.
#define State_Stopped 0
#define State_Paused 1
#define State_Running 2

#define OATRUE (-1)
#define OAFALSE 0

#define MAX_PIN_NAME 128
#define MAX_FILTER_NAME 128

#pragma pack(push, 2)
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight; // positive: rows bottom up
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BITMAPINFOHEADER is the 40-byte Windows header");
#define BI_RGB 0

struct VIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
};

struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#define WAVE_FORMAT_IEEE_FLOAT 3

struct AM_MEDIA_TYPE {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  GUID formattype;
  IUnknown* pUnk;
  ULONG cbFormat;
  BYTE* pbFormat; // cbFormat bytes, owned by whoever owns the media type
};

// A media type with accessors, as the base classes give it.  The format
// block is only borrowed: it belongs to the pin that offers the type.
class CMediaType : public AM_MEDIA_TYPE {
public:
  CMediaType() : AM_MEDIA_TYPE{} {}
  explicit CMediaType(const AM_MEDIA_TYPE& type) : AM_MEDIA_TYPE(type) {}
  const GUID* Type() const { return &majortype; }
  const GUID* Subtype() const { return &subtype; }
  const GUID* FormatType() const { return &formattype; }
  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
};

struct IBaseFilter;
struct IFilterGraph;

enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };

struct PIN_INFO {
  IBaseFilter* pFilter; // referenced: the caller releases it
  PIN_DIRECTION dir;
  WCHAR achName[MAX_PIN_NAME];
};

struct FILTER_INFO {
  WCHAR achName[MAX_FILTER_NAME];
  IFilterGraph* pGraph; // referenced when not null
};

// One unit of data: for video a whole picture.
struct IMediaSample : IUnknown {
  virtual HRESULT GetPointer(BYTE** buffer) = 0;
  virtual LONG GetSize() = 0;
  virtual LONG GetActualDataLength() = 0;
  virtual HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
};

struct IPin : IUnknown {
  // Output pins: connects to the receiving pin (type null: the pin chooses).
  virtual HRESULT Connect(IPin* receive, const AM_MEDIA_TYPE* type) = 0;
  // Input pins: the connecting pin offers a type.
  virtual HRESULT ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT Disconnect() = 0;
  // The pin at the other end, referenced; VFW_E_NOT_CONNECTED when none.
  virtual HRESULT ConnectedTo(IPin** pin) = 0;
  virtual HRESULT ConnectionMediaType(AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT QueryPinInfo(PIN_INFO* info) = 0;
  virtual HRESULT QueryDirection(PIN_DIRECTION* direction) = 0;
  virtual HRESULT EndOfStream() = 0;
};

// Input pins that take samples pushed to them.
struct IMemInputPin : IUnknown {
  virtual HRESULT Receive(IMediaSample* sample) = 0;
};

struct IEnumPins : IUnknown {
  virtual HRESULT Next(ULONG count, IPin** pins, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
};

struct IBaseFilter : IUnknown {
  virtual HRESULT Stop() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Run(REFERENCE_TIME start) = 0; // start: the graph clock's time of stream time 0
  virtual HRESULT GetState(DWORD timeout, OAFilterState* state) = 0;
  virtual HRESULT EnumPins(IEnumPins** pins) = 0;
  virtual HRESULT FindPin(LPCWSTR id, IPin** pin) = 0;
  virtual HRESULT QueryFilterInfo(FILTER_INFO* info) = 0;
  // The graph is not referenced (it holds the filter); null leaves it.
  virtual HRESULT JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) = 0;
};

struct IFilterGraph : IUnknown {
  virtual HRESULT AddFilter(IBaseFilter* filter, LPCWSTR name) = 0;
  virtual HRESULT RemoveFilter(IBaseFilter* filter) = 0;
  virtual HRESULT Disconnect(IPin* pin) = 0;
};

struct IGraphBuilder : IFilterGraph {
  virtual HRESULT Connect(IPin* out, IPin* in) = 0;
  // Connects an output pin to a renderer the graph adds (sound: the audio renderer).
  virtual HRESULT Render(IPin* out) = 0;
  virtual HRESULT AddSourceFilter(LPCWSTR file, LPCWSTR name, IBaseFilter** filter) = 0;
};

// Filters tell the graph what happened (stream ends, errors).
struct IMediaEventSink : IUnknown {
  virtual HRESULT Notify(LONG code, LONG_PTR param1, LONG_PTR param2) = 0;
};

struct IMediaControl : IUnknown {
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT GetState(LONG timeout, OAFilterState* state) = 0;
};

struct IMediaEvent : IUnknown {
  // Takes the oldest event; E_ABORT when none comes within the timeout (ms).
  virtual HRESULT GetEvent(LONG* code, LONG_PTR* param1, LONG_PTR* param2, LONG timeout) = 0;
  virtual HRESULT FreeEventParams(LONG code, LONG_PTR param1, LONG_PTR param2) = 0;
};
struct IMediaEventEx : IMediaEvent {
  virtual HRESULT SetNotifyFlags(LONG flags) = 0;
};

struct IMediaSeeking : IUnknown {
  virtual HRESULT GetDuration(LONGLONG* duration) = 0;        // 100 ns
  virtual HRESULT GetCurrentPosition(LONGLONG* position) = 0; // 100 ns
};

struct IMediaPosition : IUnknown {
  virtual HRESULT get_Duration(double* seconds) = 0;
  virtual HRESULT get_CurrentPosition(double* seconds) = 0;
};

// The graph's own video window: the game keeps it hidden, so it is never shown.
struct IVideoWindow : IUnknown {
  virtual HRESULT put_Owner(OAHWND owner) = 0;
  virtual HRESULT put_WindowStyle(LONG style) = 0;
  virtual HRESULT put_WindowState(LONG state) = 0;
  virtual HRESULT put_Visible(LONG visible) = 0;
  virtual HRESULT put_AutoShow(LONG autoShow) = 0;
};

class CRendererInputPin;

// The base of a program's video renderer: a filter with one input pin "In"
// that takes 24-bit pictures from the graph.  The pictures arrive on the
// decoder thread, each at its time on the graph's clock.
class CBaseVideoRenderer : public IBaseFilter {
public:
  CBaseVideoRenderer(REFCLSID classId, const char* name, IUnknown* outer, HRESULT* result);
  CBaseVideoRenderer(const CBaseVideoRenderer&) = delete;
  CBaseVideoRenderer& operator=(const CBaseVideoRenderer&) = delete;

  // S_OK when the renderer takes the type.
  virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
  // The type the connection settled on; the default keeps nothing.
  virtual HRESULT SetMediaType(const CMediaType* type);
  // Draws one picture.  A failure drops the picture; playback goes on.
  virtual HRESULT DoRenderSample(IMediaSample* sample) = 0;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT Stop() override;
  HRESULT Pause() override;
  HRESULT Run(REFERENCE_TIME start) override;
  HRESULT GetState(DWORD timeout, OAFilterState* state) override;
  HRESULT EnumPins(IEnumPins** pins) override;
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;
  HRESULT QueryFilterInfo(FILTER_INFO* info) override;
  HRESULT JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;

  CLSID ClassId() const { return m_classId; }

protected:
  ~CBaseVideoRenderer() override;

private:
  friend class CRendererInputPin;
  std::atomic<ULONG> m_refs{1};
  CLSID m_classId;
  CRendererInputPin* m_pInputPin;
  IFilterGraph* m_pGraph = nullptr; // not referenced
  WCHAR m_name[MAX_FILTER_NAME] = {};
  std::atomic<OAFilterState> m_state{State_Stopped};
};
