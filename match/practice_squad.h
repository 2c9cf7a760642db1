// The practice nets' squad and bowling card, as the nets' menu and the nets
// themselves read them.
#pragma once

#include <cstdint>

// ---- The nets squad, db\practice.ctm (a team file; practice_team in match/teams.h).
inline constexpr int PRACTICE_BATSMEN = 2;       // squad 0 right-handed, 1 left-handed at the start
inline constexpr int PRACTICE_FIRST_BOWLER = 9;  // squad index of the bowler the nets open with
inline constexpr int PRACTICE_BOWLERS = 10;      // bowling-card entries 0..9
inline constexpr int PRACTICE_BOWLER_SQUAD = 10; // squad index of bowling-card entry 0
// The bowling style (BowlingStyle) of each bowling-card entry: the practice
// menu takes them in pairs of a type, the left-arm bowler first; a left-arm
// bowler of a spin pair turns the ball the way the pair's right-arm bowler does.
inline constexpr uint8_t PRACTICE_BOWLER_STYLES[PRACTICE_BOWLERS] = {
    4, 5, // swing
    3, 1, // off spin: the chinaman, the off spinner
    2, 0, // leg spin: the slow left-armer, the leg spinner
    6, 7, // medium fast
    8, 9, // fast
};
// The type pairs of the bowling card: entry 2 x pair is the left-arm bowler.
enum PracticeBowlerPair : int {
  NETS_PAIR_SWING = 0,
  NETS_PAIR_OFF_SPIN = 1,
  NETS_PAIR_LEG_SPIN = 2,
  NETS_PAIR_MEDIUM_FAST = 3,
  NETS_PAIR_FAST = 4,
};
// The pair a bowling style belongs to (-1 for a style outside 0..9).
int practice_pair_of_style(int style);
// The HUD's bowler picture (6..11) of a bowling-card entry 0..9; 0 outside.
int practice_picture_of_entry(int entry);
