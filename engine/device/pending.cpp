// Routines of this subsystem that are not built yet.
