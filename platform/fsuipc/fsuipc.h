#pragma once
// The outside simulator module's client library, over the simulated world:
// a 64 KB offset space whose known offsets read and write the world's
// variables. Reads and writes only queue; Process runs the queue in order.
//
// Mapped offsets (sizes in bytes; R read from the world, W written to it):
//   0x0238  3  R   local hour, minute, second
//   0x0840  2  R   crash flag (1 when CRASH FLAG is set)
//   0x0B74 0x1244 0x124C 0x0B7C 0x0B84 0x0B8C 0x0B94 0x0B9C 0x0BA4 0x1254 0x125C
//           4  RW  fuel tank levels 1-11, level x 128 x 65536 (8388608 = full)
//   0x13FC  4  RW  payload station count
//   0x1400  48 per station (up to 60) RW; the f64 weight (pounds) first
//   0x2900  12 W   (object id, 66048, flag) freeze or release; (id, 0xFFFF, 0) removes
//   0x30C0  8  RW  total weight, pounds (f64)
//   0x3130  12 RW  ATC flight number (text)
//   0x313C  12 RW  ATC id (text)
//   0x3366  1  RW  engine fire bits 1/2/4/8
//   0x3B68 0x3AA8 0x39E8 0x3928  8 RW  oil leak of engines 1-4 (percent, f64)
//   0x3BD6..0x3BE7 1 RW partial-panel failures
//   0x3C00  256 R  the loaded aircraft's .AIR path
//   0x3F04  252 W  autosave file name; writing 1 to 0x3F00 (2 bytes) saves
//   0xC000 / 0xC400 1024 R  weather record at the aircraft / global
//   0xCC00  1024   weather request: ICAO@0xCC08, lat@0xCC10, lon@0xCC18; a
//                  write at 0xCC04 asks, the answer record lands at 0xCC00
//   0xE000  4096 R AI traffic table: u16 in use@0, u16 slots@4, 40-byte
//                  slots from byte 128 (int32 id, float32 lat, float32 lon,
//                  u16 heading x 65536/360 @12 and again @16, u16 ground
//                  speed in knots @18)
// Everything else is plain memory: what is written reads back.
#include <cstdint>
#include <string>
#include <vector>

namespace fsuipc {

// Simulator codes asked for at open.
constexpr uint32_t SIM_ANY = 0;
constexpr uint32_t SIM_FS2004 = 7;
constexpr uint32_t SIM_FSX = 8;

// Result codes.
constexpr unsigned long RESULT_OK = 0;
constexpr unsigned long RESULT_ALREADY_OPEN = 1;
constexpr unsigned long RESULT_NO_SIMULATOR = 2;   // no host world in this process
constexpr unsigned long RESULT_WRONG_SIMULATOR = 3;
constexpr unsigned long RESULT_NOT_OPEN = 4;
constexpr unsigned long RESULT_SIZE = 5;           // the request does not fit
constexpr unsigned long RESULT_BAD_OFFSET = 6;     // beyond the offset space

// Opens the link. `buffer`/`bufferSize` is the caller's work buffer: the
// queued requests must fit in it (each takes 16 bytes plus its data); null
// gives the default of 16384. 1 on success, else 0 with *result set.
int Open(uint32_t simCode, unsigned long* result, uint8_t* buffer = nullptr, uint32_t bufferSize = 0);
// Queue one transfer; 0 when not open or it does not fit (nothing queued).
int Read(uint32_t offset, uint32_t size, void* dst, unsigned long* result = nullptr);
int Write(uint32_t offset, uint32_t size, const void* src, unsigned long* result = nullptr);
// Runs the queue: reads fill their destinations, writes reach the world.
// 1 on success; 0 when not open or the host world has gone (queue dropped).
int Process(unsigned long* result = nullptr);
void Close();
bool IsOpen();

// ---------------------------------------------------------------- host side
// The simulator the stand-in presents (SIM_FSX unless set). An open for
// SIM_ANY or this code succeeds while a host runs.
void SetServedSimulator(uint32_t code);

struct WriteRecord {
    int64_t simTimeMs = 0;
    uint32_t offset = 0;
    std::vector<uint8_t> bytes;
};
const std::vector<WriteRecord>& Writes();
void ClearWrites();
// Closes the link and zeroes the offset space and the records.
void ResetFsuipc();

// The 1024-byte weather record of a METAR text (station code at 8, pressure
// x16 at 40, visibility in 1/100 SM at 48, temperature at 58, dew point at
// 62, wind layers from 248, cloud layers from 636).
constexpr size_t kWeatherRecordSize = 1024;
void EncodeWeatherRecord(const std::string& icao, const std::string& metar, uint8_t* out);

} // namespace fsuipc
