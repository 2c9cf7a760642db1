// The practice nets' data: the squad's shape, the two kits and the set-up
// page's batting and bowling pictures.
#pragma once

struct TeamRecord;

namespace mkdata {

// Players 0 and 1 are the batsmen (right- and left-handed), player 9 the
// right-arm fast bowler the nets open with, and players 10..19 the ten
// bowlers of the practice menu, one of each arm for every type.
void shape_nets_squad(TeamRecord& squad);

} // namespace mkdata
