#pragma once
// The AI traffic watch's reading of the FSUIPC traffic block.

struct TrafficSlotView {
    int Slot;
    int Id;
    double Latitude;
    double Longitude;
    double Heading;     // degrees
};

// The used slots (non-zero id) of a traffic block of size bytes, at most
// max of them, into out; their count. The slot count the block gives is
// bounded by the block's size.
int DecodeTrafficSlots(const unsigned char* table, int size, TrafficSlotView* out, int max);
// The 12-byte freeze command of FSUIPC offset 0x2900.
constexpr int FreezeCommandSize = 12;
constexpr int FreezeCommandWord = 66048;
void EncodeFreezeCommand(int id, int flag, unsigned char out[FreezeCommandSize]);
