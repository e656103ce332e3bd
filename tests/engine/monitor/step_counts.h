#pragma once
// How often some rows of the cycle ran.
struct StepCounts {
    int guard = 0;      // row 1, before the device gate
    int holding = 0;    // row 15, every cycle with the device on
    int pressure = 0;   // row 10, every 18 cycles
    int slow = 0;       // row 30, every 31st cycle
    int payload = 0;    // row 33, after the stage cut-off
};
extern StepCounts Steps;
