#pragma once
// Routines of the Administrator start-up and of the communicator gauge's
// shared writers that the module calls. Until their own folders build them,
// module/pending.cpp stands in.

// Settles the simulator and the root folder; quiet 1 stops after the
// simulator detection.
void InitializeInterface(int quiet);
