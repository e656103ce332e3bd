// The device program cannot reach the weapons add-on's laser variables.
#include "engine/missions/laser.h"

int ReadLaserTarget() { return 0; }
int LaserAvailable() { return 0; }
int AimLaser(double, double, double) { return 0; }
