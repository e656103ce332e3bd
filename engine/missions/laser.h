#pragma once
// The laser of the outside weapons add-on answers through L: variables
// that only a gauge build can write: the mission monitor asks at each cycle,
// and the device program's form does nothing. Returns 0.
int ReadLaserTarget();
// 1 where the laser can be aimed (the gauge builds).
int LaserAvailable();
// Aims the laser at a unit (altitude in feet); 1 when aimed.
int AimLaser(double latitude, double longitude, double altitudeFeet);
