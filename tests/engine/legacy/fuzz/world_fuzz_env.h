/*
 * Prepares the simulator and product folders for one world-data input and checks the global tables
 * a reader leaves behind. A program calls Fresh first, because it deletes the files that WriteSim
 * and legacyfuzz::Write then create. FirstIcao picks the airport to load out of the same bytes, so
 * the request can match a row in the file. CheckAirports and CheckParking only read the globals,
 * so they can run after the load and again after later queries.
 */
#pragma once
// What the world-data fuzz programs share: fresh tables, the first field
// of the input's first line as the airport asked for, and the checks every
// table must pass after a read.
#include <cctype>
#include <cstring>
#include <string>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy_fuzz_env.h"

namespace worldfuzz {

inline void Fresh() {
    legacyfuzz::Fresh();
    // Passing an error code keeps a failed removal from throwing.
    std::error_code ec;
    for (const char* f : {"Config/Airports.cfg", "Config/Fuel.cfg", "Config/military.cfg", "Config/exceptions.cfg"})
        std::filesystem::remove(legacyfuzz::Product() / f, ec);
    // R5.csv and G5.csv lie one level above the product folder, where WriteSim puts them.
    std::filesystem::remove(legacyfuzz::Product().parent_path() / "R5.csv", ec);
    std::filesystem::remove(legacyfuzz::Product().parent_path() / "G5.csv", ec);
    legacy::ResetAirports();
    legacy::ResetParking();
    legacy::Performance = legacy::LegacyAircraftPlanning{};
    legacy::Airline = legacy::LegacyAirline{};
    legacy::Plan = legacy::LegacyPlannedFlight{};
}

// A file in the simulator's main folder.
inline void WriteSim(const char* name, const uint8_t* data, size_t size) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before a reader opens it.
    std::ofstream(legacyfuzz::Product().parent_path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The upper-cased first field of the first line (at most 7 characters).
inline std::string FirstIcao(const uint8_t* data, size_t size) {
    std::string icao;
    // For example "kjfk,04L" gives "KJFK" and "abcdefghij" gives "ABCDEFG". Empty input or a
    // leading separator gives an empty code.
    for (size_t i = 0; i < size && icao.size() < 7; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == ',' || c == '\n' || c == '\r' || c == ':' || c == '=' || c == '\t' || c == '\0') break;
        // The unsigned cast matters because toupper is undefined for negative values other than
        // EOF, which bytes above 127 can become as char.
        icao += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return icao;
}

inline void CheckAirports() {
    using namespace legacy;
    FUZZ_CHECK(Airports.Count >= 0 && Airports.Count <= AirportMax);
    for (int i = 0; i < Airports.Count; ++i) {
        FUZZ_CHECK(legacyfuzz::Terminated(Airports.Icao[i], IcaoSize));
        FUZZ_CHECK(legacyfuzz::Terminated(Airports.Name[i], AirportNameSize));
        FUZZ_CHECK(Airports.Name[i][0] != '\0');
    }
    FUZZ_CHECK(legacyfuzz::Terminated(Airports.Current, IcaoSize));
    FUZZ_CHECK(legacyfuzz::Terminated(AirportInfo.Icao, IcaoSize));
    FUZZ_CHECK(legacyfuzz::Terminated(AirportInfo.Name, AirportNameSize));
    FUZZ_CHECK(MilitaryList.Count >= 0 && MilitaryList.Count <= MilitaryMax);
    for (int i = 0; i < MilitaryList.Count; ++i) {
        FUZZ_CHECK(legacyfuzz::Terminated(MilitaryList.Patterns[i], MilitaryPatternSize));
        // A stored pattern must begin with a space, so an empty one fails too.
        FUZZ_CHECK(MilitaryList.Patterns[i][0] == ' ');
    }
    FUZZ_CHECK(ExceptionList.Count >= 0 && ExceptionList.Count <= ExceptionMax);
    for (int i = 0; i < ExceptionList.Count; ++i) FUZZ_CHECK(legacyfuzz::Terminated(ExceptionList.Icao[i], IcaoSize));
}

inline void CheckParking() {
    using namespace legacy;
    // Last is an index, not a count: -1 means empty, and the upper bound is strict where the Count
    // checks allow equality.
    FUZZ_CHECK(Runways.Last >= -1 && Runways.Last < RunwayMax);
    FUZZ_CHECK(legacyfuzz::Terminated(Runways.Icao, sizeof Runways.Icao));
    FUZZ_CHECK(Parking.Last >= -1 && Parking.Last < SpotMax);
    FUZZ_CHECK(legacyfuzz::Terminated(Parking.Icao, sizeof Parking.Icao));
    for (int i = 0; i <= Parking.Last; ++i) {
        const LegacySpot& s = Parking.Spots[i];
        FUZZ_CHECK(s.NameType >= 2 && s.NameType <= 37);
        for (const auto& code : s.Airlines) FUZZ_CHECK(legacyfuzz::Terminated(code, SpotAirlineCodeSize));
    }
    FUZZ_CHECK(FuelPoints.Count >= 0 && FuelPoints.Count <= FuelPointMax);
}

} // namespace worldfuzz
