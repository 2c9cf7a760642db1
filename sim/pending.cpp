// Simulation functions whose work is not built yet: none are left.
//
// Built, but their callers are not yet: ball_set_position, distance_travelled,
// velocity_change, set_stadium_collision_mesh and stadium_collision_mesh.
