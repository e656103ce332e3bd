#pragma once
// The flight plan pages: Flight Plan (16) with the plan's state and its
// transfer to the aircraft, Waypoints (17) where a later waypoint can be
// made the next one, and Change Cruise Altitude (77).

void DrawFlightPlanPage();
void FlightPlanAction(int code);
void DrawWaypoints();
void WaypointsAction(int code);
void DrawChangeCruiseAltitude();
void ChangeCruiseAltitudeAction(int code);
