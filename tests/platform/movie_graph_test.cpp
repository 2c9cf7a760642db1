// The DirectShow stand-in: a filter graph over the generated movies and over
// damaged files, with a renderer of the test's own on the video pin and a
// clock that races, so no movie plays in real time.
#include "platform/dshow.h"
#include "platform/dshow_hooks.h"
#include "tests/support/headless.h"
#include "tests/support/scratch_files.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test_support::ScratchFolder;
using test_support::write_host_file;

// Every look at the clock is a second later: each picture is due at once.
REFERENCE_TIME racing_clock() {
  static std::atomic<REFERENCE_TIME> now{0};
  return now.fetch_add(10000000);
}

const CLSID CLSID_RecordingRenderer = {0x0badf00d, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

// Counts the pictures and keeps copies of the first and of one in the middle.
class CRecordingRenderer final : public CBaseVideoRenderer {
public:
  explicit CRecordingRenderer(const bool refuse)
      : CBaseVideoRenderer(CLSID_RecordingRenderer, "recording", nullptr, nullptr), m_refuse(refuse) {}

  HRESULT CheckMediaType(const CMediaType* const type) override {
    if (m_refuse) return E_FAIL;
    return *type->Type() == MEDIATYPE_Video && *type->Subtype() == MEDIASUBTYPE_RGB24 &&
                   *type->FormatType() == FORMAT_VideoInfo && type->FormatLength() >= sizeof(VIDEOINFOHEADER)
               ? S_OK
               : E_FAIL;
  }
  HRESULT SetMediaType(const CMediaType* const type) override {
    VIDEOINFOHEADER info;
    std::memcpy(&info, type->Format(), sizeof info);
    width = info.bmiHeader.biWidth;
    height = info.bmiHeader.biHeight;
    return S_OK;
  }
  HRESULT DoRenderSample(IMediaSample* const sample) override {
    BYTE* data = nullptr;
    if (FAILED(sample->GetPointer(&data))) return E_FAIL;
    const std::vector<BYTE> bytes(data, data + sample->GetActualDataLength());
    REFERENCE_TIME start = 0, end = 0;
    sample->GetTime(&start, &end);
    if (pictures == 0) first = bytes;
    if (pictures == middle_index) middle = bytes;
    if (start < last_start) times_went_back = true;
    last_start = start;
    ++pictures;
    return S_OK;
  }

  const bool m_refuse;
  long width = 0, height = 0;
  int pictures = 0;
  int middle_index = -1;
  std::vector<BYTE> first, middle;
  REFERENCE_TIME last_start = 0;
  bool times_went_back = false;

private:
  ~CRecordingRenderer() override = default;
};

struct GraphRun {
  HRESULT source = E_FAIL;  // AddSourceFilter
  HRESULT connect = E_FAIL; // the video pin to the renderer
  bool sound = false;       // the sound pin rendered
  bool completed = false;   // EC_COMPLETE came
};

// Builds the graph as the game does, runs it until it completes, and takes it
// down again.  The racing clock makes every picture due at once, so a run
// costs only its decoding; a graph that never completes is given up after
// five minutes rather than holding the test.
GraphRun run_graph(const char* const file, CRecordingRenderer* const renderer) {
  GraphRun run;
  IGraphBuilder* graph = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, 0, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&graph))))
    return run;
  graph->AddFilter(renderer, L"TEXTURERENDERER");
  std::wstring wide(file, file + std::strlen(file));
  IBaseFilter* source = nullptr;
  run.source = graph->AddSourceFilter(wide.c_str(), L"SOURCE", &source);
  if (SUCCEEDED(run.source)) {
    IPin *out = nullptr, *in = nullptr, *sound = nullptr;
    source->FindPin(L"Output", &out);
    renderer->FindPin(L"In", &in);
    run.connect = graph->Connect(out, in);
    if (SUCCEEDED(source->FindPin(L"Audio", &sound))) {
      run.sound = SUCCEEDED(graph->Render(sound));
      sound->Release();
    }
    out->Release();
    in->Release();
    source->Release();
  }
  IMediaControl* control = nullptr;
  IMediaEvent* events = nullptr;
  graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
  graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
  if (SUCCEEDED(run.connect)) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    control->Run();
    while (!run.completed && std::chrono::steady_clock::now() < limit) {
      LONG code = 0;
      LONG_PTR a = 0, b = 0;
      if (SUCCEEDED(events->GetEvent(&code, &a, &b, 50))) run.completed = code == EC_COMPLETE;
    }
  }
  control->Stop();
  control->Release();
  events->Release();
  graph->Release();
  return run;
}

class MovieGraph : public ::testing::Test {
protected:
  void SetUp() override {
    test_support::use_headless_drivers();
    dshow_set_clock_source(racing_clock);
  }
  void TearDown() override {
    dshow_set_clock_source(nullptr);
    EXPECT_EQ(dshow_decoder_threads(), 0) << "every decoder thread is joined by Stop";
  }
  test_support::ScopedWorkingFolder m_data{WENDMOOR_DATA_DIR};
};

TEST_F(MovieGraph, AGeneratedMoviePlaysEveryPictureInOrderThenCompletes) {
  CRecordingRenderer* const renderer = new CRecordingRenderer(false);
  renderer->middle_index = 62;
  const GraphRun run = run_graph("video\\intro.mpg", renderer);
  ASSERT_EQ(run.source, S_OK);
  ASSERT_EQ(run.connect, S_OK);
  EXPECT_TRUE(run.sound) << "the movie's sound goes to the graph's audio renderer";
  EXPECT_TRUE(run.completed);
  EXPECT_EQ(renderer->width, 512);
  EXPECT_EQ(renderer->height, 512) << "positive: rows bottom up";
  EXPECT_EQ(renderer->pictures, 125) << "five seconds at 25 pictures a second";
  EXPECT_FALSE(renderer->times_went_back);
  ASSERT_EQ(renderer->first.size(), size_t{512 * 3 * 512}) << "24-bit rows, the pitch a multiple of 4";
  ASSERT_EQ(renderer->middle.size(), renderer->first.size());
  EXPECT_NE(renderer->middle, renderer->first);
  size_t lit = 0;
  for (const BYTE value : renderer->middle) lit += value > 32 ? 1 : 0;
  EXPECT_GT(lit, renderer->middle.size() / 2) << "the middle of the title sequence is no dark picture";
  renderer->Release();
}

// The player draws each movie's texture rectangle: the square movies fill a
// power-of-two texture, the promotion the lower three quarters of one.
TEST_F(MovieGraph, TheGeneratedMoviesHaveTheSizesTheirRectanglesShow) {
  const struct {
    const char* file;
    long width, height;
  } movies[] = {{"video\\cnlogo.mpg", 256, 256},
                {"video\\intro.mpg", 512, 512},
                {"video\\promo.mpg", 512, 384},
                {"video\\credits.mpg", 512, 512}};
  for (const auto& m : movies) {
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(
        CoCreateInstance(CLSID_FilterGraph, nullptr, 0, IID_IGraphBuilder, reinterpret_cast<void**>(&graph)),
        S_OK);
    CRecordingRenderer* const renderer = new CRecordingRenderer(false);
    graph->AddFilter(renderer, L"TEXTURERENDERER");
    const std::wstring wide(m.file, m.file + std::strlen(m.file));
    IBaseFilter* source = nullptr;
    ASSERT_EQ(graph->AddSourceFilter(wide.c_str(), L"SOURCE", &source), S_OK) << m.file;
    IPin *out = nullptr, *in = nullptr, *sound = nullptr;
    source->FindPin(L"Output", &out);
    renderer->FindPin(L"In", &in);
    EXPECT_EQ(graph->Connect(out, in), S_OK) << m.file;
    EXPECT_EQ(renderer->width, m.width) << m.file;
    EXPECT_EQ(renderer->height, m.height) << m.file;
    EXPECT_EQ(source->FindPin(L"Audio", &sound), S_OK) << m.file << " has a sound track";
    if (sound != nullptr) sound->Release();
    out->Release();
    in->Release();
    source->Release();
    renderer->Release();
    graph->Release();
  }
}

// Damaged or missing files: refused at once, or played as far as they go;
// never a hang, and no thread left behind.
TEST_F(MovieGraph, MissingAndDamagedFilesEndAtOnce) {
  ScratchFolder folder("movie_graph");
  const std::string whole = test_support::read_host_file("video/cnlogo.mpg");
  ASSERT_GT(whole.size(), 20000u);
  std::string garbage(65536, '\0');
  uint32_t state = 7;
  for (char& c : garbage) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
  // MPEG pack headers with nothing behind them.
  std::string packs;
  for (int i = 0; i < 200; ++i)
    packs += std::string("\x00\x00\x01\xba\x44\x00\x04\x00\x04\x01\x01\x89\xc3\xf8", 14);
  std::string scrambled = whole; // the first pack intact, every later byte stirred
  for (size_t i = 2048; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
  struct Case {
    const char* name;
    std::string bytes;
    bool write;
    int opens; // the source filter takes it: 1, refuses it: 0, either: -1
  };
  const Case cases[] = {
      {"missing.mpg", "", false, 0},
      {"empty.mpg", "", true, 0},
      {"garbage.mpg", garbage, true, 0},
      {"packs.mpg", packs, true, 0},
      {"head.mpg", whole.substr(0, 4096), true, -1},
      {"half.mpg", whole.substr(0, whole.size() / 2), true, 1},
      {"scrambled.mpg", scrambled, true, -1},
  };
  for (const Case& c : cases) {
    if (c.write) {
      ASSERT_TRUE(write_host_file(folder.at(c.name), c.bytes));
    }
    CRecordingRenderer* const renderer = new CRecordingRenderer(false);
    const GraphRun run = run_graph(folder.at(c.name).c_str(), renderer);
    if (c.opens >= 0) {
      EXPECT_EQ(SUCCEEDED(run.source), c.opens == 1) << c.name;
    }
    if (SUCCEEDED(run.connect)) {
      EXPECT_TRUE(run.completed) << c.name;
      EXPECT_LT(renderer->pictures, 75) << c.name;
    }
    renderer->Release();
    EXPECT_EQ(dshow_decoder_threads(), 0) << c.name;
  }
}

TEST_F(MovieGraph, ARendererThatRefusesTheTypeIsNotConnected) {
  CRecordingRenderer* const renderer = new CRecordingRenderer(true);
  const GraphRun run = run_graph("video\\cnlogo.mpg", renderer);
  EXPECT_EQ(run.source, S_OK);
  EXPECT_EQ(run.connect, E_FAIL) << "the renderer's own answer";
  IPin* in = nullptr;
  ASSERT_EQ(renderer->FindPin(L"In", &in), S_OK);
  IPin* peer = nullptr;
  EXPECT_EQ(in->ConnectedTo(&peer), VFW_E_NOT_CONNECTED);
  in->Release();
  EXPECT_EQ(renderer->pictures, 0);
  renderer->Release();
}

} // namespace
