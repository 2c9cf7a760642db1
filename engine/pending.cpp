// Engine functions whose work is not built yet: empty bodies returning their
// neutral value.
#include "engine/engine.h"
#include "engine/internal/render_parts.h"
#include "engine/lights.h"
#include "engine/render_camera.h"
#include "engine/world_links.h"

#include "app/global.h"

// Built, but their callers are not yet: in engine.h the path-blend group,
// place_fielding_cursor, draw_floodlights, engine_set_camera and the motion
// catalogue accessors (the in-match loop, fielding and the camera director);
// grounds.h's LoadPitchWearTexture and stadium_load_sky; lights.h's
// lights_load and lights_set_preset_light; appearance.h's
// ReleaseKitTextures; SetLens,
// texture_record, the filter-mode calls and the state-cache
// switches (the options page); camera_director.h's SetSlipCamera, the
// scene helpers and the preset tables other than the play cameras' (the match
// scenes), and manual_camera.h's QueueViewPresetShot and ApplyLightPreset
// (the practice nets and the in-match menus).
