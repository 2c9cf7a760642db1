// snapshot: renders one frame of a ground offscreen into a PNG, so a person
// can look at any ground without playing.
//   snapshot [-d DATA] [-s SHADOWS] [-l LIGHTS] [-e END] [-c CAMERA] GROUND [VIEW] OUT.png
// GROUND is 0..21; VIEW one of bowler (default), batsman, side, high.  DATA is
// the data folder (default: "data" beside the program).  SHADOWS is the
// game's shadow option: 0 none, 1 blobs (the default, as a new player's
// settings have it), 2 projected.  LIGHTS names a light file of the data set
// (configs\lights\LIGHTS.opt, such as eng_morn or night) to light the ground
// as a match in those conditions would, under the sky that goes with it (at
// night none: the floodlights are on).  END 2 shows the ground after the
// teams have changed ends, as the match makes the change: the stadium turned
// half round and the lights of the second end.  CAMERA, seven numbers
// X,Y,Z,AX,AY,AZ,LENS, stands the camera at (X, Y, Z) looking at (AX, AY,
// AZ) with that lens, as a fixed shot of the match's scenes does, in place
// of the VIEW.  The players stand in the captures a match starts them in.
#include "app/d3d_device.h"
#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/camera_geometry.h"
#include "engine/engine.h"
#include "engine/ground_view.h"
#include "engine/grounds.h"
#include "engine/lights.h"
#include "engine/render_camera.h"
#include "match/fe_settings.h"
#include "match/flow/match_assets.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/venue_record.h"
#include "platform/d3d8_hooks.h"
#include "platform/win32_window.h"
#include "tools/offscreen_tool.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr UINT kWidth = 640;
constexpr UINT kHeight = 480;
constexpr int kDaySky = 10; // Blue_1

// The weather and sky picture a match shows with a light file: by its name,
// or by the end of a climate's name (aus_morn).
struct SkyOfLight {
  const char* name;
  SkyKind sky;
  int picture; // sky index
};
constexpr SkyOfLight kSkies[] = {
    {"night", SKY_NIGHT, 3},  {"overcast", SKY_OVERCAST, 7}, {"evening", SKY_SUNNY, 13},
    {"_morn", SKY_SUNNY, 10}, {"_lnch", SKY_SUNNY, 12},      {"_aftn", SKY_CLOUDY, 0},
};

const SkyOfLight* sky_of(const std::string& lights) {
  for (const SkyOfLight& s : kSkies) {
    const size_t n = std::strlen(s.name);
    if (lights == s.name ||
        (s.name[0] == '_' && lights.size() > n && lights.compare(lights.size() - n, n, s.name) == 0))
      return &s;
  }
  return nullptr;
}

// Seven numbers separated by commas into out.
bool parse_camera(const char* const text, float* const out) {
  const char* at = text;
  for (int i = 0; i < 7; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(at, &end);
    if (end == at || (i < 6 ? *end != ',' : *end != '\0')) return false;
    at = end + 1;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  std::string data = (std::filesystem::path(argv[0]).parent_path() / "data").string();
  int shadows = 1;
  std::string lights;
  int end = 1;
  float shot[7];
  bool fixed_shot = false;
  while (argc >= 3 && argv[1][0] == '-') {
    if (std::strcmp(argv[1], "-d") == 0) {
      data = argv[2];
    } else if (std::strcmp(argv[1], "-s") == 0 && argv[2][0] >= '0' && argv[2][0] <= '2' &&
               argv[2][1] == '\0') {
      shadows = argv[2][0] - '0';
    } else if (std::strcmp(argv[1], "-l") == 0) {
      lights = argv[2];
    } else if (std::strcmp(argv[1], "-e") == 0 && (argv[2][0] == '1' || argv[2][0] == '2') &&
               argv[2][1] == '\0') {
      end = argv[2][0] - '0';
    } else if (std::strcmp(argv[1], "-c") == 0 && parse_camera(argv[2], shot)) {
      fixed_shot = true;
    } else {
      break;
    }
    argc -= 2;
    argv += 2;
  }
  if (argc != 3 && argc != 4) {
    std::fprintf(
        stderr,
        "usage: snapshot [-d DATA] [-s SHADOWS] [-l LIGHTS] [-e END] [-c X,Y,Z,AX,AY,AZ,LENS] GROUND [VIEW] "
        "OUT.png\n");
    return 2;
  }
  const int ground = std::atoi(argv[1]);
  const char* const view = argc == 4 ? argv[2] : nullptr;
  const std::string out = std::filesystem::absolute(argv[argc - 1]).string();
  if (ground < 0 || ground >= GROUND_TABLE_COUNT) {
    std::fprintf(stderr, "snapshot: GROUND is 0 to 21\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::error_code error;
  std::filesystem::current_path(data, error);
  if (error) {
    std::fprintf(stderr, "snapshot: no data folder %s\n", data.c_str());
    return 1;
  }
  std::strcpy(RootPath, ".\\");

  IDirect3D8* d3d = nullptr;
  D3DPRESENT_PARAMETERS params = {};
  IDirect3DDevice8* const device =
      offscreen_tool::open_device("WendmoorSnapshot", kWidth, kHeight, &d3d, &params);
  if (device == nullptr) {
    std::fprintf(stderr, "snapshot: no Direct3D device\n");
    return 1;
  }
  g_PresentParams = params;

  GameObject* const game = theGAME();
  LoadGameAssets(game);
  FE_SETTINGS.shadows = static_cast<uint8_t>(shadows);
  game->display.filter_mode = 1; // bilinear, as a new player's settings have it
  if (!lights.empty()) {
    const std::string file = "configs\\lights\\" + lights + ".opt";
    if (lights_load(&game->engine.lights, file.c_str()) != 0) {
      std::fprintf(stderr, "snapshot: no light file %s\n", file.c_str());
      return 1;
    }
  }
  const SkyOfLight* const sky = lights.empty() ? nullptr : sky_of(lights);
  g.sky = sky != nullptr ? sky->sky : SKY_SUNNY;
  if (ground_view_load(game, ground, sky != nullptr ? sky->picture : kDaySky) != 0)
    std::fprintf(stderr, "snapshot: ground %d did not load whole\n", ground);
  if (end == 2) {
    game->venue.end_request = END_REQUEST_TWO;
    end_change(game);
  }
  if (ground_view_set(game, view) != 0) std::fprintf(stderr, "snapshot: no view %s, using bowler\n", view);
  if (CEngineCamera* const camera = game->engine.camera; camera != nullptr && fixed_shot) {
    camera->m_vPosition = D3DXVECTOR4(shot[0], shot[1], shot[2], 1.0f);
    const D3DXVECTOR4 target(shot[3], shot[4], shot[5], 1.0f);
    camera_look_at(camera, &target);
    camera_reset_angles(camera);
    camera_angles_from_forward(camera); // the drawing rebuilds the camera from its angles
    camera->SetLens(shot[6]);
  }
  ground_view_draw(game);

  std::vector<uint32_t> pixels;
  UINT width = 0, height = 0;
  int result = d3d8_read_render_target(device, pixels, width, height);
  if (result == 0) result = offscreen_tool::write_png(out.c_str(), pixels, width, height);
  if (result != 0) std::fprintf(stderr, "snapshot: cannot write %s\n", out.c_str());
  UnloadGameAssets(game);
  *Global::GetDevicePtr() = nullptr;
  device->Release();
  d3d->Release();
  return result == 0 ? 0 : 1;
}
