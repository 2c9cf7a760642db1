// Program entry, start-up, the front-end frame loop, the window procedure and
// the orderly shutdown.  Everything here runs on the main thread.
#pragma once

#include "platform/win32_types.h"

extern BYTE g_bStartupComplete; // 1 once InitGame and the title time are over; never 0 again
extern int g_FEButtons;         // the front-end button mask of this frame: 1 select, 2 cancel

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
// The second half of start-up: input, settings, sound, assets, teams, tuning, front end.
void InitGame(int showCommand);
// Releases everything start-up made; called after the frame loop, which a quit
// in a match also ends (the match's pump leaves the quit message queued).
void OnShutdown();
LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Walks the leak records; nothing adds any, so it does nothing visible.
void DumpMemoryLeaks();
// One front-end frame's input and drawing: frame timer, buttons, pointer,
// HandleInput, RenderFrame (the frame loop's idle step and controller captures).
void RunFrontEndFrame();
