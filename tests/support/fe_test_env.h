// Shared set-up of the front-end tests: the data set as working folder with
// the front-end pack open, the offscreen device, and the menu manager built
// once and brought back to the main menu before each test.
#pragma once

#include "frontend/fe_actions.h"
#include "frontend/fe_element.h"
#include "frontend/fe_number.h"
#include "frontend/fe_sprite.h"
#include "frontend/fe_text.h"
#include "frontend/fe_text_entry.h"
#include "frontend/fonts.h"
#include "frontend/frontend.h"
#include "frontend/menu_item.h"

#include <cstdint>
#include <string>
#include <vector>

struct IDirect3DDevice8;

namespace fe_test {

// Working folder = the built data set; g_FEArchive open on data\feg.dat.
void enter_data_folder();
// The offscreen window and Direct3D device (created once); null when the
// platform cannot make one.
IDirect3DDevice8* device();
// The back buffer after the last frame (A8R8G8B8, rows top first), 640 x 480.
std::vector<uint32_t> pixels();
// Writes pixels() as a binary PPM, for a person to look at; false when the
// file cannot be written.
bool save_ppm(const std::string& path);
// The render states the frame loop sets before the front end draws.
void render_states(IDirect3DDevice8* device);
// For a test that runs the whole program: the pages' resources released and
// the device closed with its window (which held the activation), the device
// pointer and the main window emptied, as a fresh process has them.  The next
// device() or fresh_manager() opens and loads again.
void hand_over();
// The manager with its pages loaded, on "MAINMENU", history reset, no
// dialog, message, fade or page change running, mouse enabled.
CMenuManager* fresh_manager();
// A page without behaviour of its own ("WHITE"), made the active, settled
// page, for tests that build their own elements on it.
CMenuScreen* scratch_page();
// One front-end frame as the frame loop runs it, with the given pointer,
// button mask and frame time: input, then the frame drawn, then the cache aged.
void frame(int x, int y, int mask, float seconds = 0.02f);
// Frames without input until no page change runs (at most limit frames);
// returns the frames it took.
int settle(int limit = 200);
// Pages that stand still at a frame time of 0 (the game modes page's pictures
// do not); a visit leaves no state that later tests of a program trip on.
inline constexpr const char* STILL_PAGES[] = {"MAINMENU", "OPTIONS",          "GAMEOPTIONS", "DISPLAYOPTIONS",
                                              "INSIDECN", "SQUADSCHOOSETEAM", "RECORDS"};
// Goes to the page and draws it until its pictures are loaded, the pointer over it.
void show_still_page(const char* page);
// The registry index of the active page.
int active_index();
const char* active_name();

} // namespace fe_test
