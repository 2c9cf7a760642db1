// Motion indices: where each capture lives in the engine's motion table, and
// the lookup from a capture's file name to its index.
#pragma once

// Banks of the motion table (MotionIndex); the owning simulation code loads them.
inline constexpr int MOTION_TABLE_SIZE = 1000;
inline constexpr int MOTION_BOWLER_FIRST = 100;       // 100..127; 125 the fielder walk loop
inline constexpr int MOTION_FIELDER_FIRST = 200;      // 200..293
inline constexpr int MOTION_SHOT_FIRST = 300;         // 300..330 and 399
inline constexpr int MOTION_SHOT_BAT_OFFSET = 50;     // a shot's bat motion: 350..380
inline constexpr int MOTION_BATSMAN_FIRST = 400;      // 400..442
inline constexpr int MOTION_BATSMAN_BAT_OFFSET = 100; // their bat motions: 500..542
inline constexpr int MOTION_KEEPER_FIRST = 600;       // 600..648
inline constexpr int MOTION_UMPIRE_FIRST = 650;       // 650..666
inline constexpr int MOTION_STUMPS_FIRST = 700;       // 700..714, five-part
inline constexpr int MOTION_DEFAULT = 200;            // what a bad motion index falls back to
inline constexpr int MOTION_PATH_MAX = 127;           // characters of a capture's path
