/*
 * Allocates zeroed object, model, motion and blend-entry tables for the engine when none exist
 * yet. When the guard ends it frees them, along with each object's action data and replay and each
 * motion. A guard that found the tables already present leaves them untouched on both ends.
 */
#include "tests/support/engine_tables.h"

#include "app/game_object.h"
#include "app/services.h"
#include "engine/engine.h"
#include "engine/model.h"
#include "sim/headless.h"

namespace test_support {

EngineTables::EngineTables() : m_bOwned(theGAME()->engine.cobject == nullptr) {
  if (!m_bOwned) return;
  Engine& e = theGAME()->engine;
  e.cobject = static_cast<CObject*>(mem_calloc(ENGINE_OBJECT_COUNT, sizeof(CObject)));
  e.object_count = ENGINE_OBJECT_COUNT;
  e.models = static_cast<cmodel*>(mem_calloc(ENGINE_MODEL_COUNT, sizeof(cmodel)));
  e.model_count = ENGINE_MODEL_COUNT;
  e.motions = static_cast<CMotion*>(mem_calloc(ENGINE_MOTION_COUNT, sizeof(CMotion)));
  e.motion_count = ENGINE_MOTION_COUNT;
  e.mbcfg = static_cast<MBCFG*>(mem_calloc(MBCFG_TABLE_SIZE, sizeof(MBCFG)));
  e.mbcfg[0] = {0, -1, -1, 0, 0, 0.0f, 0.0f};
  e.mbcfg[1].index = MBCFG_END;
}

EngineTables::~EngineTables() {
  if (!m_bOwned) return;
  Engine& e = theGAME()->engine;
  // Models are released first, then each object's and motion's own data, and only then the arrays
  // that hold them.
  headless_release_models(theGAME());
  for (int i = 0; i < e.object_count; ++i) {
    CObject& object = e.cobject[i];
    if (object.ac != nullptr) {
      ac_free_items(object.ac);
      mem_free(object.ac);
    }
    cobject_free_replay(&object);
  }
  for (int i = 0; i < e.motion_count; ++i) motion_free(&e.motions[i]);
  mem_free(e.cobject);
  mem_free(e.models);
  mem_free(e.motions);
  mem_free(e.mbcfg);
  // Null pointers and zero counts let a later guard see no engine and take ownership of the tables
  // again.
  e.cobject = nullptr;
  e.models = nullptr;
  e.motions = nullptr;
  e.mbcfg = nullptr;
  e.object_count = e.model_count = e.motion_count = 0;
}

} // namespace test_support
