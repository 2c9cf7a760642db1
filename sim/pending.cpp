// Simulation functions whose work is not built yet: none are left.
//
// Built, but their callers are not yet: ball_set_position, distance_travelled
// and velocity_change.  set_stadium_collision_mesh and stadium_collision_mesh
// let a test hand the ball a mesh of its own instead of the loaded ground's.
