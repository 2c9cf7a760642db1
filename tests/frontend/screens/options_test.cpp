// The option pages as a player uses them: reached by clicks from the main
// menu, a change made on a page is in settings.sgs once the options hub is
// back, and the game takes it up at its next start; the display choices
// the machine cannot give are skipped; the rows light under the pointer.
#include "page_clicks.h"

#include "app/d3d_device.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "frontend/screens/options.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/d3d8.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using page_clicks::click;
using page_clicks::follow;

// Whatever screen is active now, so it follows each click that changes the page.
CMenuScreen* page() { return MenuMgr()->GetActiveScreen(); }
CMenuItem* button(const int role) { return page()->FindButton(role); }

std::string shown(const int role) { return button(role)->GetButtonText(); }

// settings.sgs is a raw image of FrontEndSettings. It is copied in only when its size matches;
// otherwise a zeroed struct comes back and the EXPECT has already failed.
FrontEndSettings saved_settings(const test_support::ScopedUserFolder& folder) {
  bool ok = false;
  const std::string bytes = test_support::read_host_file(folder.at("settings.sgs"), &ok);
  FrontEndSettings s{};
  EXPECT_TRUE(ok && bytes.size() == sizeof s) << "settings.sgs is written";
  if (bytes.size() == sizeof s) std::memcpy(&s, bytes.data(), sizeof s);
  return s;
}

// A machine with every display mode, plenty of video memory and the settings of a fresh start.
void plain_machine() {
  // Both FE_SETTINGS and the game's live sound and display state are set, because the cases check
  // one side or the other.
  g_ResolutionMask = 0x1F;
  g_iVideoMemory = 64;
  FE_SETTINGS.skilllevel = 1;
  skill_level = 1;
  FE_SETTINGS.weather = 1;
  FE_SETTINGS.commentary_volume = 5;
  FE_SETTINGS.sfx_volume = 4;
  FE_SETTINGS.reswidth = 640;
  FE_SETTINGS.resheight = 480;
  FE_SETTINGS.resdepth = 16;
  GameObject& game = *theGAME();
  game.sound.commentary_volume = 5;
  game.sound.sfx_volume = 4;
  game.sound.commentary_off = game.sound.effects_off = game.sound.music_off = 0;
  game.sound.front_end_music_playing = 1;
  game.display.detail_level = 0;
  game.display.filter_mode = 1;
}

TEST(OptionPages, AChangeIsSavedWhenTheHubIsBackAndTakenUpAtTheNextStart) {
  struct Case {
    const char* name;
    const char* subPage; // the hub's button
    int item;
    int arrow; // -1 the item's body, 1 its right arrow
    int presses;
    const char* shows; // the item's text after the presses
    bool (*saved)(const FrontEndSettings&);
    bool (*applied)(); // after settings.sgs is read at start-up
  };
  // Each case starts from plain_machine. Skill 1 goes one press to "Hard" (2). Resolution goes two
  // presses from 640 x 480 to "1024 x 768". Detail goes from level 0 ("High") to "Low", saved as
  // 2.
  const Case cases[] = {
      {"skill", "GoToGameOptions", CMSGameOptions::SKILL, -1, 1, "Hard",
       [](const FrontEndSettings& s) { return s.skilllevel == 2; }, [] { return skill_level == 2; }},
      {"weather", "GoToGameOptions", CMSGameOptions::WEATHER, -1, 1, "Off",
       [](const FrontEndSettings& s) { return s.weather == 0; }, [] { return FE_SETTINGS.weather == 0; }},
      // From "Max" one step on wraps to "Mute".
      {"commentary volume", "GoToSoundOptions", CMSSoundOptions::COMMENTARY_VOLUME, 1, 1, "Mute",
       [](const FrontEndSettings& s) { return s.commentary_volume == 0; },
       [] { return theGAME()->sound.commentary_volume == 0 && FE_SETTINGS.commentary_volume == 0; }},
      {"music switch", "GoToSoundOptions", CMSSoundOptions::MUSIC, -1, 1, " Off ",
       [](const FrontEndSettings& s) { return s.disable_music == 1; },
       [] { return theGAME()->sound.music_off == 1; }},
      {"resolution", "GoToDisplayOptions", CMSDisplayOptions::RESOLUTION, -1, 2, "1024 x 768",
       [](const FrontEndSettings& s) { return s.reswidth == 1024 && s.resheight == 768; },
       [] { return FE_SETTINGS.reswidth == 1024 && FE_SETTINGS.resheight == 768; }},
      // From "High" on to "Low": the detail level counts the other way.
      {"detail", "GoToDisplayOptions", CMSDisplayOptions::DETAIL, -1, 1, "Low",
       [](const FrontEndSettings& s) { return s.resdetail == 2; },
       [] { return theGAME()->display.detail_level == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a user folder of its own, so settings.sgs is written fresh by this case alone.
    test_support::ScopedUserFolder folder;
    fe_test::fresh_manager();
    plain_machine();
    follow({"GoToOptions", c.subPage});
    for (int i = 0; i < c.presses; ++i) click(button(c.item), c.arrow);
    EXPECT_EQ(shown(c.item), c.shows);
    follow({"GoBackOne"});
    ASSERT_STREQ(fe_test::active_name(), "OPTIONS");
    EXPECT_TRUE(c.saved(saved_settings(folder)));

    // The defaults are restored first, so a true applied() can come only from what load_settings
    // read.
    plain_machine(); // the next run starts from the defaults, then reads the file
    load_settings();
    EXPECT_TRUE(c.applied());
  }
}

// The switches change the live sound state on the click, not when the page is left.
TEST(OptionPages, TheSoundSwitchesActAtOnce) {
  fe_test::fresh_manager();
  plain_machine();
  follow({"GoToOptions", "GoToSoundOptions"});
  const MatchSoundState& sound = theGAME()->sound;
  click(button(CMSSoundOptions::MUSIC));
  EXPECT_EQ(sound.music_off, 1);
  EXPECT_EQ(sound.front_end_music_playing, 0) << "the music stops before the page is left";
  click(button(CMSSoundOptions::MUSIC));
  EXPECT_EQ(sound.music_off, 0);
  EXPECT_EQ(sound.front_end_music_playing, 1) << "and starts again";
  click(button(CMSSoundOptions::COMMENTARY));
  EXPECT_EQ(sound.commentary_off, 1);
  EXPECT_EQ(shown(CMSSoundOptions::COMMENTARY), " Off ");
  click(button(CMSSoundOptions::EFFECTS));
  EXPECT_EQ(sound.effects_off, 1);
  // The page shows the switches as they are when it is entered again.
  follow({"GoBackOne", "GoToSoundOptions"});
  EXPECT_EQ(shown(CMSSoundOptions::COMMENTARY), " Off ");
  // Music was switched back on above, so only commentary reads off.
  EXPECT_EQ(shown(CMSSoundOptions::MUSIC), " On ");
  // Commentary and effects are switched back on, so the page is left with all three on.
  click(button(CMSSoundOptions::COMMENTARY));
  click(button(CMSSoundOptions::EFFECTS));
}

// The display page on a machine that lacks things: each refused choice moves on.
TEST(OptionPages, TheDisplayPageOffersOnlyWhatTheMachineHas) {
  struct Case {
    const char* name;
    int item;
    int from;          // the option shown before the press
    const char* shows; // after one press
    void (*machine)(); // what the machine lacks
    bool (*holds)();
  };
  static IDirect3DDevice8* kept_device = nullptr;
  const Case cases[] = {
      {"a missing mode is skipped", CMSDisplayOptions::RESOLUTION, 0, "1280 x 1024",
       [] { g_ResolutionMask = 0x01 | 0x08; }, [] { return FE_SETTINGS.reswidth == 1280; }},
      {"the last mode wraps to the first offered", CMSDisplayOptions::RESOLUTION, 3, "800 x 600",
       [] { g_ResolutionMask = 0x02 | 0x08; }, [] { return FE_SETTINGS.reswidth == 800; }},
      {"no mode at all changes nothing and ends", CMSDisplayOptions::RESOLUTION, 0, "800 x 600",
       [] { g_ResolutionMask = 0; }, [] { return true; }},
      {"anisotropic without the device's word is point", CMSDisplayOptions::FILTER, 2, "Point",
       [] { std::swap(kept_device, *Global::GetDevicePtr()); },
       [] { return theGAME()->display.filter_mode == 0; }},
      {"4x without multisampling ends at off", CMSDisplayOptions::ANTIALIASING, 2, "Off",
       [] { Global::SetD3D(nullptr); },
       [] { return FE_SETTINGS.antialiasing == 0 && engine_get_multisample() == 0; }},
      {"medium detail", CMSDisplayOptions::DETAIL, 0, "Medium", [] {},
       [] { return theGAME()->display.detail_level == 1 && FE_SETTINGS.resdetail == 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe_test::fresh_manager();
    plain_machine();
    follow({"GoToOptions", "GoToDisplayOptions"});
    CMenuItem* const item = button(c.item);
    // The starting option is set before the machine loses anything, so the page is built on the
    // full machine.
    item->SetCurrentOption(c.from);
    c.machine();
    item->Activate(); // what a click does, without drawing on a device the case took away
    if (kept_device != nullptr) std::swap(kept_device, *Global::GetDevicePtr());
    // A frame lets the page show the option the press settled on.
    fe_test::frame(0, 0, 0);
    EXPECT_EQ(shown(c.item), c.shows);
    EXPECT_TRUE(c.holds());
  }
}

TEST(OptionPages, QuincunxKeepsThreeSamples) {
  fe_test::fresh_manager();
  plain_machine();
  // A real Direct3D object is given so that the multisample choices can be checked; two presses
  // from the plain start reach Quincunx.
  IDirect3D8* const d3d = Direct3DCreate8(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  Global::SetD3D(d3d);
  follow({"GoToOptions", "GoToDisplayOptions"});
  click(button(CMSDisplayOptions::ANTIALIASING));
  click(button(CMSDisplayOptions::ANTIALIASING));
  EXPECT_EQ(shown(CMSDisplayOptions::ANTIALIASING), "Quincunx");
  EXPECT_EQ(engine_get_multisample(), 3);
  EXPECT_EQ(FE_SETTINGS.antialiasing, 3);
  // The object is cleared from Global before it is released, and multisampling is reset so later
  // tests start at none.
  Global::SetD3D(nullptr);
  d3d->Release();
  engine_set_multisample(0);
}

TEST(OptionPages, TheDisplayPageShowsWhatIsStored) {
  struct Case {
    const char* name;
    void (*stored)();
    int item;
    const char* shows;
    bool (*after_a_frame)();
  };
  // Each case stores a value before the page is entered. The page shows it, or the nearest choice
  // it offers, and after one frame the stored value is made to match what is shown.
  const Case cases[] = {
      {"a width the game does not offer", [] { FE_SETTINGS.reswidth = 1152; }, CMSDisplayOptions::RESOLUTION,
       "640 x 480", [] { return FE_SETTINGS.reswidth == 640 && FE_SETTINGS.resheight == 480; }},
      {"a mode this machine lacks shows the next it has",
       [] {
         FE_SETTINGS.reswidth = 1600;
         g_ResolutionMask = 0x03;
       },
       CMSDisplayOptions::RESOLUTION, "640 x 480", [] { return FE_SETTINGS.reswidth == 640; }},
      {"little video memory offers 16-bit colour only",
       [] {
         g_iVideoMemory = 4;
         FE_SETTINGS.resdepth = 32;
       },
       CMSDisplayOptions::DEPTH, "16", [] { return FE_SETTINGS.resdepth == 16; }},
      {"32-bit colour", [] { FE_SETTINGS.resdepth = 32; }, CMSDisplayOptions::DEPTH, "32",
       [] { return FE_SETTINGS.resdepth == 32; }},
      {"low detail", [] { theGAME()->display.detail_level = 2; }, CMSDisplayOptions::DETAIL, "Low",
       [] { return FE_SETTINGS.resdetail == 0; }},
      {"four samples", [] { FE_SETTINGS.antialiasing = 4; }, CMSDisplayOptions::ANTIALIASING, "4x",
       [] { return true; }},
      {"simple run radar", [] { theGAME()->display.run_radar = 1; }, CMSDisplayOptions::RUN_RADAR, "Simple",
       [] { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fe_test::fresh_manager();
    plain_machine();
    c.stored();
    follow({"GoToOptions", "GoToDisplayOptions"});
    EXPECT_EQ(shown(c.item), c.shows);
    // Checked in every case: under LOW_VIDEO_MEMORY_MB only one colour depth is offered, otherwise
    // two.
    const int options = button(CMSDisplayOptions::DEPTH)->GetOptionCount();
    EXPECT_EQ(options, g_iVideoMemory < CMSDisplayOptions::LOW_VIDEO_MEMORY_MB ? 1 : 2);
    fe_test::frame(0, 0, 0);
    EXPECT_TRUE(c.after_a_frame());
  }
}

// The bars lit under the pointer are the ones of the hovered row: their tops
// lie on the row's hit area.
TEST(OptionPages, TheHoveredRowIsLit) {
  struct Case {
    const char* subPage;
    int item;
    int firstBar, bars; // the roles of the page's bar sprites
    int lit;            // bars expected lit
  };
  const Case cases[] = {
      {"GoToGameOptions", CMSGameOptions::COIN_TOSS, OPTION_ROW_BAR_1, CMSGameOptions::ROW_BARS, 3},
      {"GoToGameOptions", CMSGameOptions::SKILL, OPTION_ROW_BAR_1, CMSGameOptions::ROW_BARS, 2},
      {"GoToSoundOptions", CMSSoundOptions::EFFECTS, OPTION_ROW_BAR_1, CMSSoundOptions::ROW_BARS, 3},
      {"GoToSoundOptions", CMSSoundOptions::COMMENTARY_VOLUME, OPTION_ROW_BAR_1, CMSSoundOptions::ROW_BARS,
       0},
      {"GoToDisplayOptions", CMSDisplayOptions::VIDEO_SCREENS, OPTION_ROW_BAR_1, CMSDisplayOptions::ROW_BARS,
       2},
      {"GoToDisplayOptions", CMSDisplayOptions::ANTIALIASING, OPTION_ROW_BAR_1, CMSDisplayOptions::ROW_BARS,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subPage) + " item " + std::to_string(c.item));
    fe_test::fresh_manager();
    plain_machine();
    follow({"GoToOptions", c.subPage});
    CMenuItem* const item = button(c.item);
    // For an item with arrows the pointer rests on its right arrow, otherwise on the middle of its
    // hit area.
    const RECT hit = item->HasArrows() ? item->GetRightArrowRect() : item->GetHitRect();
    fe_test::frame((hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2, 0);
    ASSERT_TRUE(item->IsHighlighted());
    int lit = 0;
    for (int i = c.firstBar; i < c.firstBar + c.bars; ++i) {
      CFESprite* const bar = page()->FindSprite(i);
      // A bar with Z of 0 is counted as unlit; each lit bar's top must be within 3 pixels of the
      // row's.
      if (bar->GetZ() == 0) continue;
      ++lit;
      EXPECT_NEAR(bar->GetHomeRect().top, item->GetHitRect().top, 3) << "bar " << i << " is in the row";
    }
    EXPECT_EQ(lit, c.lit);
  }
}

} // namespace
