/*
 * Runs the exhibition details page, where the ground, the match length and the conditions are
 * chosen. The stadium list's entry index doubles as the ground index into FACTS and PICTURES, and
 * Update writes it to g.ground and the venue on every frame. Choosing a ground through OnSelect
 * fills the fact panel at once and starts a fade in StepFade, which swaps the four picture tiles
 * at its peak. TransitionIn instead swaps the tiles directly and cancels that fade. Three discs
 * behind the condition icons turn in StepDiscs while an icon is highlighted, and TransitionIn's
 * set-up runs only while the menu manager has a load pending.
 */
#include "frontend/screens/exhibition_details.h"

#include "app/game_object.h"
#include "frontend/match_setup.h"
#include "frontend/menu_manager.h"
#include "frontend/screens/page_common.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"

#include <cstdio>
#include <iterator>

namespace {

// How long the invalid-ground and Sharjah-lock messages stay up.
constexpr float MESSAGE_SECONDS = 1.5f;
// After TransitionIn resets the timer, the discs stay still until more than this much frame time
// has built up.
constexpr float DISC_START_SECONDS = 0.2f;
// Disc textures run mc_dsc1 to mc_dsc8; frame f shows mc_dsc(f+1), and frame 7 wraps to 0.
constexpr int DISC_FRAMES = 8;
// Left edge of every fact line, also passed as the x of their SetText calls.
constexpr int FACTS_X = 194;
constexpr int PICTURE_X = 242; // the ground picture's left edge: past the widest year
// Sharjah's index in FACTS, PICTURES and STADIUM_OPTIONS, the last of the 22 grounds listed.
constexpr int SHARJAH = 21;

// Roles are consecutive, so tile i is PICTURE_1 + i and the disc behind condition icon d is DISC_1
// + d.
enum Sprite { EMBLEM, DISC_1, DISC_2, DISC_3, PICTURE_1, PICTURE_2, PICTURE_3, PICTURE_4 };
enum TextBlock {
  PITCH_CAPTION,
  SKY_CAPTION,
  TEMPERATURE_CAPTION,
  CAPACITY,
  FLOODLIGHTS,
  // The three year lines are consecutive roles, filled as YEAR_1 + i by ChooseGround.
  YEAR_1,
  YEAR_2,
  YEAR_3,
  PITCH_HEADING,
  SKY_HEADING,
  TEMPERATURE_HEADING,
};
enum Text { LOCATION, ENDS };
constexpr int PICTURE_PIECES = 4;

// One row per ground in stadium-list order, giving location, capacity, ends, floodlights and three
// years; each string is shown exactly as written.
const StadiumFacts FACTS[GROUND_COUNT] = {
    {"Melbourne, Victoria, Australia",
     "97,000",
     "Members End, Southern End",
     "Yes",
     {"1853", "1877", "1971"}},
    {"Sydney, New South Wales, Australia",
     "40,000",
     "Hill End, Harbour End",
     "Yes",
     {"1851", "1882", "1979"}},
    {"Perth, Western Australia, Australia",
     "28,000",
     "Members End, River End",
     "Yes",
     {"1893", "1970", "1980"}},
    {"Adelaide, South Australia, Australia",
     "50,000",
     "Cathedral End, City End",
     "Yes (retractable)",
     {"1871", "1884", "1975"}},
    {"Woolloongabba, Brisbane, Queensland, Australia",
     "37,500",
     "Park End, Stand End",
     "Yes",
     {"1895", "1928", "1979"}},
    {"Dhaka, Bangladesh", "36,000", "North End, South End", "Yes", {"1954", "1955", "1988"}},
    {"London, England", "29,500", "Pavilion End, Grandstand End", "No", {"1814", "1884", "1972"}},
    {"London, England", "17,000", "Pavilion End, Gasworks End", "No", {"1845", "1880", "1973"}},
    {"Nottingham, England", "15,000", "Pavilion End, Trent End", "No", {"1838", "1899", "1974"}},
    {"Leeds, England", "15,500", "Terrace End, Football Stand End", "No", {"1888", "1899", "1973"}},
    {"Calcutta, India", "100,000", "n/a, n/a", "Yes", {"1864", "1934", "1987"}},
    {"Bombay(Mumbai), India", "45,000", "Pavilion End, Sea End", "Yes", {"1974", "1974", "1987"}},
    {"Auckland, New Zealand",
     "40,000",
     "Eastern Stand End, Western Stand End",
     "Yes",
     {"1900", "1930", "1976"}},
    {"Wellington, New Zealand", "13,000", "Northern End, Southern End", "No", {"1866", "1930", "1975"}},
    {"Lahore, Pakistan", "60,000(or 24,930)", "Pavilion End, College End", "Yes", {"1959", "1959", "1978"}},
    {"Cape Town, South Africa",
     "50,000 or 41,000",
     "Mountain End, Railway End",
     "Yes",
     {"n/a", "1889", "1992"}},
    {"Johannesburg, South Africa", "27,000", "City End, Golf Course End", "Yes", {"1955", "1956", "1992"}},
    {"Colombo, Sri Lanka", "30,000", "Pavilion End, Scoreboard End", "No", {"1952", "1984", "1982"}},
    {"Bridgetown, Barbados", "20,000", "Beach End, Pavilion End", "No", {"1882", "1930", "1985"}},
    {"Port of Spain, Trinidad", "25,000", "Media Centre End, Pavilion End", "No", {"1896", "1930", "1983"}},
    {"Harare, Zimbabwe", "10,000", "Pavilion End, City End", "No", {"1909", "1992", "1992"}},
    {"Sharjah, United Arab Emirates", "20,000", "Pavilion End, Desert End", "Yes", {"1981", "none", "1984"}},
};

// Expands a code such as "mel" to its four tile names, "feg\\mel_01.tga" to "feg\\mel_04.tga", in
// PICTURE_1..PICTURE_4 order.
#define GROUND_PICTURES(code) \
  { "feg\\" code "_01.tga", "feg\\" code "_02.tga", "feg\\" code "_03.tga", "feg\\" code "_04.tga" }
const char* const PICTURES[GROUND_COUNT][4] = {
    GROUND_PICTURES("mel"), GROUND_PICTURES("syd"), GROUND_PICTURES("per"), GROUND_PICTURES("ade"),
    GROUND_PICTURES("bri"), GROUND_PICTURES("dha"), GROUND_PICTURES("lor"), GROUND_PICTURES("ova"),
    GROUND_PICTURES("not"), GROUND_PICTURES("lee"), GROUND_PICTURES("cal"), GROUND_PICTURES("bom"),
    GROUND_PICTURES("auc"), GROUND_PICTURES("wel"), GROUND_PICTURES("lah"), GROUND_PICTURES("cap"),
    GROUND_PICTURES("joh"), GROUND_PICTURES("col"), GROUND_PICTURES("bar"), GROUND_PICTURES("tri"),
    GROUND_PICTURES("har"), GROUND_PICTURES("sha"),
};
// Used for Sharjah in place of its own tiles while FE_SETTINGS.wonsharjah is zero.
const char* const LOCKED_SHARJAH_PICTURES[4] = GROUND_PICTURES("sha2");
#undef GROUND_PICTURES

// Must name the grounds in the same order as FACTS and PICTURES, because the chosen entry is used
// directly as the ground index.
constexpr char STADIUM_OPTIONS[] = "Melbourne|Sydney|Perth|Adelaide|Brisbane|Dhaka|Lords|The Oval|Nottingham|"
                                   "Leeds|Calcutta|Bombay|Auckland|Wellington|Lahore|Cape Town|Johannesburg|"
                                   "Colombo|Barbados|Trinidad|Harare|Sharjah|";

// A condition's picture between its arrows, drawn without the glow.
constexpr MenuItemDef condition_icon(const char* const texture, const int x, const char* const action,
                                     const int role) {
  // Each icon is 64 by 64 at y 378 and z 6, above its disc at z 2; Init dims it, and Update keeps
  // the highlighted one at alpha 126.
  return MenuItemDef{.texture = texture,
                     .x = x,
                     .y = 378,
                     .width = 64,
                     .height = 64,
                     .type = ITEM_PICTURE_ARROWS,
                     .state = ITEM_STATE_FIXED,
                     .font = 0,
                     .labelColour = 2,
                     .action = action,
                     .z = 6,
                     .arrowRise = 40,
                     .role = role};
}

// Roles follow CMSExhibitionDetails::Item; the LENGTH list's four options are the entries
// option_for_overs picks from in TransitionIn.
const MenuItemDef BUTTONS[] = {
    {.options = STADIUM_OPTIONS,
     .x = 228,
     .y = 98,
     .width = 189,
     .height = 23,
     .type = ITEM_CYCLE_INSET_ARROWS,
     .font = 9,
     .labelColour = 2,
     .action = "ChangeStadium",
     .z = 3,
     .role = CMSExhibitionDetails::STADIUM},
    {.options = "10 Overs|20 Overs|50 Overs|Test|",
     .x = 123,
     .y = 284,
     .width = 60,
     .height = 10,
     .type = ITEM_CYCLE_ARROWS,
     .font = 4,
     .labelColour = 3,
     .action = "ChangeOversAndTactics",
     .z = 3,
     .arrowRise = -4,
     .role = CMSExhibitionDetails::LENGTH},
    condition_icon("feg\\mc_pnorm.tga", 140, "ChangeExPitch", CMSExhibitionDetails::PITCH),
    condition_icon("feg\\mc_wsun.tga", 290, "ChangeExSky", CMSExhibitionDetails::SKY),
    condition_icon("feg\\mc_tmild.tga", 440, "ChangeExTemperature", CMSExhibitionDetails::TEMPERATURE),
    fe_back_button(CMSExhibitionDetails::BACK),
};

// Each disc sits 6 pixels left of and 8 pixels above its condition icon. The tiles start as the
// ade_ set and are renamed by TransitionIn before the page is seen.
const SpriteDef SPRITES[] = {
    fe_still("feg\\cn_bg.tga", 192, 150, 256, 256, 0, EMBLEM),
    FE_FRM1,
    FE_FRM2,
    fe_still("feg\\ed_titl1.tga", 52, 0, 256, 128, 2),
    fe_still("feg\\ed_titl2.tga", 308, 0, 256, 128, 2),
    fe_still("feg\\ed_stdm1.tga", 70, 59, 256, 256, 2),
    fe_still("feg\\ed_stdm2.tga", 70, 315, 256, 64, 2),
    fe_still("feg\\ed_stdm3.tga", 326, 59, 256, 256, 2),
    fe_still("feg\\mc_dsc1.tga", 134, 370, 128, 128, 2, DISC_1),
    fe_still("feg\\mc_dsc1.tga", 284, 370, 128, 128, 2, DISC_2),
    fe_still("feg\\mc_dsc1.tga", 434, 370, 128, 128, 2, DISC_3),
    // The picture stands clear of the years beside it, whose values begin at x 194.
    fe_still("feg\\ade_01.tga", PICTURE_X, 191, 256, 128, 3, PICTURE_1),
    fe_still("feg\\ade_02.tga", PICTURE_X, 319, 256, 32, 3, PICTURE_2),
    fe_still("feg\\ade_03.tga", PICTURE_X + 256, 191, 64, 64, 3, PICTURE_3),
    fe_still("feg\\ade_04.tga", PICTURE_X + 256, 255, 64, 64, 3, PICTURE_4),
    FE_FRM3,
    FE_FRM3B,
};

// A line of the fact panel.
constexpr TextDef fact(const int y, const Text role) {
  // A fact line is 100 by 100 at FACTS_X and starts as a blank; ChooseGround overwrites its text.
  return TextDef{
      .rect = FERect(FACTS_X, y, 100, 100), .text = " ", .font = 10, .colourIndex = 1, .z = 4, .role = role};
}
constexpr TextBlockDef fact_block(const int y, const TextBlock role) {
  return TextBlockDef{
      .rect = FERect(FACTS_X, y, 100, 100), .text = " ", .font = 10, .colourIndex = 1, .z = 4, .role = role};
}
// The caption under a condition icon, and the heading over it.
constexpr TextBlockDef condition_text(const int x, const int y, const int width, const char* const text,
                                      const TextBlock role) {
  // Captions and headings are 11 pixels high; Init centres the headings, and show_on centres each
  // caption after setting it.
  return TextBlockDef{
      .rect = FERect(x, y, width, 11), .text = text, .font = 4, .colourIndex = 1, .z = 4, .role = role};
}

// Location and ends are plain texts while the other fact lines are text blocks, so ChooseGround
// reaches them through FindText and FindTextBlock respectively.
const TextDef TEXTS[] = {fact(136, LOCATION), fact(165, ENDS)};
const TextBlockDef TEXT_BLOCKS[] = {
    condition_text(134, 455, 70, "Normal", PITCH_CAPTION),
    condition_text(284, 455, 70, "Sunny", SKY_CAPTION),
    condition_text(434, 455, 70, "Mild", TEMPERATURE_CAPTION),
    fact_block(150, CAPACITY),
    fact_block(179, FLOODLIGHTS),
    fact_block(192, YEAR_1),
    fact_block(206, YEAR_2),
    fact_block(220, YEAR_3),
    {.rect = FERect(114, 263, 100, 100), .text = "MATCH TYPE", .font = 10, .colourIndex = 1, .z = 1},
    condition_text(134, 355, 90, "PITCH", PITCH_HEADING),
    condition_text(284, 355, 90, "SKY", SKY_HEADING),
    condition_text(434, 355, 90, "TEMPERATURE", TEMPERATURE_HEADING),
};
// This order ties condition icon d to disc DISC_1 + d in StepDiscs.
constexpr CMSExhibitionDetails::Item CONDITION_ICONS[] = {
    CMSExhibitionDetails::PITCH, CMSExhibitionDetails::SKY, CMSExhibitionDetails::TEMPERATURE};

// A null show changes nothing. A show with no caption changes only the icon texture and leaves the
// old caption; otherwise the caption is set at x and then centred.
void show_on(CMenuItem* const icon, CFETextBlock* const caption, const int x,
             const ConditionShow* const show) {
  if (show == nullptr) return;
  icon->SetTextureName(show->icon);
  if (show->caption == nullptr) return;
  caption->SetText(x, show->caption);
  caption->Centre();
}

} // namespace

// Null for a ground outside 0..GROUND_COUNT-1, which ChooseGround turns into a message.
const StadiumFacts* stadium_facts(const int ground) {
  return ground >= 0 && ground < GROUND_COUNT ? &FACTS[ground] : nullptr;
}

// Null for an out-of-range ground; Sharjah gets the locked tiles until wonsharjah becomes
// non-zero.
const char* const* stadium_pictures(const int ground) {
  if (ground < 0 || ground >= GROUND_COUNT) return nullptr;
  return ground == SHARJAH && FE_SETTINGS.wonsharjah == 0 ? LOCKED_SHARJAH_PICTURES : PICTURES[ground];
}

void CMSExhibitionDetails::Init() {
  fe_build_layout(*this, {.buttons = BUTTONS, .texts = TEXTS, .sprites = SPRITES, .textBlocks = TEXT_BLOCKS});
  fe_colour_emblem(FindSprite(EMBLEM));
  for (const TextBlock heading : {PITCH_HEADING, SKY_HEADING, TEMPERATURE_HEADING})
    FindTextBlock(heading)->Centre();
  for (const Item icon : CONDITION_ICONS) {
    // Icons start at alpha 126, the same value Update puts back on a highlighted icon.
    FindButton(icon)->SetColour(255, 255, 255, 126);
    FindButton(icon)->Unhighlight();
  }
}

// The three condition icons are drawn a second time, after everything the base draw puts down.
void CMSExhibitionDetails::Draw() {
  CMenuScreen::Draw();
  for (const Item icon : CONDITION_ICONS) FindButton(icon)->Draw();
}

// Fills the fact panel at once but only queues the new tiles; StepFade renames the tiles when the
// fade reaches its peak.
void CMSExhibitionDetails::ChooseGround(const int entry) {
  const StadiumFacts* const facts = stadium_facts(entry);
  if (facts == nullptr) {
    MenuMgr()->ShowMessage(MESSAGE_SECONDS, "Invalid Stadium Selected", 0);
    return;
  }
  // A direction of -1 makes StepFade raise the level first; the tiles are renamed at 255, and the
  // level then falls back to 0.
  m_iFadeDirection = -1;
  m_bFading = 1;
  FindText(LOCATION)->SetText(FACTS_X, facts->location);
  FindTextBlock(CAPACITY)->SetText(FACTS_X, facts->capacity);
  FindText(ENDS)->SetText(FACTS_X, facts->ends);
  FindTextBlock(FLOODLIGHTS)->SetText(FACTS_X, facts->floodlights);
  for (int i = 0; i < 3; ++i) FindTextBlock(YEAR_1 + i)->SetText(FACTS_X, facts->years[i]);
  m_pNextPictures = stadium_pictures(entry);
  // The lock message appears each time Sharjah is chosen while unwon; its locked tiles are still
  // queued as the next pictures.
  if (entry == SHARJAH && FE_SETTINGS.wonsharjah == 0)
    MenuMgr()->ShowMessage(MESSAGE_SECONDS, "Open by winning Sharjah on Normal or Hard", 0);
}

// Called every Update and idle unless fading. On the rise the level gains FADE_STEP, is held at
// 255 once it reaches or passes it, the queued tiles are applied and the direction flips. On the
// fall the level loses FADE_STEP, and below 1 it is held at 0 and fading stops. The level is then
// written as every tile's alpha.
void CMSExhibitionDetails::StepFade() {
  if (!m_bFading) return;
  if (m_iFadeDirection < 0) {
    m_iFadeLevel = static_cast<int16_t>(m_iFadeLevel + FADE_STEP);
    if (m_iFadeLevel >= 255) {
      m_iFadeLevel = 255;
      if (m_pNextPictures != nullptr)
        for (int i = 0; i < PICTURE_PIECES; ++i) FindSprite(PICTURE_1 + i)->SetName(m_pNextPictures[i]);
      m_iFadeDirection = 1;
    }
  } else {
    m_iFadeLevel = static_cast<int16_t>(m_iFadeLevel - FADE_STEP);
    if (m_iFadeLevel < 1) {
      m_iFadeLevel = 0;
      m_bFading = 0;
    }
  }
  for (int i = 0; i < PICTURE_PIECES; ++i) FindSprite(PICTURE_1 + i)->SetColour(255, 255, 255, m_iFadeLevel);
}

void CMSExhibitionDetails::StepDiscs() {
  // The timer is only reset by TransitionIn, so after the first 0.2 seconds every call steps the
  // discs.
  m_fDiscTimer += MenuMgr()->GetFrameTime();
  if (m_fDiscTimer <= DISC_START_SECONDS) return;
  for (int disc = 0; disc < 3; ++disc) {
    uint8_t& frame = m_discFrame[disc];
    // A started turn always completes; a still disc starts only under the pointer.
    if (FindButton(CONDITION_ICONS[disc])->IsHighlighted() || frame != 0)
      frame = static_cast<uint8_t>((frame + 1) % DISC_FRAMES);
    char name[24];
    // The name is rewritten on every call, even for a still disc; frame 0 gives
    // "feg\\mc_dsc1.tga", well inside the 24-byte buffer.
    std::snprintf(name, sizeof name, "feg\\mc_dsc%d.tga", frame + 1);
    FindSprite(DISC_1 + disc)->SetName(name);
  }
}

// Icon textures and captions come from g's pitch, sky and temperature; the captions start at x 30,
// 110 and 30 before show_on centres them.
void CMSExhibitionDetails::ShowConditions() {
  show_on(FindButton(PITCH), FindTextBlock(PITCH_CAPTION), 30, pitch_show(g.pitch));
  show_on(FindButton(SKY), FindTextBlock(SKY_CAPTION), 110, sky_show(g.sky));
  show_on(FindButton(TEMPERATURE), FindTextBlock(TEMPERATURE_CAPTION), 30, temperature_show(g.temperature));
}

void CMSExhibitionDetails::Update(const int x, const int y, const int mask, const uint8_t mouseMode) {
  CMenuScreen::Update(x, y, mask, mouseMode);
  StepFade();
  // Only the first highlighted condition icon has its alpha put back to 126.
  for (const Item icon : CONDITION_ICONS) {
    if (!FindButton(icon)->IsHighlighted()) continue;
    FindButton(icon)->SetColour(255, 255, 255, 126);
    break;
  }
  StepDiscs();
  // Runs every frame, so g.ground and the venue follow the list even when OnSelect did not call
  // ChooseGround.
  const int entry = FindButton(STADIUM)->GetCyclableTextItem();
  g.ground = static_cast<int16_t>(entry);
  theGAME()->venue.venue_index = entry;
}

void CMSExhibitionDetails::OnSelect(const int x, const int y) {
  if (!m_bSelectLatch) return;
  for (int i = 0; i < GetButtonCount(); ++i) {
    CMenuItem* const item = GetButton(i);
    if (!item->IsHighlighted()) continue;
    PressItem(item, x, y);
    // Only a stadium press whose last direction is not -1 refreshes the facts and starts a picture
    // fade.
    if (item->GetRole() == STADIUM && item->GetLastDirection() != -1)
      ChooseGround(item->GetCyclableTextItem());
  }
  m_bSelectLatch = 0;
}

void CMSExhibitionDetails::TransitionIn() {
  CMenuScreen::TransitionIn();
  CMenuManager* const fe = MenuMgr();
  if (!fe->IsLoadPending()) return;
  // Restarting the timer delays the disc animation by DISC_START_SECONDS, and every disc is put
  // back on its first frame.
  m_fDiscTimer = 0.0f;
  for (int disc = 0; disc < 3; ++disc) {
    m_discFrame[disc] = 0;
    FindSprite(DISC_1 + disc)->SetName("feg\\mc_dsc1.tga");
  }
  // option_for_overs gives the length list's entry for g.tmnt_overs and also takes tactics; a
  // negative result forces 10 overs and asks again.
  int option = option_for_overs(g.tmnt_overs, &tactics);
  if (option < 0) {
    g.tmnt_overs = 10;
    option = option_for_overs(g.tmnt_overs, &tactics);
  }
  FindButton(LENGTH)->SetCurrentOption(option);
  // The nets leave no ground of the list: the match's own ground is shown.
  int ground = theGAME()->venue.venue_index;
  // The venue index is tried first, then g.ground, then ground 0.
  if (ground < 0 || ground >= GROUND_COUNT) ground = g.ground >= 0 && g.ground < GROUND_COUNT ? g.ground : 0;
  FindButton(STADIUM)->SetCurrentOption(ground);
  // ChooseGround fills the facts and queues the tiles; the lines below apply the tiles at once and
  // cancel the fade it started, so entering the page shows no fade.
  ChooseGround(ground);
  if (m_pNextPictures != nullptr)
    for (int i = 0; i < PICTURE_PIECES; ++i) FindSprite(PICTURE_1 + i)->SetName(m_pNextPictures[i]);
  m_bFading = 0;
  m_iFadeLevel = 0;
  // All four tiles are left at alpha 0 with the level at 0, the same state a finished fade ends
  // in.
  for (int i = 0; i < PICTURE_PIECES; ++i) FindSprite(PICTURE_1 + i)->SetColour(255, 255, 255, 0);
  ShowConditions();
  UnhighlightAll();
  fe->SetLoadPending(0);
}

void CMSExhibitionDetails::TransitionOut() {
  CMenuScreen::TransitionOut();
  CMenuManager* const fe = MenuMgr();
  // While the manager is still fading out nothing more is done; otherwise the message line is
  // blanked so no ground message carries over.
  if (fe->FadeOut()) return;
  fe->ShowMessage(0.0f, " ", 0);
}
