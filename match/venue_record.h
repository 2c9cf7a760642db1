// The match's venue and pitch words in the game object.
#pragma once

#include <cstdint>

// VenueState::end_request: the end the bowling is from, or the change an
// over's end asked for, which the in-match loop makes on the next ball.
enum EndRequest : int32_t {
  END_ONE = 1,
  END_TWO = 2,
  END_REQUEST_TWO = 10,
  END_REQUEST_ONE = 20,
};

// Region 7 of the game object: venue and pitch.  Zero at start-up; written by
// the match set-up and the laws, read by the world build, the lights and the
// ball physics.  Not saved.
struct VenueState {
  int32_t venue_index;        // ground whose stadium is loaded, 0..21 (-99 the nets)
  int32_t pitch_kind;         // copy of g.pitch, 0..9
  int32_t pitch_condition;    // 0 Damp/Wet, 1 Green, 2 Normal, 3 Hard, 4 Dusty/Dry
  int32_t end_request;        // EndRequest: end in use 1 or 2; 10 or 20 once an over's end asked for a change
  int32_t sky_index;          // sky texture set of the loaded ground (0..16)
  int32_t pitch_wear_stage;   // wear texture stage shown (1..13)
  int32_t pitch_wear_variant; // wear table variant drawn per match, 0..2
};
