// Full-screen pictures outside the page drawing: the title and loading
// pictures, the ground loading picture with its progress bar, and the winner
// pages' pictures.  One picture is held in an image surface and copied
// centred into the back buffer.
#pragma once

#include <cstdint>

inline constexpr int DRAWING_PROGRESS_MAX = 287; // pixels
inline constexpr int DRAWING_SPINNER_FRAMES = 12;

namespace Drawing {
// Loads a picture from the front-end pack into the image surface.
void LoadLoadingImage(const char* name, int width, int height);
// Copies the picture into the back buffer, loading it first when needed.
void ShowLoadingImage(const char* name, int width, int height);
// Shows the picture on its own (with progress bar and spinner) and presents.
void Present();
void ReleaseLoadingImage();
void SetSpinner(uint8_t on);
void DrawSpinner();
// Bar length in pixels for the next Present only.
void SetProgress(int value);

// State read back by tests and diagnostics.
bool HasLoadingImage();
const char* GetLoadingImageName();
int GetOffsetX();
int GetOffsetY();
int GetSpinnerFrame();
uint8_t IsProgressShown();
} // namespace Drawing
