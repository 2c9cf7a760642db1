// Pieces of the match driver shared between its files.
#pragma once

#include "ingame_ui/match_options_record.h"

// The end of an over asks for the other end: 1 (or less) becomes 10, 2 becomes 20.
void request_end_change();
// The card rows of the two batsmen at the start of the current partnership.
void record_partnership_batsmen();
struct GameObject;

// skill_level raised for an unlimited match while play_game runs it: undone
// by End, or on whatever way play_game leaves.
class UnlimitedSkillRaise {
public:
  explicit UnlimitedSkillRaise(bool unlimited);
  ~UnlimitedSkillRaise() { End(); }
  UnlimitedSkillRaise(const UnlimitedSkillRaise&) = delete;
  UnlimitedSkillRaise& operator=(const UnlimitedSkillRaise&) = delete;
  void End();

private:
  int m_iRaise;
};

// A human fielding side in a limited-overs match chooses the next over's
// bowler in the change-bowler menu until the one chosen has overs left.  A
// menu that has not changed him after MAX_BOWLER_QUESTIONS gives way to the
// computer's choice.  False when the user quit the match in the menu.
inline constexpr int MAX_BOWLER_QUESTIONS = 100;
bool ask_for_bowler_with_overs_left(GameObject* game_object);

// An AUTOPLAY choice hands the match to the simulation until its target; at
// the target, or at the end of the innings whatever the target, the play mode
// it kept comes back (end_autoplay ends any target, end_autoplay_at only that
// one).  A shown match then takes up the kits of the sides batting and
// fielding now, should the simulated part have changed them.
void end_autoplay();
void end_autoplay_at(AutoplayTarget target);

// A match resumed from an in-match save owes its first delivery the end of
// the over it was saved in (end swap, bowling change, ends and strike).
void set_resume_duties_pending(bool pending);

// The 3D world of a shown match: built before the first innings, released
// at the end, and the display handed back to the front end.
void build_match_world();
void release_match_world();
void return_to_front_end();
// The first delivery of a shown match holds the loading picture until its
// sounds are loaded, then switches to the chosen display mode.
void hold_loading_picture();
