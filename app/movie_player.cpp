// The movie player: builds the graph for one movie, runs it while drawing
// the current movie texture as a screen quad, and takes it down again.
#include "app/file_load.h"
#include "app/global.h"
#include "app/media_file.h"
#include "app/movie_renderer.h"
#include "app/trace.h"
#include "platform/dshow.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Columns and rows are each held to 1..7, so the largest grid, 7 x 7 x 2 = 98 triangles, stays
// inside the 2..100 triangle range.
constexpr int MAX_DIVISIONS = 7;
constexpr int MIN_TRIANGLES = 2, MAX_TRIANGLES = 100;
constexpr float QUAD_Z = -100.0f;
// Open refuses a name whose strlen is 260 or more, so the widened name and its terminator always
// fit the 260-character buffer.
constexpr size_t MAX_MOVIE_PATH = 260; // wide characters, the terminator included

// The logo movie's description, the player's first.
const MovieDesc kInitialDesc = {0.01f, 0.01f, 0.99f, 0.99f, 0, 0, 640, 480, "video\\cnlogo.mpg"};

// Releases and nulls the pointer, so a second call on the same member finds null and does nothing;
// ReleaseGraph depends on this after a half-built Open.
template <typename T> void release(T*& object) {
  if (object != nullptr) object->Release();
  object = nullptr;
}

} // namespace

// The logo movie's description stands until Play copies in the first movie it is given.
MediaFile::MediaFile() : m_desc(kInitialDesc) {}

// ReleaseGraph already calls ReleaseTextures; the second call finds both slots null.
MediaFile::~MediaFile() {
  ReleaseGraph();
  ReleaseTextures();
}

void MediaFile::SetWindowHandle(const HWND window) { m_hWnd = window; }
void MediaFile::SetOwnerWindow(const HWND window) { m_hOwner = window; }

// Example: SetDivisions(10, 3) gives 7 columns, 3 rows and 42 triangles; BuildQuad later sets the
// count back to 2 whenever a graph is set up.
void MediaFile::SetDivisions(const int columns, const int rows) {
  m_iColumns = std::clamp(columns, 1, MAX_DIVISIONS);
  m_iRows = std::clamp(rows, 1, MAX_DIVISIONS);
  m_iTriangles = std::clamp(m_iRows * m_iColumns * 2, MIN_TRIANGLES, MAX_TRIANGLES);
}

// State blocks belong to the device that made them: after the device was
// made again they are forgotten rather than applied to the new one.
void MediaFile::CreateStartupStateBlock() {
  IDirect3DDevice8* const device = g_pd3dDevice;
  if (device == nullptr) return;
  // A block is deleted only on the device that made it; one from an earlier device is dropped, not
  // deleted.
  if (m_pStateDevice == device && m_startupState != 0) device->DeleteStateBlock(m_startupState);
  if (m_pStateDevice != device) m_savedState = 0;
  m_startupState = 0;
  m_pStateDevice = device;
  // A failed creation leaves handle 0, which ApplyStartupState checks before applying.
  if (FAILED(device->CreateStateBlock(D3DSBT_ALL, &m_startupState))) m_startupState = 0;
}

void MediaFile::SaveStateBlock() {
  IDirect3DDevice8* const device = g_pd3dDevice;
  // Nothing is saved until CreateStartupStateBlock has recorded the current device.
  if (device == nullptr || device != m_pStateDevice) return;
  if (m_savedState != 0) device->DeleteStateBlock(m_savedState);
  m_savedState = 0;
  if (FAILED(device->CreateStateBlock(D3DSBT_ALL, &m_savedState))) m_savedState = 0;
}

void MediaFile::ApplyStartupState() {
  IDirect3DDevice8* const device = g_pd3dDevice;
  if (device != nullptr && device == m_pStateDevice && m_startupState != 0)
    device->ApplyStateBlock(m_startupState);
}

void MediaFile::RestoreSavedState() {
  IDirect3DDevice8* const device = g_pd3dDevice;
  if (device != nullptr && device == m_pStateDevice && m_savedState != 0)
    device->ApplyStateBlock(m_savedState);
}

// The path prefix is prepended, so the logo becomes prefix + "video\cnlogo.mpg"; Open with run
// true returns only after the movie has ended and its graph is gone.
void MediaFile::Play(const MovieDesc* const movie, const int skippable) {
  if (movie == nullptr || movie->file == nullptr) return;
  m_desc = *movie;
  m_bSkippable = skippable;
  const std::string file = std::string(GetPathPrefix()) + movie->file;
  Open(file.c_str(), true);
}

// On the decoder thread: with next index 0, texture 0 becomes current and the next picture goes to
// texture 1. m_bRender is set last, after the current texture.
void MediaFile::TextureFilled() {
  const int filled = m_iNextTexture;
  m_pCurrentTexture = m_pTextures[filled];
  m_iNextTexture = 1 - filled;
  m_bRender = true;
}

// The current texture is cleared before either texture is released, and the index returns to 0 for
// the next movie's first picture.
void MediaFile::ReleaseTextures() {
  m_pCurrentTexture = nullptr;
  m_iNextTexture = 0;
  release(m_pTextures[0]);
  release(m_pTextures[1]);
}

// Two pre-transformed triangles, lt-rb-lb and lt-rt-rb, at z -100 with rhw 1, coloured with the
// clear colour.
void MediaFile::BuildQuad() {
  const float left = static_cast<float>(m_desc.left), top = static_cast<float>(m_desc.top);
  const float right = static_cast<float>(m_desc.right), bottom = static_cast<float>(m_desc.bottom);
  const D3DCOLOR colour = m_clearColour;
  // The pictures' rows arrive bottom up: the top edge takes end v.
  const MovieVertex lt = {left, top, QUAD_Z, 1.0f, colour, m_desc.start_u, m_desc.end_v};
  const MovieVertex rt = {right, top, QUAD_Z, 1.0f, colour, m_desc.end_u, m_desc.end_v};
  const MovieVertex lb = {left, bottom, QUAD_Z, 1.0f, colour, m_desc.start_u, m_desc.start_v};
  const MovieVertex rb = {right, bottom, QUAD_Z, 1.0f, colour, m_desc.end_u, m_desc.start_v};
  m_vertices[0] = lt;
  m_vertices[1] = rb;
  m_vertices[2] = lb;
  m_vertices[3] = lt;
  m_vertices[4] = rt;
  m_vertices[5] = rb;
  // The drawn quad always uses these six vertices, whatever SetDivisions set.
  m_iTriangles = 2;
}

void MediaFile::SetupGraph() {
  // ReleaseGraph uninitialises COM only when this call succeeded, keeping the two calls paired.
  if (SUCCEEDED(CoInitialize(nullptr))) m_bComInitialised = true;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&m_pGraph))))
    m_pGraph = nullptr;
  // The quad is built even without a device; only the vertex buffer needs one.
  BuildQuad();
  release(m_pVertexBuffer);
  // Open took this device from g_pd3dDevice just before; with none there is no vertex buffer and
  // RenderFrame draws nothing.
  IDirect3DDevice8* const device = m_pDevice;
  if (device == nullptr) return;
  // The buffer holds all 600 vertices, and the whole array is copied into it.
  if (FAILED(device->CreateVertexBuffer(MOVIE_VERTICES * sizeof(MovieVertex), 0, MOVIE_VERTEX_FVF,
                                        D3DPOOL_MANAGED, &m_pVertexBuffer))) {
    m_pVertexBuffer = nullptr;
    return;
  }
  BYTE* data = nullptr;
  if (SUCCEEDED(m_pVertexBuffer->Lock(0, 0, &data, 0))) {
    std::memcpy(data, m_vertices, sizeof m_vertices);
    m_pVertexBuffer->Unlock();
  }
}

void MediaFile::Open(const char* const file, const bool run) {
  // A graph left from an earlier movie is taken down first.
  if (m_pGraph != nullptr) ReleaseGraph();
  m_pDevice = g_pd3dDevice;
  SetupGraph();
  if (m_pGraph == nullptr) {
    ReleaseGraph();
    return;
  }

  release(m_pFTR);
  m_pRenderer = nullptr;
  HRESULT hr = S_OK;
  // The renderer receives the player so it can make and fill the textures, call TextureFilled and
  // set the error flag; it reports failure through hr.
  m_pRenderer = new CTextureRenderer(this, &hr);
  if (FAILED(hr)) {
    std::printf("Could not create texture renderer object!  hr=0x%x\n", static_cast<unsigned>(hr));
    release(m_pRenderer);
    ReleaseGraph();
    return;
  }
  // The reference from new is held through m_pFTR; ReleaseGraph releases it there and only clears
  // m_pRenderer.
  m_pFTR = m_pRenderer;

  // The file's name, widened; a longer one than the platform takes is refused.
  WCHAR wide[MAX_MOVIE_PATH];
  const bool named = std::strlen(file) < MAX_MOVIE_PATH &&
                     MultiByteToWideChar(CP_ACP, 0, file, -1, wide, static_cast<int>(MAX_MOVIE_PATH)) > 0;
  // Each step short-circuits on the first failure, and ReleaseGraph releases whatever pins and
  // filters were already obtained.
  bool ready = named && SUCCEEDED(m_pGraph->AddFilter(m_pFTR, L"TEXTURERENDERER")) &&
               SUCCEEDED(m_pGraph->AddSourceFilter(wide, L"SOURCE", &m_pFSrc));
  ready = ready && SUCCEEDED(m_pFTR->FindPin(L"In", &m_pFTRPinIn)) &&
          SUCCEEDED(m_pFSrc->FindPin(L"Output", &m_pFSrcPinOut)) &&
          SUCCEEDED(m_pGraph->Connect(m_pFSrcPinOut, m_pFTRPinIn));
  if (!ready) {
    trace("movie: %s cannot be played", file);
    ReleaseGraph();
    return;
  }
  // The file's remaining streams (its sound) go to the graph's own renderers.
  IEnumPins* pins = nullptr;
  // The output already connected to the texture renderer is skipped; every other unconnected pin
  // is rendered by the graph.
  if (SUCCEEDED(m_pFSrc->EnumPins(&pins))) {
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      IPin* peer = nullptr;
      if (SUCCEEDED(pin->ConnectedTo(&peer)))
        peer->Release();
      else
        m_pGraph->Render(pin); // a movie whose sound cannot play plays silent
      pin->Release();
    }
    pins->Release();
  }

  // A failed query leaves its pointer null; Run needs both the control and the event interface.
  m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pMediaControl));
  m_pGraph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_pMediaSeeking));
  m_pGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_pVideoWindow));
  m_pGraph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_pMediaEventEx));
  m_pGraph->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&m_pMediaPosition));
  // The graph's own video window is kept hidden, so the texture quad is the only picture shown.
  if (m_pVideoWindow != nullptr) {
    m_pVideoWindow->put_Owner(reinterpret_cast<OAHWND>(m_hWnd));
    m_pVideoWindow->put_WindowStyle(WS_CHILD);
    m_pVideoWindow->put_WindowState(SW_HIDE);
    m_pVideoWindow->put_Visible(OAFALSE);
    m_pVideoWindow->put_AutoShow(OAFALSE);
  }
  // RenderFrame then waits for this movie's first picture.
  m_bRender = false;
  if (run) Run();
  ReleaseGraph(); // stops the graph first
}

// One event poll, one draw, the hook and a 20 ms sleep per turn, so at most about fifty frames a
// second.
void MediaFile::Run() {
  if (m_pMediaControl == nullptr || m_pMediaEventEx == nullptr) return;
  m_pMediaControl->Pause();
  m_pMediaControl->Run();
  while (PollEvents()) {
    RenderFrame();
    if (m_frameHook != nullptr) m_frameHook(m_frameHookContext);
    Sleep(m_frameSleep);
  }
}

bool MediaFile::PollEvents() {
  LONG code = 0;
  LONG_PTR param1 = 0, param2 = 0;
  // A zero timeout: the poll never waits, and one event is taken per call.
  if (m_pMediaEventEx != nullptr && SUCCEEDED(m_pMediaEventEx->GetEvent(&code, &param1, &param2, 0))) {
    m_pMediaEventEx->FreeEventParams(code, param1, param2);
    // A stream that broke off ends the movie as its end does: no further event would come.
    if (code == EC_COMPLETE || code == EC_ERRORABORT || code == EC_USERABORT) return false;
  }
  // Bit 0x8000 is held now, 0x0001 pressed since the previous query; Escape is cleared from the
  // thread's keyboard state even when the movie cannot be skipped.
  if ((GetAsyncKeyState(VK_ESCAPE) & 0x8001) != 0) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_ESCAPE] = 0;
    SetKeyboardState(keys);
    if (m_bSkippable) return false;
  }
  // The renderer sets the error flag for a movie too large for the device's textures, which ends
  // playback.
  return !m_bError;
}

void MediaFile::RenderFrame() {
  IDirect3DDevice8* const device = m_pDevice;
  // Until the first picture arrives, nothing is cleared or presented.
  if (device == nullptr || !m_bRender || m_pVertexBuffer == nullptr) return;
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, m_clearColour, 1.0f, 0);
  device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  device->SetVertexShader(MOVIE_VERTEX_FVF);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  // With depth testing off the quad's z of -100 plays no part.
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  if (SUCCEEDED(device->BeginScene())) {
    device->SetTexture(0, m_pCurrentTexture.load());
    device->SetStreamSource(0, m_pVertexBuffer, sizeof(MovieVertex));
    device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(m_iTriangles));
    device->SetStreamSource(0, nullptr, 0);
    device->EndScene();
  }
  device->SetTexture(0, nullptr); // the texture may go with the graph; the device keeps no hold on it
  // Filtering goes back to none and alpha blending back on after each frame.
  device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_NONE);
  device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_NONE);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Disconnects and removes every filter downstream of the filter's output pins.
void MediaFile::NukeDownstream(IBaseFilter* const filter) {
  // Depth first: filters further down are removed before this pin is disconnected; only peers
  // whose pin is an input are followed.
  if (filter == nullptr || m_pGraph == nullptr) return;
  IEnumPins* pins = nullptr;
  if (FAILED(filter->EnumPins(&pins))) return;
  IPin* pin = nullptr;
  while (pins->Next(1, &pin, nullptr) == S_OK) {
    IPin* to = nullptr;
    if (SUCCEEDED(pin->ConnectedTo(&to))) {
      PIN_INFO info = {};
      if (SUCCEEDED(to->QueryPinInfo(&info))) {
        if (info.dir == PINDIR_INPUT) {
          NukeDownstream(info.pFilter);
          m_pGraph->Disconnect(to);
          m_pGraph->Disconnect(pin);
          m_pGraph->RemoveFilter(info.pFilter);
        }
        // QueryPinInfo returns the filter with a reference, released here.
        release(info.pFilter);
      }
      to->Release();
    }
    pin->Release();
  }
  pins->Release();
}

void MediaFile::ReleaseGraph() {
  m_bRender = false;
  // The graph stops before any interface, the renderer or the textures go, so no picture arrives
  // during teardown.
  if (m_pMediaControl != nullptr) m_pMediaControl->Stop(); // joins the decoder thread
  release(m_pMediaPosition);
  release(m_pMediaEventEx);
  release(m_pVideoWindow);
  release(m_pMediaSeeking);
  release(m_pMediaControl);
  if (m_pGraph != nullptr) {
    // The control is queried again because it may be null here while the graph still exists.
    m_pGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_pMediaControl));
    if (m_pMediaControl != nullptr) m_pMediaControl->Stop(); // also a graph that never ran a control
    release(m_pMediaControl);
    NukeDownstream(m_pFTR);
    // This removes the renderers Render attached to the source's other pins, such as the sound.
    NukeDownstream(m_pFSrc);
    if (m_pFTR != nullptr) m_pGraph->RemoveFilter(m_pFTR);
    if (m_pFSrc != nullptr) m_pGraph->RemoveFilter(m_pFSrc);
  }
  release(m_pFTRPinIn);
  release(m_pFSrcPinOut);
  release(m_pFSrc);
  release(m_pGraph);
  release(m_pFTR);
  m_pRenderer = nullptr;
  release(m_pVertexBuffer);
  ReleaseTextures();
  if (m_bComInitialised) CoUninitialize();
  m_bComInitialised = false;
  // With the device cleared, SetupGraph and RenderFrame do nothing until the next Open.
  m_pDevice = nullptr;
}

// Made on first call and destroyed at exit, when its destructor takes down any graph still held.
MediaFile* GetMediaFile() {
  static MediaFile player;
  return &player;
}
