// What the tick's events tell the HUD: the delivery's speed in the player's
// units on the score panel, and the bowling meter as the bowler's steps move it.
#include "app/game_object.h"
#include "ingame_ui/hud.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string line(const char (&text)[HUD_CAPTION_CHARS]) {
  return std::string(text, strnlen(text, sizeof text));
}

TEST(HudEvents, TheSpeedCaptionIsInThePlayersUnits) {
  const TickEvent speed{.kind = TICK_SPEED_CAPTION, .speed = {85.4f, 136.6f}};
  HudOverlay hud{};
  HudTickEvent(&hud, speed, 1);
  EXPECT_EQ(line(hud.caption_line1), "85 MPH");
  EXPECT_EQ(line(hud.caption_line2), "");
  EXPECT_EQ(hud.score_panel_target, 0.4f);
  HudTickEvent(&hud, speed, 0);
  EXPECT_EQ(line(hud.caption_line1), "137 KM/H");
}

TEST(HudEvents, TheMeterFadesInFromEmptyFillsAndFadesOut) {
  HudOverlay hud{};
  hud.meter_alpha = 40;
  hud.meter_value = 0.9f;
  HudTickEvent(&hud, {.kind = TICK_METER_SHOWN, .none = 0}, 0);
  EXPECT_EQ(hud.meter_alpha_step, 6);
  EXPECT_EQ(hud.meter_alpha, 0);
  EXPECT_EQ(hud.meter_value, 0.0f);
  HudTickEvent(&hud, {.kind = TICK_METER_VALUE, .meter_value = 0.7f}, 0);
  EXPECT_EQ(hud.meter_value, 0.7f);
  HudTickEvent(&hud, {.kind = TICK_METER_FADES, .none = 0}, 0);
  EXPECT_EQ(hud.meter_alpha_step, -10);
  // A sound event is none of the HUD's business.
  const HudOverlay before = hud;
  HudTickEvent(&hud, {.kind = TICK_BATSMAN_YES, .none = 0}, 0);
  EXPECT_EQ(std::memcmp(&before, &hud, sizeof hud), 0);
}

} // namespace
