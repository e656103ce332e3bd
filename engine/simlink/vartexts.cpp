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
