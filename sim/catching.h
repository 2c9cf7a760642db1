// Timing the fielders' takes against their animation.
#pragma once

inline constexpr int FRAMES_NEVER_ARRIVE = 5100; // what the count below gives after 10,000 frames

// Frames until object's animation reaches the frame of the motion (frame may
// be FRAME_ANY: until the motion starts), counted on a copy of its
// controller's play state: 0 when it is there now, -1 when the motion is not
// in its items, FRAMES_NEVER_ARRIVE when it does not come within 10,000
// frames.  The count runs to the middle of the motion and adds the frame
// minus that middle.
int FramesUntilMotionFrame(int object, int motion, int frame);
