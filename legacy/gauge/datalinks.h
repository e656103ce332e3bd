#pragma once
// Links the older data (weather, flight generation) to this gauge's
// simulator link, clock, payload and flight reset.

namespace legacy {

void LinkData();
// The FSUIPC traffic table's aircraft positions (OtherAircraftReader).
int ReadTrafficPositions(double* lat, double* lon, int capacity);

} // namespace legacy
