#pragma once
// What the flight monitor asks of the missions.

// 1 while a mission runs.
int MissionRunning();
// The per-cycle mission monitor.
void MissionMonitor();

// The mission's MARK page, drawn in place of the Communications page while
// a mission runs, and the action of its key codes.
void MarkPage();
void MarkPageKeys(int code);

// Marks target n (1..5) of the current mission on the map.
void MarkTarget(int n);
