#pragma once
// What the "ACARS" gauge of either module does alike at its pre-initialize,
// its first pre-update and its disconnect.

// The simulator interface checked and the keyboard probed.
void AcarsPreInitialize();
// The configuration, voices, aircraft, ground crew, music, airline and crew
// packs, each load logged with its result.
void AcarsFirstTimeLoading();
// The panel goes away. Only FS2004 ends the gauge's sounds and capture
// here; the other simulators keep the module loaded across panels. Either
// way an aircraft left wrecked on the ground ends its open flight.
void AcarsDisconnect();
