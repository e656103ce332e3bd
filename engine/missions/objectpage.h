#pragma once
// The Choose Object page (73): the simulator objects a contract may use,
// by category, one spawned ahead of the aircraft to look at, and the one
// a recorded route is for; and the combat status report of the MARK page.
// ObjectPage and ObjectPageKeys are declared with the device's mission pages.
#include "engine/missions/missionpages.h"

// Builds the two-line situation report and sends it as a delayed reply.
void MissionStatusReport();
