/*
 * Runs the page with two movie buttons and a back button, and watches typed characters for unlock
 * codes. OnChar appends a character only while the credits button is highlighted, shifting a
 * 25-character window left. Update adds the frame time to an idle timer, refills the window with
 * 'z' after two idle seconds, and then calls CheckCheatCodes every frame. A matched code either
 * opens front-end settings flags or flips a toggle in the game object's cheats, then shows a
 * message and resets the window.
 */
#include "frontend/screens/unlock.h"

#include "app/game_object.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "frontend/texture_manager.h"
#include "match/fe_settings.h"
#include "sound/sound.h"

#include <cstring>
#include <iterator>
#include <string>

namespace {

enum Sprite { EMBLEM };

// The hit area spans the texture's full width but only 20 pixels of its height.
constexpr MenuItemDef movie_button(const char* const texture, const int x, const int y, const int width,
                                   const int height, const char* const action, const int role) {
  return MenuItemDef{.texture = texture,
                     .x = x,
                     .y = y,
                     .width = width,
                     .height = height,
                     .hitWidth = width,
                     .hitHeight = 20,
                     .font = 0,
                     .labelColour = 2,
                     .action = action,
                     .z = 2,
                     .role = role};
}

constexpr MenuItemDef BUTTONS[] = {
    movie_button("feg\\credits.tga", 374, 256, 128, 32, "PlayCNCredits", CMSInsideCN::CREDITS),
    movie_button("feg\\seasnpre.tga", 380, 287, 256, 64, "PlayCNPromo", CMSInsideCN::PROMOTION),
    fe_back_button(CMSInsideCN::BACK),
};

const auto SPRITES = fe_rows<SpriteDef>(fe_hub_back(EMBLEM), fe_still("feg\\ball.tga", 0, 224, 256, 256, 3),
                                        fe_still("feg\\insidcn1.tga", 52, 0, 256, 128, 4), FE_FRAME_RIM);

// What a code does: open won flags, or switch one gameplay mode.
struct UnlockCode {
  const char* code;
  // CheckCheatCodes walks all five slots and skips null ones, so a code may name fewer flags.
  uint8_t FrontEndSettings::*const opens[5]; // null-ended
  int32_t CheatToggles::*switches;           // null: opens flags
  const char* message;                       // for a switch, the mode's name
};

using S = FrontEndSettings;
using C = CheatToggles;
// Codes are tried in order and the first one found in the buffer wins; the last entry opens all
// five flags.
const UnlockCode CODES[] = {
    {"pemvixordug", {&S::wonknockout}, nullptr, "Unlocked All Star Squad, AT West Indies"},
    {"trambleq", {&S::wonsharjah}, nullptr, "Unlocked Sharjah Stadium, AT England"},
    {"widgeroftan", {&S::wonworldseries}, nullptr, "Unlocked AT New Zealand, AT South Africa"},
    {"quorlanex", {&S::beataustralia}, nullptr, "Unlocked AT World, Tarrowby"},
    {"pelvondrisk", {&S::wonworldcup}, nullptr, "Unlocked Sharjah Tournament"},
    {"gronquil", {}, &C::super_batsman, "Super Batsman"},
    {"fethwarnip", {}, &C::bouncy_ball, "Super Bouncy Ball"},
    {"zorkle", {}, &C::big_bat, "Big Bat"},
    {"plimza", {}, &C::butter_fingers, "Butterfingers"},
    {"nubricowest", {}, &C::fat_fielders, "Fat Fielders"},
    {"derpavos",
     {&S::wonknockout, &S::wonsharjah, &S::wonworldseries, &S::wonworldcup, &S::beataustralia},
     nullptr,
     "Unlocked All Rewards"},
};

// A flag won in play stays won; any other becomes open for this run.
void open_flag(uint8_t& flag) {
  // So 0 becomes 2, 2 stays 2 and 1 stays 1.
  if (flag != 1) flag = 2;
}

} // namespace

void CMSInsideCN::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .sprites = SPRITES});
  fe_colour_emblem(FindSprite(EMBLEM));
  ResetBuffer();
}

void CMSInsideCN::ResetBuffer() {
  // Filling with 'z' keeps the string at full length and terminated at index CODE_BUFFER, which
  // the shift in OnChar never moves.
  std::memset(m_szBuffer, 'z', CODE_BUFFER);
  m_szBuffer[CODE_BUFFER] = '\0';
  m_fIdleSeconds = 0.0f;
}

void CMSInsideCN::OnChar(const int character) {
  if (!FindButton(CREDITS)->IsHighlighted()) return;
  // This drops the oldest character and moves the rest one place left.
  std::memmove(m_szBuffer, m_szBuffer + 1, CODE_BUFFER - 1);
  m_szBuffer[CODE_BUFFER - 1] = static_cast<char>(character);
  m_fIdleSeconds = 0.0f;
}

void CMSInsideCN::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  // Each typed character zeroes this timer, so a pause of more than two seconds discards a
  // half-typed code.
  m_fIdleSeconds += MenuMgr()->GetFrameTime();
  if (m_fIdleSeconds > IDLE_RESET_SECONDS) ResetBuffer();
  CheckCheatCodes();
}

void CMSInsideCN::CheckCheatCodes() {
  for (const UnlockCode& entry : CODES) {
    // strstr finds a code anywhere in the window, so stray characters typed before it do not
    // matter.
    if (std::strstr(m_szBuffer, entry.code) == nullptr) continue;
    std::string message = entry.message;
    if (entry.switches != nullptr) {
      int32_t& mode = theGAME()->cheats.*entry.switches;
      // Any value other than 1 counts as off, so a toggle at 0 or at 2 turns on.
      mode = mode == 1 ? 0 : 1;
      message = (mode == 1 ? "Turned on " : "Turned off ") + message;
    } else {
      for (uint8_t FrontEndSettings::*const flag : entry.opens)
        if (flag != nullptr) open_flag(FE_SETTINGS.*flag);
    }
    MenuMgr()->ShowMessage(MESSAGE_SECONDS, message.c_str(), 0);
    do_sound_next_menu();
    // Resetting the window stops the same characters from matching again on the next frame, which
    // would toggle a mode straight back.
    ResetBuffer();
    return;
  }
}

void CMSInsideCN::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  UnhighlightAll();
  // On arrival with a pending load, the highlight, the select latch and the typed window are all
  // cleared.
  m_bSelectLatch = 0;
  ResetBuffer();
  fe->SetLoadPending(0);
}
