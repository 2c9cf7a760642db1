// Shell functions whose work is not built yet: empty bodies.  A movie that
// does not play ends at once, as a missing movie file does.
#include "app/media_file.h"

void MediaFile::SetWindowHandle(HWND) {}
void MediaFile::SetOwnerWindow(HWND) {}
void MediaFile::SetDivisions(int, int) {}
void MediaFile::CreateStartupStateBlock() {}
void MediaFile::SaveStateBlock() {}
void MediaFile::ApplyStartupState() {}
void MediaFile::RestoreSavedState() {}
void MediaFile::Play(const MovieDesc*, int) {}
bool MediaFile::IsPlaying() const { return false; }
void MediaFile::ClearPlaying() {}

MediaFile* GetMediaFile() {
  static MediaFile player;
  return &player;
}

// Built, but their callers are not yet: vector_math.h's matrix and vector
// helpers for the camera director and fielding; services.h's callback_table_*
// group, engine_timer_elapsed and mem_realloc; input.h's AssignCapturedKey,
// GetDeviceName, GetPadDeviceIndex, getDeviceGuidText, getDeviceName and
// setDefaultMap (the controller pages); file_read, get_root_path, pack_build,
// CheckResult, GetGroundState and GetSafeHInstance.
