// Movie playback into a texture: what start-up uses of the movie player.
#pragma once

#include "platform/win32_types.h"

// Where a movie is drawn: a texture rectangle (0..1) onto a screen rectangle (pixels).
struct MovieDesc {
  float start_u, start_v, end_u, end_v;
  int left, top, right, bottom;
  const char* file; // relative to the working folder
};

// The one movie player; playback is synchronous.
class MediaFile {
public:
  void SetWindowHandle(HWND window);
  void SetOwnerWindow(HWND window);
  void SetDivisions(int columns, int rows);
  // Captures the whole device state as the start-up state (once).
  void CreateStartupStateBlock();
  void SaveStateBlock();
  void ApplyStartupState();
  void RestoreSavedState();
  // Plays the movie to its end (or to Escape when skippable) and returns.
  void Play(const MovieDesc* movie, int skippable);
  // Still set after a Play that did not finish cleanly.
  bool IsPlaying() const;
  void ClearPlaying();
};

MediaFile* GetMediaFile();
