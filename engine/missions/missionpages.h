#pragma once
// What the device's mission pages ask of the missions: accepting and
// declining an offered mission (the start is in objects.h), and the Route
// Builder (72) and Choose Object (73) pages, which the missions draw and
// key themselves.

// 50 when the chosen mission's contract is read, its requirements hold and
// it is set up (mission state 1); otherwise 10, with the reply to the pilot.
int MissionAccept();
// Adds the mission to the declined list and builds the offers again.
void DeclineMission(int mission);
void RouteBuilderPage();
void RouteBuilderKeys(int code);
void ObjectPage();
void ObjectPageKeys(int code);
// Appends the recorded route to Routes.cfg; 1, or -1 when it cannot be
// written.
int WriteRoute();
