#pragma once
// A product tree at C:\FSX for the ground-operations tests, with the
// aircraft, load-map and interface records reset and the simulator's
// aircraft scripted through the state block copy.
#include <cstring>
#include <string>

#include "engine/core/core_env.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/loadmap.h"
#include "engine/simlink/simdata.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/flightinit.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "platform/win/files.h"

class GroundEnv : public CoreEnv {
protected:
    const std::string Root = "C:\\FSX\\";
    const std::string Ac = "C:\\FSX\\Skyhollow\\Aircraft\\";
    const std::string Maps = "C:\\FSX\\Skyhollow\\Aircraft\\Maps\\";
    const std::string Cfg = "C:\\FSX\\Skyhollow\\Config\\";

    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        MakeDir(Root + "Skyhollow\\Aircraft\\Maps");
        ResetAircraftState();
        ResetLoadMapState();
        ResetInterfaceState();
        ResetWorldInputs();
        ResetSimLinkState();
        ClearStandInVars();
        std::memset(&Payload, 0, sizeof Payload);
        Logbook.Count = 0;
        Sim.SimVersion = 10;
        Sim.InterfaceKind = 10;
    }

    // A text datum of the state block, by its name ("ATC Model", "Title").
    static void SetSimText(const char* name, const char* value) {
        for (int i = 0; i < SimStateDatumCount; ++i) {
            if (StateDatums[i].Kind != 'T' || strcasecmp(StateDatums[i].Name, name) != 0) continue;
            const int at = StateDatumOffset(i);
            std::memset(StateBlock.Bytes + at, 0, static_cast<size_t>(StateDatums[i].Size));
            std::memcpy(StateBlock.Bytes + at, value, std::strlen(value));
            return;
        }
        ADD_FAILURE() << "no text datum " << name;
    }
    static void SetSim(const char* text, double value) { SetStandInVar(text, value); }

    // n payload stations of the simulator link's blocks, named and weighed.
    static void SetStations(int n, const char* const* names = nullptr, const double* weights = nullptr) {
        SetSim("(A:PAYLOAD STATION COUNT,number)", n);
        SimLink.StationCount = n > PayloadStationMax ? PayloadStationMax : n;
        for (int i = 0; i < SimLink.StationCount; ++i) {
            char* field = reinterpret_cast<char*>(Payload.Names + PayloadHeaderSize + 256 * i);
            std::memset(field, 0, 256);
            if (names && names[i]) std::strncpy(field, names[i], 255);
            WriteF64(Payload.Weights, PayloadHeaderSize + 8 * i, weights ? weights[i] : 0.0);
        }
    }

    void WriteAc(const std::string& name, const std::string& text) const { WriteText(Ac + name, text); }
    void WriteMap(const std::string& name, const std::string& text) const { WriteText(Maps + name, text); }
    bool Exists(const std::string& win) const { return std::filesystem::exists(Host(win)); }

    // A general file read for the type, as SA's second call makes it.
    int Load(const char* type, const char* reg = "", const char* folder = "", const char* simFolder = "") {
        char t[64];
        std::strncpy(t, type, sizeof t - 1);
        t[sizeof t - 1] = '\0';
        return LoadAircraft(t, reg, folder, simFolder);
    }

    bool LoggedStart(const std::string& prefix) const {
        for (const std::string& l : LogTexts())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};
