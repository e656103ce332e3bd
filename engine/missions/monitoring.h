#pragma once
// What the flight monitor asks of the missions.

// 1 while a mission runs.
int MissionRunning();
// The per-cycle mission monitor.
void MissionMonitor();

// Marks target n (1..5) of the current mission on the map.
void MarkTarget(int n);
