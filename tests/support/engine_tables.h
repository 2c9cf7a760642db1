// The engine's tables (objects, models, motions, blend entries) made as
// engine_init makes them but without pads, camera or device, for simulation
// tests that touch scene objects; released with whatever the test put in them.
#pragma once

namespace test_support {

class EngineTables {
public:
  EngineTables();
  ~EngineTables();
  EngineTables(const EngineTables&) = delete;
  EngineTables& operator=(const EngineTables&) = delete;

private:
  bool m_bOwned; // false when the engine was already up
};

} // namespace test_support
