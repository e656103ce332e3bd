#pragma once
// The scenery BGL airport reader of the airport rebuild: the compiled
// scenery files of FSX and FS2004 (sections, subsections, records, all
// little-endian) read for airports (longest runway, tower, ILS, name) and
// fuel points. Every read goes through a bounded view of the file's bytes:
// each offset, size and count is checked against its subsection and the
// file, and what does not fit is skipped with a line in Qorm.log.
#include <cstddef>
#include <cstdint>
#include <span>

namespace legacy {

enum class BglForm { Fsx, Fs2004 };

constexpr uint16_t BglHeaderValue = 0x0201;
constexpr size_t BglHeaderSize = 56;
constexpr size_t BglSectionEntrySize = 20;
constexpr size_t BglSubsectionEntrySize = 16;
constexpr uint32_t BglAirportSection = 3;
constexpr uint32_t BglObjectSection = 37;
constexpr int BglIcaoSize = 8;     // a decoded identifier has at most 5 characters
constexpr int BglNameSize = 256;   // at most 255 characters
// Files larger than this are skipped with a log line (offsets are 32-bit).
constexpr int64_t BglFileMax = int64_t(1) << 30;

// Results of the two file readers.
constexpr int BglRead = 1;
constexpr int BglNotOpened = -1;
constexpr int BglBadHeader = -2;
constexpr int BglCutSectionTable = -3;   // FS2004 reader only

// The airport being read, kept between records and between files.
struct BglAirportState {
    char Icao[BglIcaoSize];
    char Name[BglNameSize];
    double Lat;
    double Lon;
    int Longest;   // feet, a multiple of 100
    int Hard;
    int Tower;
    int Ils;
};
extern BglAirportState BglAirport;
void ResetBglAirport();

// Read folder + fileName (folder ends with a backslash) and hand each
// airport to WriteAirportRecord and each fuel point to AddFuelPoint. 1 read,
// -1 not opened, -2 wrong header; ScanBgl9File also -3 when the file ends
// inside its section table. Outside a rebuild each opens the rebuild's new
// airport and parking files for appending and closes them again.
int ScanBglxFile(const char* folder, const char* fileName);
int ScanBgl9File(const char* folder, const char* fileName);

// The reader itself over a file's bytes; label names the file in log
// lines, folder is handed on to WriteAirportRecord. The same results.
int ReadBgl(std::span<const uint8_t> file, BglForm form, const char* folder, const char* label);

// The packed identifier (already shifted) as text: base-38 digits, at most
// five, 0 ends the text, 1 a blank, 2-11 "0"-"9", 12-37 "A"-"Z". out holds
// at least BglIcaoSize bytes.
void DecodeBglIcao(char* out, uint32_t value);
// Degrees of the position fields.
double BglLongitude(uint32_t x);
double BglLatitude(uint32_t y);
// A runway length in metres as whole feet rounded to a multiple of 100
// (up only when the remainder exceeds 50); -1 when it is no length.
int BglRunwayFeet(float metres);

} // namespace legacy
