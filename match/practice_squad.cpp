/*
 * Looks up a bowling style's card pair (entry / 2 of its first match: style 3, at entry 2, gives
 * pair 1) and an entry's HUD picture.
 */
#include "match/practice_squad.h"

int practice_pair_of_style(const int style) {
  for (int entry = 0; entry < PRACTICE_BOWLERS; ++entry)
    if (PRACTICE_BOWLER_STYLES[entry] == style) return entry / 2;
  return -1;
}

int practice_picture_of_entry(const int entry) {
  static constexpr int kPictures[PRACTICE_BOWLERS] = {8, 8, 10, 7, 11, 6, 9, 9, 9, 9};
  return entry >= 0 && entry < PRACTICE_BOWLERS ? kPictures[entry] : 0;
}
