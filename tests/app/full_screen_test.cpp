// The game in full screen on an X display with no window manager (a bare or a
// virtual X server): the title picture must fill the screen whole, scaled
// with its shape kept, not enlarged and cut to part of it.
#include "platform/image_decode.h"
#include "platform/window_fit.h"
#include "tests/support/build_variant.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_files.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using test_support::Child;
using test_support::ScratchFolder;

struct Rgb {
  int r, g, b;
};

bool near(const Rgb a, const Rgb b) {
  constexpr int kTolerance = 48; // scaling blends a pixel with its neighbours
  return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
         std::abs(a.b - b.b) <= kTolerance;
}

Rgb screen_pixel(Display* const display, const int x, const int y) {
  XImage* const image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return Rgb{-1000, -1000, -1000};
  const unsigned long pixel = XGetPixel(image, 0, 0);
  const auto channel = [pixel](const unsigned long mask) {
    if (mask == 0) return 0;
    unsigned long m = mask, v = pixel & mask;
    while ((m & 1) == 0) m >>= 1, v >>= 1;
    return static_cast<int>(v * 255 / m);
  };
  const Rgb rgb{channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
  XDestroyImage(image);
  return rgb;
}

// The data set's entries linked into a folder of its own, with a user.ini
// asking for full screen and no movies.
bool make_game_folder(const ScratchFolder& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(WENDMOOR_DATA_DIR, error)) {
    const std::string name = entry.path().filename().string();
    if (name == "user.ini") continue;
    std::filesystem::create_symlink(entry.path(), folder.at(name), error);
    if (error) return false;
  }
  return !error && test_support::write_host_file(
                       folder.at("user.ini"), "[Screen Mode]\nWindowed = 0\n\n[Front End]\nPlayMovies = 0\n");
}

TEST(FullScreen, TheTitleFillsAScreenWithNoWindowManagerWhole) {
  DecodedImage title;
  const std::string bytes = test_support::read_host_file(std::string(WENDMOOR_DATA_DIR) + "/feg/title.tga");
  ASSERT_EQ(image_decode(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &title), 0);
  const int w = static_cast<int>(title.width), h = static_cast<int>(title.height);
  const auto picture = [&title, w](const int x, const int y) {
    const uint32_t argb = title.argb[static_cast<size_t>(y) * w + x];
    return Rgb{static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF),
               static_cast<int>(argb & 0xFF)};
  };

  const struct { int width, height; } screens[] = {{1280, 1024}, {800, 600}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    const std::string geometry = std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24";
    Child server({"Xvfb", "-displayfd", "1", "-screen", "0", geometry, "-nolisten", "tcp"}, ".", {});
    const std::string number = server.read("\n", 20);
    if (!server.started() || number.empty() || number.find('\n') == std::string::npos)
      GTEST_SKIP() << "no Xvfb to run under: " << number;
    const std::string name = ":" + number.substr(0, number.find('\n'));
    Display* const display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr) << name;

    ScratchFolder folder("full_screen", true);
    ASSERT_TRUE(make_game_folder(folder));
    Child game({test_support::game_program()}, folder.path(),
               {{"DISPLAY", name.c_str()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_TRUE(game.started());

    // The screen's pixels at the four corners of where the picture belongs,
    // a few pixels in, against the picture's own; the bars stay black.  The
    // title shows for five seconds at least, once the game is up.
    const PresentRect shown = present_letterbox(screen.width, screen.height, w, h);
    const int inset = 4;
    const int left = shown.x + inset, right = shown.x + shown.width - 1 - inset;
    const int top = screen.height - (shown.y + shown.height) + inset,
              bottom = top + shown.height - 1 - 2 * inset;
    const int px = inset * w / shown.width, py = inset * h / shown.height;
    const struct {
      int x, y;
      Rgb expected;
    } corners[] = {{left, top, picture(px, py)},
                   {right, top, picture(w - 1 - px, py)},
                   {left, bottom, picture(px, h - 1 - py)},
                   {right, bottom, picture(w - 1 - px, h - 1 - py)}};
    bool whole = false;
    std::string seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!whole && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      whole = true;
      seen.clear();
      for (const auto& corner : corners) {
        const Rgb at = screen_pixel(display, corner.x, corner.y);
        seen += "(" + std::to_string(at.r) + "," + std::to_string(at.g) + "," + std::to_string(at.b) + ") ";
        whole = whole && near(at, corner.expected);
      }
      if (shown.y > 0) whole = whole && near(screen_pixel(display, screen.width / 2, 1), Rgb{0, 0, 0});
    }
    EXPECT_TRUE(whole) << "corners seen " << seen << "\ngame said: " << game.read(nullptr, 0);
    XCloseDisplay(display);
    game.finish(0);
    kill(server.pid(), SIGTERM); // the server removes its lock and socket
    server.finish(10);
  }
}

} // namespace
