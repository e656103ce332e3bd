// Fixed variable texts shared by every build of the readers.
#include <cstdio>

#include "engine/simlink/vars.h"
#include "engine/state/simlink.h"

const char* PayloadWeightText(int station) {
    // In static storage: a module unloaded by the simulator leaves no
    // allocation behind.
    static char t[PayloadStationMax][48];
    static char (*texts)[48] = [] {
        for (int i = 0; i < PayloadStationMax; ++i)
            std::snprintf(t[i], sizeof t[i], "(A:PAYLOAD STATION WEIGHT:%d,pounds)", i + 1);
        return t;
    }();
    if (station < 1 || station > PayloadStationMax) return nullptr;
    return texts[station - 1];
}

// Weak, for the builds whose readers ask the simulator for every text: each
// read goes to the fixed-text reader. The device program's readers keep
// the places.
[[gnu::weak]] void ReadFixedAPlace(FixedAText& a, double* number, int* integer) {
    GetFixedAVar(a.Text, number, integer, nullptr);
}
[[gnu::weak]] void ReadFixedLPlace(FixedLText& l, double* number, int* integer) {
    GetFixedLVar(l.Text, number, integer, nullptr);
}
