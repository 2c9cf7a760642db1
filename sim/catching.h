// Timing the fielders' takes against their animation.
#pragma once

// Frames until object's animation reaches frame f of motion m (f may be
// FRAME_ANY: until m starts), counted on a copy of its controller's play
// state: 0 when it is there now, -1 when m is not in its items, 5100 when it
// does not come within 10,000 frames.  The count runs to the middle of m and
// adds f minus that middle.
int FramesUntilMotionFrame(int object, int motion, int frame);
