/*
 * Gives logbook tests a known starting state and a way to build expected files independently of
 * the writer. SetUp resets the engine's global state, then selects the airline, pilot and clock
 * that the file paths and records depend on. Closed makes a sound record, Bytes encodes it and
 * BinaryLog puts it behind a header, while SetRecords places records straight into the engine's
 * table.
 */
#pragma once
// A product tree at C:\FSX with the airline "Demo" selected, the program log
// ready, an empty logbook, a fixed zulu clock and records built field by
// field, plus the bytes of logbook files as the engine writes them.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/core/timeutil.h"
#include "engine/persistence/logbook.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"

class LogbookEnv : public CoreEnv {
protected:
    static constexpr const char* LogFile = "C:\\FSX\\Skyhollow\\Data\\Demo.log";
    static constexpr const char* BackupFile = "C:\\FSX\\Skyhollow\\Data\\Demo.log_backup";
    static constexpr const char* ExportFile = "C:\\FSX\\Skyhollow\\Data\\Demo.csv";
    static constexpr int CurrentPilot = 7;

    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetLogbookState();
        ResetWorldInputs();
        ResetAirlineState();
        ResetTimeState();
        ClearStandInVars();
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Demo");
        Profile.Msid[0] = -1;
        Pilots.CurrentId = CurrentPilot;
        // Day 62 is two days after the flights that Closed makes.
        SetZulu(2022, 62, 14, 5);
    }

    void TearDown() override {
        ClearStandInVars();
        CoreEnv::TearDown();
    }

    static void SetZulu(int year, int day, int hour, int minute) {
        SetStandInVar("(E:ZULU YEAR,number)", year);
        // The simulator variable counts seconds since midnight, so 14:05 is 50700.
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", day);
        SetStandInVar("(E:ZULU TIME,number)", hour * 3600 + minute * 60);
    }

    // A closed record as the engine writes it.
    static FlightRecord Closed(int logno, const char* dst, int seq = 0) {
        FlightRecord r;
        // Zeroes fields not set below, so equal records also encode to equal bytes.
        std::memset(&r, 0, sizeof r);
        r.Logno = logno;
        r.Seq = static_cast<uint16_t>(seq);
        r.Status = 1;
        r.PilotNo = CurrentPilot;
        r.FormatFlag = 1;
        // The arrival, g values and times below are ones the reader leaves alone, so a test sees
        // only the damage it adds itself. 10:00 to 12:00 on one day matches the 120 minutes.
        r.Arrival = 5;
        r.MaxG = 12000;
        r.MinG = 8000;
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.SRC, "KSEA");
        std::strcpy(r.DST, dst);
        std::strcpy(r.Code, "--");
        r.OutYear = r.InYear = 2022;
        r.OutDay = r.InDay = 60;
        r.OutHour = 10;
        r.InHour = 12;
        r.Minutes = 120;
        return r;
    }

    static std::string Header(int version = LogbookVersion, uint8_t byte = 0, uint16_t word = 0) {
        std::string h = "A";
        h += static_cast<char>(version);
        h += static_cast<char>(byte);
        // Low byte first: 0xBEEF is stored as EF, then BE.
        h += static_cast<char>(word & 0xFF);
        h += static_cast<char>(word >> 8);
        return h;
    }

    static std::string Bytes(const FlightRecord& r) {
        uint8_t b[FlightRecordSize];
        EncodeFlightRecord(r, b);
        // The length is passed because encoded records contain zero bytes.
        return std::string(reinterpret_cast<const char*>(b), sizeof b);
    }

    // Leaves nothing out, unlike WriteLogBin, so files can hold flight number 0 or other bad
    // records.
    static std::string BinaryLog(const std::vector<FlightRecord>& records, const std::string& header = Header()) {
        std::string s = header;
        for (const FlightRecord& r : records) s += Bytes(r);
        return s;
    }

    // There is no bounds check: the list must fit the table. Slots past the new count keep their
    // old contents.
    void SetRecords(const std::vector<FlightRecord>& records) {
        Logbook.Count = static_cast<int>(records.size());
        for (size_t i = 0; i < records.size(); ++i) Logbook.Records[i] = records[i];
    }

    // Starts the program log afresh, so a check sees only what follows.
    static void FreshLog() {
        if (Log.LogPath[0]) std::filesystem::remove(win::HostPath(Log.LogPath));
        Log.LastText[0] = '\0';
        Log.TextBeforeLast[0] = '\0';
    }

    bool LoggedPrefix(const std::string& prefix) const {
        // rfind from position 0 matches only at the start of a line.
        for (const std::string& l : LogTexts())
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};
