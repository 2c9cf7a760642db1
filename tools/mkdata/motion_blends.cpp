// The blend configuration: how the game joins one capture to the next.
#include "tools/mkdata/motion_catalog.h"

namespace mkdata {

void add_blends(std::vector<BlendDef>* const out) { (void)out; }

} // namespace mkdata
