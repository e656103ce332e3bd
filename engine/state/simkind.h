#pragma once
// Which simulator runs.

struct SimKind {
    int SimVersion;     // 0 unknown, 9 FS2004, 10 a SimConnect simulator
    int InterfaceKind;  // 0 unknown, 9 FS2004 / FSUIPC, 10 SimConnect
    int Steam;          // 1 FSX Steam Edition
    int P3dVersion;     // 0 none; 1 v2; 3, 4, 5
    int Msfs;           // 1 Microsoft Flight Simulator 2020 (reduced mode)
    int Supports;       // profile SUPPORTS: 1, 10, 11, 20..23, 30; 0 unknown
};

extern SimKind Sim;

void ResetSimKind();
