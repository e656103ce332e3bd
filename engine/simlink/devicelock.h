#pragma once
// The module's channel lock, claimed when the device is switched on and
// released when it is switched off. The device program asks over its
// command link; the gauges call the module's exports.
void DevicePowerLock(int on);
