// Movie playback into a texture: a filter graph decodes an MPEG file, our
// renderer (app/movie_renderer.h) copies each picture into one of two
// textures, and the main thread draws the current one as a screen quad
// about fifty times a second until the movie ends or, when allowed, Escape.
#pragma once

#include "platform/d3d8.h"
#include "platform/win32_types.h"

#include <atomic>

struct IGraphBuilder;
struct IMediaControl;
struct IMediaSeeking;
struct IVideoWindow;
struct IMediaEventEx;
struct IMediaPosition;
struct IBaseFilter;
struct IPin;
class CTextureRenderer;

// Where a movie is drawn: a texture rectangle (0..1) onto a screen rectangle (pixels).
struct MovieDesc {
  float start_u, start_v, end_u, end_v;
  int left, top, right, bottom;
  const char* file; // relative to the working folder
};

// The pre-transformed, coloured, textured vertex of the movie quad.
struct MovieVertex {
  float x, y, z, rhw;
  D3DCOLOR colour;
  float u, v;
};
static_assert(sizeof(MovieVertex) == 28, "the movie quad's vertex stride is 28 bytes");

inline constexpr int MOVIE_VERTICES = 600;        // the vertex buffer's size; the quad uses 6
inline constexpr DWORD MOVIE_FRAME_SLEEP_MS = 20; // after each drawn frame
inline constexpr DWORD MOVIE_VERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The one movie player; playback is synchronous.  Lives for the whole program.
class MediaFile {
public:
  MediaFile();
  ~MediaFile();
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  void SetWindowHandle(HWND window);
  void SetOwnerWindow(HWND window); // kept, not used
  // Columns and rows 1..7 each; triangles rows x columns x 2, 2..100.
  void SetDivisions(int columns, int rows);
  int GetTriangles() const { return m_iTriangles; }
  // Captures the whole device state as the start-up state (once).
  void CreateStartupStateBlock();
  void SaveStateBlock();
  void ApplyStartupState();
  void RestoreSavedState();
  // Plays the movie to its end (or to Escape when skippable) and returns.
  void Play(const MovieDesc* movie, int skippable);
  // The error flag: a movie could not be shown (too large for the device's textures).
  bool IsPlaying() const { return m_bError; }
  void ClearPlaying() { m_bError = false; }

  // The renderer's access to the player (on the decoder thread).
  void SetError(bool error) { m_bError = error; }
  void SetRender(bool render) { m_bRender = render; }
  void SetTextureFormat(D3DFORMAT format) { m_textureFormat = format; }
  D3DFORMAT GetTextureFormat() const { return m_textureFormat; }
  IDirect3DDevice8* GetDevice() const { return m_pDevice; }
  // The two movie textures; the renderer makes and fills them.
  IDirect3DTexture8** Textures() { return m_pTextures; }
  // The texture the next picture goes into; null when there is none.
  IDirect3DTexture8* NextTexture() const { return m_pTextures[m_iNextTexture]; }
  // A picture went into the next texture: it becomes the one drawn.
  void TextureFilled();
  void ReleaseTextures();

  // Steps of playback, in the order Play runs them.
  void Open(const char* file, bool run);
  void Run();
  bool PollEvents();
  void RenderFrame();
  void ReleaseGraph();

  // The quad as SetupGraph builds it (for tests).
  const MovieVertex* Vertices() const { return m_vertices; }
  const MovieDesc& Desc() const { return m_desc; }
  IDirect3DTexture8* CurrentTexture() const { return m_pCurrentTexture; }

  // Tests and benchmarks only: the sleep after each frame (20 ms), and a call after each frame drawn.
  void SetFrameSleep(DWORD milliseconds) { m_frameSleep = milliseconds; }
  void SetFrameHook(void (*hook)(void* context), void* context) {
    m_frameHook = hook;
    m_frameHookContext = context;
  }

private:
  void SetupGraph();
  void BuildQuad();
  void NukeDownstream(IBaseFilter* filter);

  IGraphBuilder* m_pGraph = nullptr;
  IMediaControl* m_pMediaControl = nullptr;
  IMediaSeeking* m_pMediaSeeking = nullptr;
  IVideoWindow* m_pVideoWindow = nullptr;
  IMediaEventEx* m_pMediaEventEx = nullptr;
  IMediaPosition* m_pMediaPosition = nullptr;
  CTextureRenderer* m_pRenderer = nullptr; // the renderer object
  IBaseFilter* m_pFTR = nullptr;           // its filter interface
  IPin* m_pFTRPinIn = nullptr;
  IBaseFilter* m_pFSrc = nullptr;
  IPin* m_pFSrcPinOut = nullptr;
  bool m_bComInitialised = false;

  HWND m_hWnd = nullptr;
  HWND m_hOwner = nullptr;
  std::atomic<bool> m_bRender{false}; // a picture has arrived and may be drawn
  std::atomic<D3DFORMAT> m_textureFormat{D3DFMT_UNKNOWN};
  int m_bSkippable = 0;
  int m_iColumns = 1, m_iRows = 1, m_iTriangles = 2;
  IDirect3DVertexBuffer8* m_pVertexBuffer = nullptr;
  MovieVertex m_vertices[MOVIE_VERTICES] = {};
  MovieDesc m_desc;
  DWORD m_frameSleep = MOVIE_FRAME_SLEEP_MS;
  D3DCOLOR m_clearColour = 0x00FFFFFF; // white, alpha 0
  DWORD m_startupState = 0, m_savedState = 0;
  IDirect3DDevice8* m_pStateDevice = nullptr; // the device the state blocks belong to
  std::atomic<bool> m_bError{false};
  IDirect3DTexture8* m_pTextures[2] = {nullptr, nullptr};
  std::atomic<IDirect3DTexture8*> m_pCurrentTexture{nullptr};
  std::atomic<int> m_iNextTexture{0};
  std::atomic<IDirect3DDevice8*> m_pDevice{nullptr}; // the device of the movie playing
  void (*m_frameHook)(void*) = nullptr;
  void* m_frameHookContext = nullptr;
};

MediaFile* GetMediaFile();
