#pragma once
// Missions against the stand-in simulator: the link's scratch product tree
// (C:\FSX) with a Contracts folder, every mission record reset, one airport
// (KSEA) in the airport table and airports.cfg never read, and helpers to
// write contract files and read the mission log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/linereader.h"
#include "engine/core/strings.h"
#include "engine/simlink/link_env.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/missions.h"

namespace missiontest {

class MissionEnv : public linktest::LinkEnv {
protected:
    void SetUp() override {
        LinkEnv::SetUp();
        MakeDir("C:\\FSX\\Skyhollow\\Contracts");
        ResetMissionState();
        ResetAirportState();
        ClearStandInVars();
        AirportTable.FileFailed = 1;
        AddAirport("KSEA", 47.449, -122.309, "APX47120.bgl");
        scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
    }
    void TearDown() override {
        ResetMissionState();
        ClearStandInVars();
        LinkEnv::TearDown();
    }

    static void AddAirport(const char* icao, double lat, double lon, const char* bgl) {
        const int i = AirportTable.Count++;
        scpy(AirportTable.Icao[i], sizeof AirportTable.Icao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
        scpy(AirportTable.Bgl[i], sizeof AirportTable.Bgl[i], bgl);
    }

    // Lines joined with "\n"; the last one ends without a line end unless
    // `endLast`.
    static std::string Join(const std::vector<std::string>& lines, bool endLast = true) {
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            text += lines[i];
            if (i + 1 < lines.size() || endLast) text += "\n";
        }
        return text;
    }
    void WriteContracts(const std::string& icao, const std::vector<std::string>& lines, bool endLast = true) {
        WriteText("C:\\FSX\\Skyhollow\\Contracts\\" + icao + "\\" + icao + ".asl", Join(lines, endLast));
    }

    // The mission log's lines without their clock stamp and the header.
    std::vector<std::string> MissionLines() const {
        std::vector<std::string> out;
        const auto path = Host("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt");
        if (!std::filesystem::exists(path)) return out;
        for (const std::string& l : SplitLines(ReadHost(path)))
            if (l.find("SELECTION") == std::string::npos) out.push_back(l.size() > 9 ? l.substr(9) : l);
        return out;
    }
    bool MissionLogged(const std::string& line) const {
        for (const std::string& l : MissionLines())
            if (l == line) return true;
        return false;
    }
    void ClearMissionLog() {
        std::error_code ec;
        std::filesystem::remove(Host("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt"), ec);
        MissionLogInfo.FileStarted = 0;
    }

    // A statement line as the reader hands it over: the keyword read, the
    // position on the separator behind it.
    static void Statement(const std::string& line) {
        SetLine(line.c_str());
        ReadToken(RT_UPPER);
    }
    // The same for the contract and stage lines, whose number the reader
    // has read too.
    static void NumberedStatement(const std::string& line) {
        Statement(line);
        if (Reader.Line[Reader.Position]) ++Reader.Position;
        ReadToken(0);
    }
};

} // namespace missiontest
