// The source filter: a media file read by libavformat through the file
// layer, its pictures and sound decoded by libavcodec on the decoder thread
// and pushed to the filters connected to its pins, each picture when the
// graph clock reaches its time.  The file is hostile input: it is opened
// only as an MPEG stream, its sizes are checked before anything is made
// from them, a stream that stops decoding simply ends, and no time stamp
// in it can hold the movie up for long.
#include "platform/dshow_hooks.h"
#include "platform/dshow_internal.h"
#include "platform/paths.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int IO_BUFFER_BYTES = 32768;
constexpr int MAX_VIDEO_SIDE = 2048;       // a larger picture is refused
constexpr int MAX_AUDIO_CHANNELS = 2;      // further channels are left out
constexpr int MAX_SAMPLE_RATE = 192000;    // a higher rate is refused
constexpr size_t MAX_QUEUED_PACKETS = 64;  // video packets read ahead of their pictures
constexpr REFERENCE_TIME UNITS = 10000000; // 100 ns units per second
constexpr REFERENCE_TIME DEFAULT_FRAME = UNITS / 25;
// A gap in the pictures' times longer than this is closed up: a file's time
// stamps never hold the movie up.
constexpr REFERENCE_TIME MAX_GAP = UNITS / 2;
constexpr REFERENCE_TIME AUDIO_LEAD = UNITS / 2;    // sound decoded ahead of the clock
constexpr auto POLL = std::chrono::milliseconds(2); // the thread looks at the clock this often

std::atomic<int> g_decoderThreads{0};

const AVRational kUnits = {1, static_cast<int>(UNITS)};

// A sample the source owns and fills again for each picture or stretch of sound.
class CSample final : public IMediaSample {
public:
  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IMediaSample) return E_NOINTERFACE;
    *object = static_cast<IMediaSample*>(this);
    return S_OK;
  }
  // Owned by its pin: references are not counted.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetPointer(BYTE** const buffer) override {
    if (buffer == nullptr) return E_POINTER;
    *buffer = data.data();
    return S_OK;
  }
  LONG GetSize() override { return static_cast<LONG>(data.size()); }
  LONG GetActualDataLength() override { return static_cast<LONG>(length); }
  HRESULT GetTime(REFERENCE_TIME* const s, REFERENCE_TIME* const e) override {
    if (s == nullptr || e == nullptr) return E_POINTER;
    *s = start;
    *e = end;
    return S_OK;
  }

  std::vector<BYTE> data;
  size_t length = 0;
  REFERENCE_TIME start = 0, end = 0;
};

class CSourceFilter;

class COutputPin final : public IPin {
public:
  COutputPin(CSourceFilter* const filter, const LPCWSTR name) : m_pFilter(filter), m_name(name) {}
  ~COutputPin() { ReleaseConnection(); }

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT Connect(IPin* const receive, const AM_MEDIA_TYPE* const type) override {
    if (receive == nullptr) return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pPeer != nullptr) return VFW_E_ALREADY_CONNECTED;
    if (type != nullptr && (type->majortype != m_type.majortype || type->subtype != m_type.subtype))
      return VFW_E_NO_ACCEPTABLE_TYPES;
    IMemInputPin* input = nullptr;
    if (FAILED(receive->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input))))
      return VFW_E_CANNOT_CONNECT;
    const HRESULT hr = receive->ReceiveConnection(this, &m_type);
    if (FAILED(hr)) {
      input->Release();
      return hr;
    }
    m_pPeer = receive;
    m_pPeer->AddRef();
    m_pInput = input;
    return S_OK;
  }
  HRESULT ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; } // an output pin
  HRESULT Disconnect() override {
    const std::lock_guard<std::mutex> lock(m_mutex);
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
  // Unconnected, the type the pin offers, with S_FALSE.
  HRESULT ConnectionMediaType(AM_MEDIA_TYPE* const type) override {
    if (type == nullptr) return E_POINTER;
    const std::lock_guard<std::mutex> lock(m_mutex);
    *type = m_type;
    type->pbFormat = nullptr;
    type->cbFormat = 0;
    return m_pPeer != nullptr ? S_OK : S_FALSE;
  }
  HRESULT QueryPinInfo(PIN_INFO* info) override;
  HRESULT QueryDirection(PIN_DIRECTION* const direction) override {
    if (direction == nullptr) return E_POINTER;
    *direction = PINDIR_OUTPUT;
    return S_OK;
  }
  HRESULT EndOfStream() override { return E_UNEXPECTED; }

  void SetVideoType(const int width, const int height, const REFERENCE_TIME frame) {
    m_video = {};
    m_video.rcSource = {0, 0, width, height};
    m_video.rcTarget = m_video.rcSource;
    m_video.AvgTimePerFrame = frame;
    BITMAPINFOHEADER& bmi = m_video.bmiHeader;
    bmi.biSize = sizeof(BITMAPINFOHEADER);
    bmi.biWidth = width;
    bmi.biHeight = height; // bottom-up rows
    bmi.biPlanes = 1;
    bmi.biBitCount = 24;
    bmi.biCompression = BI_RGB;
    bmi.biSizeImage = static_cast<DWORD>(VideoPitch(width) * height);
    m_type = {};
    m_type.majortype = MEDIATYPE_Video;
    m_type.subtype = MEDIASUBTYPE_RGB24;
    m_type.bFixedSizeSamples = TRUE;
    m_type.lSampleSize = bmi.biSizeImage;
    m_type.formattype = FORMAT_VideoInfo;
    m_type.cbFormat = sizeof m_video;
    m_type.pbFormat = reinterpret_cast<BYTE*>(&m_video);
  }
  void SetAudioType(const int channels, const int rate) {
    m_audio = {};
    m_audio.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    m_audio.nChannels = static_cast<WORD>(channels);
    m_audio.nSamplesPerSec = static_cast<DWORD>(rate);
    m_audio.wBitsPerSample = 32;
    m_audio.nBlockAlign = static_cast<WORD>(channels * 4);
    m_audio.nAvgBytesPerSec = m_audio.nSamplesPerSec * m_audio.nBlockAlign;
    m_type = {};
    m_type.majortype = MEDIATYPE_Audio;
    m_type.subtype = MEDIASUBTYPE_PCM;
    m_type.formattype = FORMAT_WaveFormatEx;
    m_type.cbFormat = sizeof m_audio;
    m_type.pbFormat = reinterpret_cast<BYTE*>(&m_audio);
  }
  static int VideoPitch(const int width) { return (width * 3 + 3) & ~3; }

  bool Connected() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_pInput != nullptr;
  }
  // On the decoder thread; the connection may go meanwhile, so it is held for the call.
  void Deliver(CSample& sample) {
    IMemInputPin* input = nullptr;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      input = m_pInput;
      if (input != nullptr) input->AddRef();
    }
    if (input == nullptr) return;
    input->Receive(&sample);
    input->Release();
  }

private:
  void ReleaseConnection() {
    if (m_pInput != nullptr) m_pInput->Release();
    if (m_pPeer != nullptr) m_pPeer->Release();
    m_pInput = nullptr;
    m_pPeer = nullptr;
  }

  CSourceFilter* const m_pFilter;
  const LPCWSTR m_name;
  std::mutex m_mutex;
  IPin* m_pPeer = nullptr;
  IMemInputPin* m_pInput = nullptr;
  AM_MEDIA_TYPE m_type = {};
  VIDEOINFOHEADER m_video = {};
  WAVEFORMATEX m_audio = {};
};

// The file through the file layer's rules (backslashes, case, confinement).
int read_file(void* const opaque, uint8_t* const buffer, const int size) {
  const size_t got =
      std::fread(buffer, 1, static_cast<size_t>(std::max(size, 0)), static_cast<FILE*>(opaque));
  return got > 0 ? static_cast<int>(got) : AVERROR_EOF;
}

int64_t seek_file(void* const opaque, const int64_t offset, const int whence) {
  FILE* const file = static_cast<FILE*>(opaque);
  if ((whence & AVSEEK_SIZE) != 0) {
    const off_t here = ftello(file);
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    const off_t size = ftello(file);
    fseeko(file, here, SEEK_SET);
    return size;
  }
  if (fseeko(file, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE) != 0) return -1;
  return ftello(file);
}

AVCodecContext* open_decoder(const AVStream* const stream) {
  const AVCodec* const codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr) return nullptr;
  context->thread_count = 1; // the decoder thread is the only one
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 ||
      avcodec_open2(context, codec, nullptr) < 0)
    avcodec_free_context(&context);
  return context;
}

class CSourceFilter final : public IBaseFilter {
public:
  CSourceFilter() : m_videoPin(this, L"Output"), m_audioPin(this, L"Audio") {}

  HRESULT Open(const char* const path) {
    m_file = path_fopen(path, "rb");
    if (m_file == nullptr) return VFW_E_NOT_FOUND;
    uint8_t* const buffer = static_cast<uint8_t*>(av_malloc(IO_BUFFER_BYTES));
    if (buffer == nullptr) return E_OUTOFMEMORY;
    m_io = avio_alloc_context(buffer, IO_BUFFER_BYTES, 0, m_file, read_file, nullptr, seek_file);
    if (m_io == nullptr) {
      av_free(buffer);
      return E_OUTOFMEMORY;
    }
    m_format = avformat_alloc_context();
    if (m_format == nullptr) return E_OUTOFMEMORY;
    m_format->pb = m_io;
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Only MPEG streams and their codecs: nothing else is a movie of the game's.
    m_format->format_whitelist = av_strdup("mpeg,mpegvideo");
    m_format->codec_whitelist = av_strdup("mpeg1video,mpeg2video,mp1,mp2,mp3");
    if (avformat_open_input(&m_format, path, nullptr, nullptr) < 0) return VFW_E_UNKNOWN_FILE_TYPE;
    if (avformat_find_stream_info(m_format, nullptr) < 0) return VFW_E_INVALID_FILE_FORMAT;

    m_videoIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoIndex < 0) return VFW_E_INVALID_FILE_FORMAT;
    const AVStream* const video = m_format->streams[m_videoIndex];
    m_width = video->codecpar->width;
    m_height = video->codecpar->height;
    if (m_width <= 0 || m_height <= 0 || m_width > MAX_VIDEO_SIDE || m_height > MAX_VIDEO_SIDE)
      return VFW_E_INVALID_FILE_FORMAT;
    m_video = open_decoder(video);
    if (m_video == nullptr) return VFW_E_INVALID_FILE_FORMAT;
    m_videoBase = video->time_base;
    m_videoStart = video->start_time;
    const AVRational rate = video->avg_frame_rate.num > 0 ? video->avg_frame_rate : video->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
      m_frame = std::clamp(av_rescale_q(1, av_inv_q(rate), kUnits), UNITS / 120, UNITS);
    m_videoPin.SetVideoType(m_width, m_height, m_frame);
    m_picture.data.assign(static_cast<size_t>(COutputPin::VideoPitch(m_width)) * m_height, 0);
    m_picture.length = m_picture.data.size();

    // Sound is optional: a movie whose sound cannot be decoded plays silent.
    m_audioIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, m_videoIndex, nullptr, 0);
    if (m_audioIndex >= 0) {
      const AVStream* const audio = m_format->streams[m_audioIndex];
      m_audio = open_decoder(audio);
      if (m_audio != nullptr && (m_audio->sample_rate <= 0 || m_audio->sample_rate > MAX_SAMPLE_RATE ||
                                 m_audio->ch_layout.nb_channels <= 0))
        avcodec_free_context(&m_audio);
      if (m_audio != nullptr) {
        m_audioBase = audio->time_base;
        m_channels = std::min(m_audio->ch_layout.nb_channels, MAX_AUDIO_CHANNELS);
        m_audioPin.SetAudioType(m_channels, m_audio->sample_rate);
      }
    }
    m_packet = av_packet_alloc();
    m_decoded = av_frame_alloc();
    if (m_packet == nullptr || m_decoded == nullptr) return E_OUTOFMEMORY;
    return S_OK;
  }

  HRESULT QueryInterface(REFIID iid, void** const object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IBaseFilter) return E_NOINTERFACE;
    *object = static_cast<IBaseFilter*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }

  HRESULT Stop() override {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
      m_state = State_Stopped;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
      m_thread.join();
      --g_decoderThreads;
    }
    return S_OK;
  }
  HRESULT Pause() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State_Stopped && !m_thread.joinable() && !m_played) {
      m_stop = false;
      m_played = true; // the file plays once
      m_thread = std::thread([this] { Stream(); });
      ++g_decoderThreads;
    }
    m_state = State_Paused;
    return S_OK;
  }
  HRESULT Run(const REFERENCE_TIME start) override {
    bool over = false;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (m_state == State_Stopped) return VFW_E_WRONG_STATE;
      m_start = start;
      m_state = State_Running;
      over = !m_thread.joinable(); // played once and stopped: nothing is left to play
    }
    if (over && m_pSink != nullptr) m_pSink->Notify(EC_COMPLETE, 0, 0);
    m_wake.notify_all();
    return S_OK;
  }
  HRESULT GetState(DWORD, OAFilterState* const state) override {
    if (state == nullptr) return E_POINTER;
    const std::lock_guard<std::mutex> lock(m_mutex);
    *state = m_state;
    return S_OK;
  }
  HRESULT EnumPins(IEnumPins** const pins) override {
    if (pins == nullptr) return E_POINTER;
    std::vector<IPin*> list = {&m_videoPin};
    if (m_audio != nullptr) list.push_back(&m_audioPin);
    *pins = dshow_new_pin_enumerator(list);
    return S_OK;
  }
  HRESULT FindPin(const LPCWSTR id, IPin** const pin) override {
    if (pin == nullptr) return E_POINTER;
    *pin = nullptr;
    if (dshow_name_equal(id, L"Output"))
      *pin = &m_videoPin;
    else if (m_audio != nullptr && dshow_name_equal(id, L"Audio"))
      *pin = &m_audioPin;
    else
      return VFW_E_NOT_FOUND;
    (*pin)->AddRef();
    return S_OK;
  }
  HRESULT QueryFilterInfo(FILTER_INFO* const info) override {
    if (info == nullptr) return E_POINTER;
    dshow_copy_name(info->achName, MAX_FILTER_NAME, m_name);
    info->pGraph = m_pGraph;
    if (m_pGraph != nullptr) m_pGraph->AddRef();
    return S_OK;
  }
  HRESULT JoinFilterGraph(IFilterGraph* const graph, const LPCWSTR name) override {
    Stop();
    m_pSink = nullptr;
    m_pGraph = graph;
    dshow_copy_name(m_name, MAX_FILTER_NAME, graph != nullptr ? name : nullptr);
    // Not referenced, as the graph itself is not: the graph holds the filter.
    if (graph != nullptr &&
        SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&m_pSink))))
      m_pSink->Release();
    return S_OK;
  }

private:
  ~CSourceFilter() {
    Stop();
    sws_freeContext(m_scaler);
    av_frame_free(&m_decoded);
    av_packet_free(&m_packet);
    for (AVPacket*& packet : m_queue) av_packet_free(&packet);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_audio);
    avformat_close_input(&m_format); // with custom I/O the context is ours to free
    if (m_io != nullptr) av_freep(&m_io->buffer);
    avio_context_free(&m_io);
    if (m_file != nullptr) std::fclose(m_file);
  }

  // The graph clock's stream time, or -1 while not running.
  REFERENCE_TIME StreamTime() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State_Running ? dshow_clock_now() - m_start : -1;
  }

  // Waits a little, or less when stopped; false once stopping.
  bool Nap() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, POLL, [this] { return m_stop; });
    return !m_stop;
  }

  // The decoder thread: until stopped, each picture at its time, the sound ahead of it.
  void Stream() {
    bool holding = false; // m_picture waits for its time
    REFERENCE_TIME lastEnd = 0;
    bool complete = false;
    while (Nap()) {
      for (;;) {
        const REFERENCE_TIME now = StreamTime();
        if (now < 0 || complete) break; // paused, or nothing more to do
        ReadAhead(now);
        if (!holding) holding = NextPicture();
        if (holding) {
          if (m_picture.start > now) break;
          m_videoPin.Deliver(m_picture);
          lastEnd = m_picture.end;
          holding = false;
          continue;
        }
        if (!m_videoDrained) break; // the decoder wants more than the file has yet given
        if (now >= lastEnd) {
          complete = true;
          if (m_pSink != nullptr) m_pSink->Notify(EC_COMPLETE, 0, 0);
        }
        break;
      }
    }
  }

  // Reads packets while the pictures need them or the sound runs short.
  void ReadAhead(const REFERENCE_TIME now) {
    while (!m_eof && m_queue.size() < MAX_QUEUED_PACKETS &&
           (m_queue.size() < 2 || (m_audio != nullptr && m_audioEnd < now + AUDIO_LEAD))) {
      if (av_read_frame(m_format, m_packet) < 0) {
        m_eof = true;
        if (m_audio != nullptr) DecodeAudio(nullptr);
        break;
      }
      if (m_packet->stream_index == m_videoIndex) {
        m_queue.push_back(av_packet_clone(m_packet));
        if (m_queue.back() == nullptr) m_queue.pop_back();
      } else if (m_audio != nullptr && m_packet->stream_index == m_audioIndex) {
        DecodeAudio(m_packet);
      }
      av_packet_unref(m_packet);
    }
  }

  // Decodes the next picture into m_picture; false when none is ready yet (or none is left).
  bool NextPicture() {
    for (;;) {
      const int got = avcodec_receive_frame(m_video, m_decoded);
      if (got == 0) {
        const bool ok = Convert();
        av_frame_unref(m_decoded);
        if (ok) return true;
        continue;
      }
      if (got == AVERROR_EOF) {
        m_videoDrained = true;
        return false;
      }
      if (got != AVERROR(EAGAIN)) { // a broken stream: the pictures end here
        m_videoDrained = true;
        return false;
      }
      if (!m_queue.empty()) {
        AVPacket* packet = m_queue.front();
        m_queue.pop_front();
        avcodec_send_packet(m_video, packet); // a damaged packet is skipped
        av_packet_free(&packet);
      } else if (m_eof && !m_flushed) {
        m_flushed = true;
        avcodec_send_packet(m_video, nullptr);
      } else {
        return false;
      }
    }
  }

  // The decoded picture as 24-bit rows bottom up, at the connected size
  // (a picture of another size is scaled to it), timed on the stream.
  bool Convert() {
    const AVFrame* const f = m_decoded;
    if (f->width <= 0 || f->height <= 0 || f->width > MAX_VIDEO_SIDE || f->height > MAX_VIDEO_SIDE)
      return false;
    m_scaler =
        sws_getCachedContext(m_scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), m_width,
                             m_height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_scaler == nullptr) return false;
    const int pitch = COutputPin::VideoPitch(m_width);
    uint8_t* const bottom[4] = {m_picture.data.data() + static_cast<size_t>(m_height - 1) * pitch, nullptr,
                                nullptr, nullptr};
    const int strides[4] = {-pitch, 0, 0, 0};
    if (sws_scale(m_scaler, f->data, f->linesize, 0, f->height, bottom, strides) != m_height) return false;

    REFERENCE_TIME start = m_nextStart;
    const int64_t pts = f->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE) {
      const int64_t origin = m_videoStart != AV_NOPTS_VALUE ? m_videoStart : 0;
      start = av_rescale_q(pts - origin, m_videoBase, kUnits);
    }
    // Times run forward, without a gap long enough to stall the movie.
    if (m_pictures > 0 && (start > m_nextStart + MAX_GAP || start < m_lastStart)) start = m_nextStart;
    start = std::max<REFERENCE_TIME>(start, 0);
    if (m_pictures == 0 && start > MAX_GAP) start = 0;
    m_picture.start = start;
    m_picture.end = start + m_frame;
    m_lastStart = start;
    m_nextStart = start + m_frame;
    ++m_pictures;
    return true;
  }

  // Decodes sound and pushes it on as interleaved floats; null flushes the decoder.
  void DecodeAudio(const AVPacket* const packet) {
    if (avcodec_send_packet(m_audio, packet) < 0 && packet != nullptr) return;
    while (avcodec_receive_frame(m_audio, m_decoded) == 0) {
      PushAudio(m_decoded);
      av_frame_unref(m_decoded);
    }
  }

  void PushAudio(const AVFrame* const f) {
    const int count = f->nb_samples;
    const int sourceChannels = f->ch_layout.nb_channels;
    if (count <= 0 || sourceChannels <= 0 || f->sample_rate != m_audio->sample_rate) return;
    const AVSampleFormat format = static_cast<AVSampleFormat>(f->format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    if (planar && sourceChannels > AV_NUM_DATA_POINTERS && f->extended_data == nullptr) return;
    m_sound.data.resize(static_cast<size_t>(count) * m_channels * sizeof(float));
    float* const out = reinterpret_cast<float*>(m_sound.data.data());
    for (int c = 0; c < m_channels; ++c) {
      const int from = std::min(c, sourceChannels - 1);
      for (int i = 0; i < count; ++i) {
        const uint8_t* const plane = f->extended_data[planar ? from : 0];
        const int index = planar ? i : i * sourceChannels + from;
        float value = 0.f;
        switch (av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_FLT:
          value = reinterpret_cast<const float*>(plane)[index];
          break;
        case AV_SAMPLE_FMT_DBL:
          value = static_cast<float>(reinterpret_cast<const double*>(plane)[index]);
          break;
        case AV_SAMPLE_FMT_S16:
          value = reinterpret_cast<const int16_t*>(plane)[index] / 32768.f;
          break;
        case AV_SAMPLE_FMT_S32:
          value = static_cast<float>(reinterpret_cast<const int32_t*>(plane)[index] / 2147483648.0);
          break;
        case AV_SAMPLE_FMT_U8:
          value = (plane[index] - 128) / 128.f;
          break;
        default:
          return;
        }
        out[static_cast<size_t>(i) * m_channels + c] = value;
      }
    }
    m_sound.length = m_sound.data.size();
    REFERENCE_TIME start = m_audioEnd;
    if (f->pts != AV_NOPTS_VALUE) {
      // On the pictures' time line.
      start = av_rescale_q(f->pts, m_audioBase, kUnits);
      if (m_videoStart != AV_NOPTS_VALUE) start -= av_rescale_q(m_videoStart, m_videoBase, kUnits);
    }
    m_sound.start = start;
    m_sound.end = start + av_rescale(count, UNITS, m_audio->sample_rate);
    m_audioEnd = std::max(m_audioEnd, m_sound.end);
    m_audioPin.Deliver(m_sound);
  }

  std::atomic<ULONG> m_refs{1};
  COutputPin m_videoPin;
  COutputPin m_audioPin;
  IFilterGraph* m_pGraph = nullptr;   // not referenced
  IMediaEventSink* m_pSink = nullptr; // the graph's, not referenced
  WCHAR m_name[MAX_FILTER_NAME] = {};

  std::mutex m_mutex; // state, start, stop
  std::condition_variable m_wake;
  OAFilterState m_state = State_Stopped;
  REFERENCE_TIME m_start = 0;
  bool m_stop = false;
  bool m_played = false;
  std::thread m_thread;

  // Opened once; after that only the decoder thread touches these.
  FILE* m_file = nullptr;
  AVIOContext* m_io = nullptr;
  AVFormatContext* m_format = nullptr;
  int m_videoIndex = -1, m_audioIndex = -1;
  AVCodecContext* m_video = nullptr;
  AVCodecContext* m_audio = nullptr;
  AVRational m_videoBase = {1, 90000}, m_audioBase = {1, 90000};
  int64_t m_videoStart = AV_NOPTS_VALUE;
  int m_width = 0, m_height = 0, m_channels = 0;
  REFERENCE_TIME m_frame = DEFAULT_FRAME;
  SwsContext* m_scaler = nullptr;
  AVPacket* m_packet = nullptr;
  AVFrame* m_decoded = nullptr;
  std::deque<AVPacket*> m_queue;
  bool m_eof = false, m_flushed = false, m_videoDrained = false;
  CSample m_picture, m_sound;
  int64_t m_pictures = 0;
  REFERENCE_TIME m_nextStart = 0, m_lastStart = 0, m_audioEnd = 0;

  friend class COutputPin;
};

HRESULT COutputPin::QueryInterface(REFIID iid, void** const object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IPin) return E_NOINTERFACE;
  *object = static_cast<IPin*>(this);
  AddRef();
  return S_OK;
}
ULONG COutputPin::AddRef() { return m_pFilter->AddRef(); }
ULONG COutputPin::Release() { return m_pFilter->Release(); }

HRESULT COutputPin::QueryPinInfo(PIN_INFO* const info) {
  if (info == nullptr) return E_POINTER;
  info->pFilter = m_pFilter;
  m_pFilter->AddRef();
  info->dir = PINDIR_OUTPUT;
  dshow_copy_name(info->achName, MAX_PIN_NAME, m_name);
  return S_OK;
}

} // namespace

HRESULT dshow_open_source(const char* const path, IBaseFilter** const filter) {
  if (path == nullptr || filter == nullptr) return E_POINTER;
  *filter = nullptr;
  av_log_set_level(AV_LOG_QUIET); // a damaged file is expected input, not news
  CSourceFilter* const source = new CSourceFilter();
  const HRESULT hr = source->Open(path);
  if (FAILED(hr)) {
    source->Release();
    return hr;
  }
  *filter = source;
  return S_OK;
}

int dshow_decoder_threads() { return g_decoderThreads.load(); }
