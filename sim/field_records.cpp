/*
 * Keeps one fielding control record, which both accessors return, and hands the ball to a player.
 * Giving the ball clears the bowler's hold flag, marks the ball held and records holder and hand.
 */
#include "sim/fielding.h"

#include "app/game_object.h"
#include "engine/engine.h"
#include "sim/ball.h"
#include "sim/internal/sim_internal.h"

namespace {
FieldingControl s_control;
} // namespace

FieldingControl* GetFieldingControl() { return &s_control; }
FieldingControl* GetFieldingControl2() { return &s_control; }

void GiveBallToPlayer(const int object, const int hand) {
  GameObject* const game = theGAME();
  GetFieldingControl()->ball_with_bowler = 0;
  ball_set_state(&game->ball, BALL_HELD);
  game->in_play.ball_holder = object;
  game->in_play.ball_holder_hand = hand == 1 ? 1 : 0;
}

void GiveBallToPlayerHand(const int object) {
  const CObject* const record = cobject_raw(object);
  // The hand is 1 when the object's current animation is mirrored, else 0; a missing record or
  // animation counts as unmirrored.
  const bool mirrored = record != nullptr && record->ac != nullptr && record->ac->current != nullptr &&
                        (record->ac->current->flags & ANIM_MIRROR);
  GiveBallToPlayer(object, mirrored ? 1 : 0);
}
