/*
 * Sets up a known state from which a flight can be saved and restored, and fills it with values
 * that show up a field that is lost or swapped. SetUp clears the engine state, names the aircraft
 * and airline, places the aircraft and loads a short logbook. FillState then walks the same
 * SaveRows table that describes the save: BuildIndex pairs the list markers and fixes the list
 * lengths, and Fill writes through the places the table gives. Because the lengths depend on
 * Logbook.Count, the logbook must be loaded before FillState is called.
 */
#pragma once
// The flight save against a scratch product tree: the airline "ABC" with
// the aircraft model "B737-800 WL", the aircraft where the save was made,
// a logbook file of two flights, and a filler that gives every field the
// save carries a value of its own.
#include <cstring>
#include <strings.h>
#include <map>
#include <string>
#include <vector>

#include "engine/persistence/flightsave.h"
#include "engine/persistence/savecheck.h"
#include "engine/persistence/savestream.h"
#include "engine/persistence/savetable.h"
#include "engine/simlink/simdata.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/loadmap.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/monitor.h"
#include "engine/state/routeweather.h"
#include "engine/state/sounds.h"
#include "engine/state/weather.h"
#include "engine/state/windsaloft.h"
#include "engine/state/interface.h"
#include "engine/state/missions.h"
#include "engine/state/parking.h"
#include "engine/state/persistence.h"
#include "engine/state/planning.h"
#include "engine/state/savework.h"
#include "engine/state/simlink.h"
#include "logbook_env.h"

class SaveEnv : public LogbookEnv {
protected:
    // The name is the airline's short name, an underscore and the first 10 characters of the
    // model, so "B737-800 WL" loses its L.
    static constexpr const char* SaveFile = "C:\\FSX\\Skyhollow\\Data\\Saves\\ABC_B737-800 W.sav";
    static constexpr double Lat = 47.25, Lon = 8.5;
    static constexpr int Alt = 1400;

    void SetUp() override {
        LogbookEnv::SetUp();
        ResetPersistenceState();
        ResetSaveWork();
        ResetDeviceState();
        ResetInterfaceState();
        ResetSimLinkState();
        ResetAirportState();
        ResetRunwayState();
        ResetPlanningState();
        ResetParkingState();
        ResetMissionState();
        ResetAircraftState();
        ResetLoadMapState();
        ResetDispatchState();
        ResetMonitorState();
        ResetRouteWeather();
        ResetWindsStationTable();
        ResetSoundState();
        ResetWeatherState();
        SaveDeviceType = 1;
        SaveWriteHook = nullptr;
        SetModel("B737-800 WL");
        scpy(Airline.ShortName, sizeof Airline.ShortName, "ABC");
        CurrentFlight.FlightNumber = 4711;
        PlaceAircraft(Lat, Lon, Alt, 1);
        // The saved position equals the place where the aircraft stands, so the two agree unless a
        // test moves one of them.
        SimLink.SavedLatitude = Lat;
        SimLink.SavedLongitude = Lon;
        SimLink.SavedAltitude = Alt;
        // The file must be written before LoadLog, which takes the two records from it.
        WriteText(LogFile, BinaryLog({Closed(101, "KPDX"), Closed(102, "KBOI")}));
        ASSERT_EQ(LoadLog(), 0);
    }
    void TearDown() override {
        // The hook and device type are globals and would otherwise carry over into the next test.
        SaveWriteHook = nullptr;
        SaveDeviceType = 1;
        LogbookEnv::TearDown();
    }

    // Writes a text datum straight into the state block. The whole field is zeroed first so that
    // nothing of a longer text stays behind. The value must fit the datum's Size, as it is copied
    // at its full length. An unknown name fails the test.
    static void SetStateText(const char* name, const char* value) {
        for (int i = 0; i < SimStateDatumCount; ++i) {
            if (StateDatums[i].Kind != 'T' || strcasecmp(StateDatums[i].Name, name) != 0) continue;
            uint8_t* field = StateBlock.Bytes + StateDatumOffset(i);
            std::memset(field, 0, static_cast<size_t>(StateDatums[i].Size));
            std::memcpy(field, value, std::strlen(value));
            return;
        }
        FAIL() << "no datum " << name;
    }
    static void SetModel(const char* model) { SetStateText("ATC MODEL", model); }
    static void PlaceAircraft(double lat, double lon, double indicatedAlt, int onGround) {
        SetStandInVar("(A:PLANE LATITUDE,degrees)", lat);
        SetStandInVar("(A:PLANE LONGITUDE,degrees)", lon);
        SetStandInVar("(A:INDICATED ALTITUDE,feet)", indicatedAlt);
        SetStandInVar("(A:SIM ON GROUND,bool)", onGround);
    }

    std::string SaveBytes() const { return ReadText(SaveFile); }
    void WriteSave(const std::string& bytes) const { WriteText(SaveFile, bytes); }

    // The body rows as the table lists them, walked the way the stream
    // does, giving every place a value of its own: numbers count up from
    // seed, texts name their row, and each counted list gets up to three
    // elements (the logbook keeps the records its file holds).
    void FillState(int seed) {
        next_ = seed;
        // Must come before Fill, which needs the list ends and the counts.
        BuildIndex();
        row_ = -1;
        Fill(0, SaveRowCount, 0, 0, 0);
        Monitor.OnGround = 0;       // no on-ground correction on restore
        // The restore's flight-state dump weighs the payload in the simulator
        // again, and the stand-in simulator has no payload stations.
        LoadState.SimPayload = 0;
        // The shared time text follows the clock whenever the log writes it.
        int y, dd, h, mi;
        GetZuluTime(&y, &dd, &h, &mi);
        GetTimeText(y, dd, h, mi);
        // The restore clears the mission's simulator object ids.
        for (MissionObject& o : MissionObjects.Entries) {
            o.SimObjectId = 0;
            o.Present = 0;
        }
        for (MissionEffect& e : MissionEffects.Entries) e.SimObjectId = 0;
        // Fill has written over these two by now. The short name is part of the save's file name,
        // so without this the save would not be at SaveFile.
        scpy(Airline.ShortName, sizeof Airline.ShortName, "ABC");
        CurrentFlight.FlightNumber = 4711;
    }

    // Offset in a save file where a body row begins.
    static long RowOffset(const std::string& file, int row) {
        // 36 bytes in all: 12 + 16 + 4 + 4.
        const size_t header = 3 * 4 + 2 * 8 + 4 + 4;
        if (row == SaveFirstBodyRow) return static_cast<long>(header);
        const auto* d = reinterpret_cast<const uint8_t*>(file.data());
        // A row begins where the one before it ends, so the body is read up to row - 1; the first
        // row has none before it and is handled above.
        return ReadSaveBody(d, file.size(), header, row - 1, false, 0, nullptr).end;
    }

private:
    int next_ = 0;
    int row_ = -1;
    int fieldInRow_ = 0;
    // For a Begin entry, the index of its End entry; -1 for the others.
    std::vector<int> match_;
    std::map<int, int> counts_;   // count field (row * 64 + field) -> elements of its list

    // Rows that Fill leaves alone. 461 holds the logbook's count, which has to agree with the
    // records loaded.
    static bool Skipped(int row) { return row == 392 || row == 461 || row == 462 || row == 464 || row == 853; }

    void BuildIndex() {
        match_.assign(SaveRowCount, -1);
        counts_.clear();
        // A stack of the Begin entries not yet closed, so that an End is paired with the innermost
        // one.
        std::vector<int> open;
        for (int k = 0; k < SaveRowCount; ++k) {
            const SaveRow& r = SaveRows[k];
            if (r.kind == SaveKind::Begin) {
                open.push_back(k);
                if (r.countRow > 0) {
                    const int n = r.countRow == 461 ? Logbook.Count : std::min(3, r.capacity);
                    // The count is stored less the row's bias, and Fill adds it again. With a
                    // capacity of 10 and a bias of 1, the field holds 2 and the list gets 3
                    // elements.
                    counts_[r.countRow * 64 + r.countField] = n - r.bias;
                }
            } else if (r.kind == SaveKind::End) {
                match_[open.back()] = k;
                open.pop_back();
            }
        }
    }

    // Fills the entries from `from` up to but not including `to`, and calls itself for the
    // contents of each list. i is the element of the outer list and j that of the list inside it;
    // both are passed to place() to find the field.
    void Fill(int from, int to, int depth, int i, int j) {
        for (int k = from; k < to; ++k) {
            const SaveRow& e = SaveRows[k];
            if (depth == 0 && e.row != row_) {
                row_ = e.row;
                fieldInRow_ = 0;
            }
            if (e.kind == SaveKind::Begin) {
                int n = e.fields;
                if (e.countRow > 0) {
                    const auto it = counts_.find(e.countRow * 64 + e.countField);
                    n = (e.countRow == 461 ? Logbook.Count : it->second + e.bias);
                    if (n < 0) n = 0;
                }
                for (int el = 0; el < n; ++el) Fill(k + 1, match_[k], depth + 1, depth == 0 ? el : i, depth == 1 ? el : j);
                // Jumps to the End entry, since the calls above have dealt with what lies between.
                k = match_[k];
                continue;
            }
            if (e.kind == SaveKind::End) continue;
            for (int f = 0; f < e.fields; ++f) {
                // Counted before the skip below, so that a field without a place keeps its number
                // and the count fields after it are still found. Numbering starts at 1.
                if (depth == 0) ++fieldInRow_;
                if (!e.place || Skipped(e.row)) continue;
                uint8_t* p = static_cast<uint8_t*>(e.place(i, j)) + f * SaveStateSize(e.kind);
                const int v = ++next_;
                const auto count = depth == 0 ? counts_.find(e.row * 64 + fieldInRow_) : counts_.end();
                switch (e.kind) {
                // The masks keep small integers from going negative: 1000 becomes 104 in 8 bits.
                case SaveKind::I8: *reinterpret_cast<int8_t*>(p) = static_cast<int8_t>(v & 0x7F); break;
                case SaveKind::I16: { const int16_t s = static_cast<int16_t>(v & 0x7FFF); std::memcpy(p, &s, 2); break; }
                case SaveKind::I32: {
                    // A count field gets the length of its list instead of a running number, or
                    // the save would be read with the wrong number of elements.
                    const int32_t s = count != counts_.end() ? count->second : v;
                    std::memcpy(p, &s, 4);
                    break;
                }
                case SaveKind::F32: { const float s = static_cast<float>(v) + 0.5f; std::memcpy(p, &s, 4); break; }
                case SaveKind::F64: { const double s = v + 0.25; std::memcpy(p, &s, 8); break; }
                // A half is exact in a 32-bit float for numbers below 2^23, so the value comes
                // back unchanged from its narrower form in the file.
                case SaveKind::F64AsF32: { const double s = static_cast<double>(v) + 0.5; std::memcpy(p, &s, 8); break; }
                case SaveKind::IntPair: { const int32_t s[2] = {v, -v}; std::memcpy(p, s, 8); break; }
                case SaveKind::Text: {
                    char t[32];
                    // Row 470 with the value 1005 gives "r470.5", so a misplaced text tells where
                    // it came from.
                    std::snprintf(t, sizeof t, "r%d.%d", e.row, v % 1000);
                    scpy(reinterpret_cast<char*>(p), e.room, t);
                    break;
                }
                case SaveKind::Station: {
                    FsuipcStation s;
                    s.WeightLbs = v + 0.5;
                    std::memset(s.Rest, v & 0xFF, sizeof s.Rest);
                    std::memcpy(p, &s, sizeof s);
                    break;
                }
                case SaveKind::Record: {
                    FlightRecord r = Closed(v, "LSZH");
                    std::memcpy(p, &r, sizeof r);
                    break;
                }
                default: break;
                }
            }
        }
    }
};
