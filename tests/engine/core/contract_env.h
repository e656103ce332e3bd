/*
 * Prepares contract files and matching logbook records so that mission tests run from known input.
 * SetUp builds on the base fixture, which maps the drives, and resets the global records before
 * filling them. Contract and Terms compose the text lines that WriteContracts stores under KSEA,
 * while Flown appends closed flights to the shared Logbook.
 */
#pragma once
// A product tree with a contract file for KSEA, KSEA and KPDX in the airport
// table (airports.cfg never read), the mission and logbook records reset
// and the simulator's zulu clock at day 62 of 2022, 14:05.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/missions.h"

class ContractEnv : public CoreEnv {
protected:
    const std::string ProfileFile = "C:\\FSX\\Skyhollow\\Config\\profile.cfg";

    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        MakeDir("C:\\FSX\\Skyhollow\\Contracts");
        ResetMissionState();
        ResetAirportState();
        ResetLogbookState();
        Logbook.Count = 0;
        ClearStandInVars();
        AirportTable.FileFailed = 1;
        AddAirport("KSEA", 47.449, -122.309);
        AddAirport("KPDX", 45.589, -122.597);
        scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
        SetStandInVar("(E:ZULU YEAR,number)", 2022);
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", 62);
        // 50709 seconds after midnight, 14:05:09, the same moment as the base fixture's virtual
        // clock: 3 March is day 31 + 28 + 3 = 62.
        SetStandInVar("(E:ZULU TIME,number)", 14 * 3600 + 5 * 60 + 9);
        win::ClearRandScript();
        win::Srand(1);
    }
    void TearDown() override {
        ResetMissionState();
        ClearStandInVars();
        CoreEnv::TearDown();
    }

    // Appends without looking for a duplicate, so a second call with the same code makes a second
    // row.
    static void AddAirport(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        scpy(AirportTable.Icao[i], sizeof AirportTable.Icao[i], icao);
        scpy(AirportTable.ListedIcao[i], sizeof AirportTable.ListedIcao[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
    }
    // "MISSION=<n>,OFFERED=KSEA,..." with its text and one stage from KSEA
    // to KPDX.
    static std::vector<std::string> Contract(int n, const std::string& terms, const std::string& stage = "") {
        // The terms have to begin with the offering airport, as the result of Terms does. A
        // non-empty stage replaces the whole third line, so it must bring its own STAGE= prefix.
        return {"MISSION=" + std::to_string(n) + ",OFFERED=" + terms, "TEXT=Fly the parts south.",
                stage.empty() ? "STAGE=1,START=$KSEA,DEST=$KPDX,END=$KPDX,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0"
                              : stage};
    }
    static std::string Terms(int priority, int times, int volMin, int volMax) {
        return "KSEA,PRIORITY=" + std::to_string(priority) + ",TIMES=" + std::to_string(times) + ",VOLMIN=" +
               std::to_string(volMin) + ",VOLMAX=" + std::to_string(volMax) + ",NAME=PARTS RUN";
    }
    void WriteContracts(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        // Replaces an earlier file, so contracts meant to stand together go into one call.
        WriteText("C:\\FSX\\Skyhollow\\Contracts\\KSEA\\KSEA.asl", text);
    }
    // A closed logbook record of a contract flight.
    static void Flown(int contract, int counter, int stage = 1, int pax = 0, int payload = 0) {
        FlightRecord& r = Logbook.Records[Logbook.Count++];
        // Fields not set below read as zero, whatever an earlier test left in this slot.
        std::memset(&r, 0, sizeof r);
        r.ContractNo = static_cast<uint16_t>(contract);
        r.ContractSeq = static_cast<uint16_t>(counter);
        r.ContractStageNo = static_cast<int8_t>(stage);
        r.Status = 1;
        r.PAX = static_cast<uint16_t>(pax);
        r.Payload = payload;
        scpy(r.SRC, sizeof r.SRC, "KSEA");
    }
    // Gives the whole line, MSID= included. A missing file and a file without such a line both
    // give an empty string.
    std::string ProfileMsid() const {
        for (const std::string& l : SplitLines(ReadText(ProfileFile)))
            if (l.rfind("MSID=", 0) == 0) return l;
        return "";
    }
};
