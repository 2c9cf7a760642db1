// Full-screen pictures copied straight into the back buffer, with the
// loading progress bar and the spinner.
#include "frontend/drawing.h"

#include "app/global.h"
#include "app/trace.h"
#include "frontend/internal/fe_draw.h"
#include "frontend/texture_manager.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// snprintf cuts stored names to 63 characters plus the terminator.
constexpr int NAME_SIZE = 64;
// Passed to D3DX as the colour key, so opaque black pixels in the file load as transparent black.
constexpr DWORD COLOUR_KEY = 0xFF000000;
constexpr DWORD PROGRESS_COLOUR = 0xFFFFDD00;
// Top-left positions, in back-buffer pixels, of the progress bar and spinner sprites.
constexpr float PROGRESS_X = 231.0f, PROGRESS_Y = 112.0f;
constexpr float SPINNER_X = 512.0f, SPINNER_Y = 352.0f;
// Turns the bar length into a horizontal scale: 64 pixels gives 0.5, the clamped maximum 287 about
// 2.24.
constexpr float DEFAULT_TEXTURE_SIZE = 128.0f;

// One instance for the program.
struct DrawingState {
  IDirect3DSurface8* loading = nullptr;    // the picture, in the back buffer's format
  IDirect3DSurface8* backBuffer = nullptr; // held only while copying
  ID3DXSprite* sprite = nullptr;           // progress bar and spinner
  char name[NAME_SIZE] = {};
  int width = 0, height = 0; // pixels
  int offsetX = 0, offsetY = 0;
  uint8_t spinnerOn = 1;
  int spinnerFrame = 0; // 0..11
  uint8_t progressShown = 0;
  int progress = 0; // pixels 0..287
};
DrawingState s;

// Calls Release until it reports no references left, then clears the pointer; a null pointer is
// left alone.
void ReleaseAll(IDirect3DSurface8*& surface) {
  if (surface == nullptr) return;
  while (surface->Release() > 0) {
  }
  surface = nullptr;
}

// Created on first use and cached; after a failed creation the pointer stays null and the next
// call tries again.
ID3DXSprite* Sprite(IDirect3DDevice8* const device) {
  if (s.sprite == nullptr && FAILED(D3DXCreateSprite(device, &s.sprite))) s.sprite = nullptr;
  return s.sprite;
}

// Copies the picture into the back buffer at the centring offsets.
void CopyPicture(IDirect3DDevice8* const device) {
  if (s.loading == nullptr) return;
  // The back buffer is held in s.backBuffer only for this copy and released straight after it.
  if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &s.backBuffer)) || s.backBuffer == nullptr)
    return;
  RECT source;
  source.left = 0;
  source.top = 0;
  source.right = s.width;
  source.bottom = s.height;
  POINT destination;
  destination.x = s.offsetX;
  destination.y = s.offsetY;
  device->CopyRects(s.loading, &source, 1, s.backBuffer, &destination);
  s.backBuffer->Release();
  s.backBuffer = nullptr;
}
} // namespace

namespace Drawing {

void LoadLoadingImage(const char* const name, const int width, const int height) {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr) return;
  // The old picture is released and the name recorded before the size check, so a zero or negative
  // size leaves a name with no surface, and ShowLoadingImage then tries to load again on every
  // call.
  ReleaseAll(s.loading);
  std::snprintf(s.name, sizeof(s.name), "%s", name != nullptr ? name : "");
  if (width <= 0 || height <= 0) return;

  D3DSURFACE_DESC desc{};
  IDirect3DSurface8* backBuffer = nullptr;
  if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) && backBuffer != nullptr) {
    backBuffer->GetDesc(&desc);
    backBuffer->Release();
    // The format is stored before the surface is created in it, since CopyRects needs source and
    // destination in the same format.
    Global::SetBackBufferFormat(desc.Format);
  }
  if (FAILED(device->CreateImageSurface(static_cast<UINT>(width), static_cast<UINT>(height),
                                        Global::GetBackBufferFormat(), &s.loading))) {
    trace("Failed to CreateImageSurface\n");
    s.loading = nullptr;
  }
  std::vector<uint8_t> data;
  const int read = s.loading != nullptr ? fe_load_pack_file(s.name, data) : 0;
  // Any nonzero result of fe_load_pack_file counts as a failure, and D3DX is then not asked to
  // decode the data.
  if (s.loading == nullptr || read != 0 ||
      FAILED(D3DXLoadSurfaceFromFileInMemory(s.loading, nullptr, nullptr, data.data(),
                                             static_cast<UINT>(data.size()), nullptr, D3DX_FILTER_NONE,
                                             COLOUR_KEY, nullptr))) {
    trace("Failed to D3DXLoadSurfaceFromFileInMemory\n");
    // The picture shows as black: the player is told which file is at fault.
    if (s.loading != nullptr) {
      // Codes -1 to -3 come from fe_load_pack_file; any other failure, including a decode failure
      // in D3DX, gets the last text.
      const char* const why = read == -1   ? "is missing"
                              : read == -2 ? "is empty or too large"
                              : read == -3 ? "cannot be read whole"
                                           : "is not a picture the game reads (corrupt or cut short)";
      std::fprintf(stderr, "Wendmoor: picture %s %s\n", s.name, why);
    }
  }

  // Size and offsets are set even when loading failed, so the surface is still copied.
  s.width = width;
  s.height = height;
  // A picture larger than the back buffer starts at its corner, never off it.
  const int dx = static_cast<int>(desc.Width) - width;
  const int dy = static_cast<int>(desc.Height) - height;
  s.offsetX = dx > 0 ? dx / 2 : 0;
  s.offsetY = dy > 0 ? dy / 2 : 0;
}

void ShowLoadingImage(const char* const name, const int width, const int height) {
  // Reloads when there is no surface, no name or a different name; the same name reuses the loaded
  // picture even if width or height differ.
  if (s.loading == nullptr || name == nullptr || std::strcmp(name, s.name) != 0)
    LoadLoadingImage(name, width, height);
  IDirect3DDevice8* const device = fe_device();
  if (device != nullptr) CopyPicture(device);
}

void Present() {
  IDirect3DDevice8* const device = fe_device();
  if (device == nullptr) {
    trace("Drawing::Present() : Device does not exist!\n");
    return;
  }
  if (s.loading == nullptr) {
    trace("Drawing::Present() : m_sLoading does not exist!\n");
    return;
  }
  // The target is cleared to white, so anything outside the picture shows white.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
  device->BeginScene();
  CopyPicture(device);
  if (s.progressShown) {
    ID3DXSprite* const sprite = Sprite(device);
    if (sprite != nullptr) {
      const D3DXVECTOR2 scale(static_cast<float>(s.progress) / DEFAULT_TEXTURE_SIZE, 1.0f / 16.0f);
      const D3DXVECTOR2 position(PROGRESS_X, PROGRESS_Y);
      sprite->Begin();
      sprite->Draw(*GetTextureManager()->GetTexture("feg\\default.tga"), nullptr, &scale, nullptr, 0.0f,
                   &position, PROGRESS_COLOUR);
      sprite->End();
    }
    // Cleared after drawing, so each SetProgress shows the bar in one Present only.
    s.progressShown = 0;
  }
  if (s.spinnerOn) DrawSpinner();
  device->EndScene();
  device->Present(nullptr, nullptr, nullptr, nullptr);
}

void ReleaseLoadingImage() {
  ReleaseAll(s.loading);
  ReleaseAll(s.backBuffer);
  if (s.sprite != nullptr) s.sprite->Release();
  s.sprite = nullptr;
}

void SetSpinner(const uint8_t on) { s.spinnerOn = on; }

void DrawSpinner() {
  IDirect3DDevice8* const device = fe_device();
  ID3DXSprite* const sprite = device != nullptr ? Sprite(device) : nullptr;
  if (sprite != nullptr) {
    char name[NAME_SIZE];
    std::snprintf(name, sizeof(name), "feg\\spin_%02d.tga", s.spinnerFrame + 1);
    const D3DXVECTOR2 scale(1.0f, 1.0f);
    const D3DXVECTOR2 position(SPINNER_X, SPINNER_Y);
    sprite->Begin();
    sprite->Draw(*GetTextureManager()->GetTexture(name), nullptr, &scale, nullptr, 0.0f, &position,
                 0xFFFFFFFF);
    sprite->End();
  }
  // Advances once per call even when no sprite could be drawn, wrapping from 11 to 0; the file
  // number is frame plus one, spin_01 to spin_12.
  s.spinnerFrame = s.spinnerFrame >= DRAWING_SPINNER_FRAMES - 1 ? 0 : s.spinnerFrame + 1;
}

void SetProgress(const int value) {
  // E.g. -5 becomes 0 and 300 becomes 287.
  s.progress = value < 0 ? 0 : (value > DRAWING_PROGRESS_MAX ? DRAWING_PROGRESS_MAX : value);
  s.progressShown = 1;
}

bool HasLoadingImage() { return s.loading != nullptr; }
const char* GetLoadingImageName() { return s.name; }
int GetOffsetX() { return s.offsetX; }
int GetOffsetY() { return s.offsetY; }
int GetSpinnerFrame() { return s.spinnerFrame; }
uint8_t IsProgressShown() { return s.progressShown; }

} // namespace Drawing
