#pragma once
// The FSUIPC weather record the last FSUIPC request read.
#include <cstdint>

constexpr int FsuipcRecordSize = 1024;
extern uint8_t FsuipcWeatherRecord[FsuipcRecordSize];
