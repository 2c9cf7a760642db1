// The named actions that leave the program, ask and answer the team-file
// questions, load and delete saved games, play the two promotional movies,
// end the set-up pages' wait and show two fixed messages.
#include "app/d3d_device.h"
#include "app/media_file.h"
#include "app/trace.h"
#include "frontend/fe_actions.h"
#include "frontend/internal/fe_draw.h"
#include "frontend/menu_item.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/screens.h"
#include "match/match.h"
#include "match/save_games.h"
#include "match/user_folder.h"
#include "platform/d3d8.h"
#include "platform/win32.h"
#include "sound/sound.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float MOVIE_MESSAGE_SECONDS = 5.0f;
constexpr UINT MOVIE_TEXTURE_MIN = 257; // the promotion's frames need textures this large
// When the sound engine is present, sound is dispatched ten times before the movie takes over.
constexpr int DISPATCHES_BEFORE_MOVIE = 10;

const MovieDesc PROMOTION_MOVIE = {0.01f, 0.01f, 0.99f, 0.74f, 0, 0, 640, 480, "video\\promo.mpg"};
const MovieDesc CREDITS_MOVIE = {0.01f, 0.01f, 0.99f, 0.99f, 0, 0, 640, 480, "video\\credits.mpg"};

// Returns null when there is no page or no highlighted item.
const char* highlighted_text() {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  CMenuItem* const item = page != nullptr ? page->GetHighlightedItem() : nullptr;
  return item != nullptr ? item->GetButtonText() : nullptr;
}

// Lists the slots again on a page that shows them.
void list_save_games_again() {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  if (page == nullptr) return;
  // Only the save, load and memory card pages list slots; any other page is left alone.
  for (const FEScreen slots : {SCREEN_SAVEGAME, SCREEN_LOADGAME, SCREEN_MEMORYCARDOPTIONS})
    if (page == fe_registered_page(slots)) static_cast<CMSSaveSlotList*>(page)->ListSaveGames();
}

// Steps 2 to 4 of both movie actions: the front end gives the movie the device.
void play_movie_over_front_end(const MovieDesc& movie) {
  CMenuManager* const fe = MenuMgr();
  // The front end releases its resources before the movie and restores them only after the player
  // has finished.
  fe->ReleaseResources();
  sound_front_end_music_check();
  if (sound_engine_present())
    for (int i = 0; i < DISPATCHES_BEFORE_MOVIE; ++i) sound_dispatch();
  MediaFile* const player = GetMediaFile();
  // The player's render state is saved before the startup state is applied, and put back after
  // Play returns.
  player->SaveStateBlock();
  player->ApplyStartupState();
  player->Play(&movie, 1);
  player->RestoreSavedState();
  sound_front_end_music_check();
  fe->RestoreResources();
}

} // namespace

// The third argument names the action that a yes answer runs.
void QuitGame() { MenuMgr()->ShowDialog("QUIT TO DESKTOP?", FE_DIALOG_KIND_ACTION, "QuitToDesktop"); }

void QuitToDesktop() {
  // The device-lost flag is set before the quit message is posted.
  g_bDeviceLost = 1;
  PostQuitMessage(0);
}

void SaveSettings() { save_settings_from_fe(); }

void QuerySaveTeams() { MenuMgr()->ShowDialog("Save Teams?", FE_DIALOG_KIND_ACTION, "SaveTeamsFromFE"); }

void SaveTeamsFromFE() {
  // The dialog frame is drawn before the team file is saved.
  MenuMgr()->DrawDialogFrame();
  save_teams_file(1);
}

void QueryRestoreTeams() {
  MenuMgr()->ShowDialog("Restore Teams?", FE_DIALOG_KIND_ACTION, "RestoreTeamsFromFE");
}

void RestoreTeamsFromFE() { restore_default_teams(); }

void LoadGameFromFE() { load_game_from_fe(); }

void SaveGameFromFE2() {
  CMenuScreen* const page = MenuMgr()->GetSafeActiveScreen();
  if (page != nullptr && page == fe_registered_page(SCREEN_SAVEGAME))
    static_cast<CMSSaveGame*>(page)->OverwriteSlot();
}

void DeleteGameFromFE() {
  const char* const name = highlighted_text();
  // An empty slot raises no dialog. snprintf cuts the question off at 63 characters.
  if (name == nullptr || std::strcmp(name, SAVE_EMPTY_NAME) == 0) return;
  char text[64];
  std::snprintf(text, sizeof text, "Delete File\n%s?", name);
  MenuMgr()->ShowDialog(text, FE_DIALOG_KIND_ACTION, "DeleteGameFromFE2");
}

// The yes answer: the slot still highlighted under the dialog names the file.
void DeleteGameFromFE2() {
  // The name is read and checked again here, and the path is built inside the user folder, before
  // anything is deleted.
  const char* const name = highlighted_text();
  char path[USER_FOLDER_SIZE + 32];
  if (name == nullptr || std::strcmp(name, SAVE_EMPTY_NAME) == 0 || !save_name_is_safe(name) ||
      !user_file_path(name, SAVE_EXTENSION, path, sizeof path))
    return;
  delete_save_file(path);
  list_save_games_again();
}

void FormatMemoryCardSaveGame() { list_save_games_again(); }

void PlayCNPromo() {
  IDirect3DDevice8* const device = fe_device();
  D3DCAPS8 caps{};
  // Both maximum texture sizes must be at least 257. Otherwise the movie is marked not playing and
  // a five-second message is shown.
  if (device == nullptr || FAILED(device->GetDeviceCaps(&caps)) || caps.MaxTextureWidth < MOVIE_TEXTURE_MIN ||
      caps.MaxTextureHeight < MOVIE_TEXTURE_MIN) {
    GetMediaFile()->ClearPlaying();
    MenuMgr()->ShowMessage(MOVIE_MESSAGE_SECONDS, "Unable to play movie.", 0);
    return;
  }
  play_movie_over_front_end(PROMOTION_MOVIE);
  // A movie still marked as playing after Play returns counts as a failed playback.
  if (GetMediaFile()->IsPlaying()) {
    GetMediaFile()->ClearPlaying();
    MenuMgr()->ShowMessage(MOVIE_MESSAGE_SECONDS, "Unable to Playback Movie.", 0);
  }
}

// The credits movie skips the texture-size check.
void PlayCNCredits() { play_movie_over_front_end(CREDITS_MOVIE); }

void EndWaitContinue() {
  // Clearing the flag ends the set-up pages' wait.
  g_waitForContinue = 0;
  trace("end wait continue called");
}

void BresksCDErrorMessage() { MenuMgr()->ShowMessage(1.5f, "CD Read Error", 2); }

void HandleInsufficientSpace() { MenuMgr()->SetDialogMode(FE_DIALOG_WAIT); }
