#pragma once
// Artwork of the device program's bitmaps, drawn here so the resource files
// can be rebuilt and checked byte for byte: the device face (2615), a lit
// function key (2617) and a lit message lamp (2620). The device gauge
// module has its own set: the same three, the screen's background (2616),
// the communicator's lamps it keeps hidden and the recorder gauge's image.
#include <cstdint>
#include <vector>

#include "platform/win/gdi.h"

namespace art {

struct BitmapArt {
    unsigned id;
    int width;
    int height;
};
constexpr BitmapArt kFace{2615, 368, 572};
constexpr BitmapArt kLitKey{2617, 36, 25};
constexpr BitmapArt kLitLamp{2620, 11, 31};
constexpr BitmapArt kAllArt[] = {kFace, kLitKey, kLitLamp};

constexpr BitmapArt kScreenBack{2616, 264, 210};
constexpr BitmapArt kRecorder{2613, 11, 10};
constexpr BitmapArt kWideLamp{2619, 279, 5};
// Every image of the gauge module's two gauges, ACARS list order, then FDR.
constexpr BitmapArt kGaugeArt[] = {
    kFace,          kScreenBack,    {2602, 32, 30}, {2603, 28, 28}, {2604, 28, 27}, {2605, 28, 27},
    {2606, 28, 27}, {2607, 28, 27}, {2608, 28, 27}, {2609, 28, 27}, {2610, 28, 27}, {2611, 28, 27},
    {2612, 28, 27}, {2614, 32, 30}, kLitKey,        kWideLamp,      kLitLamp,       kRecorder,
};

// The older communicator gauge's set: its face (2600), the screen's glass
// (2601), the key lamps 2602..2612, the capture lamp 2614 and the recorder
// image, at the sizes of its element list. Its keys and its lit lamps carry
// the keys' labels (F1..F11, KBD).
constexpr BitmapArt kLegacyFace{2600, 318, 290};
constexpr BitmapArt kLegacyScreen{2601, 240, 180};
constexpr BitmapArt kLegacyArt[] = {
    kLegacyFace,    kLegacyScreen,  {2602, 32, 30}, {2603, 28, 27}, {2604, 28, 27}, {2605, 28, 27},
    {2606, 28, 27}, {2607, 28, 27}, {2608, 28, 27}, {2609, 28, 27}, {2610, 28, 27}, {2611, 28, 27},
    {2612, 28, 27}, {2614, 32, 30}, kRecorder,
};
bool EncodeLegacyArt(unsigned id, std::vector<uint8_t>* out);

// The communicator gauge's face and screen, then its lamps (the device
// gauge's lamp images, labelled F1..F11 and KBD as its face's keys are),
// the three images it keeps hidden and the FDR gauge's mark.
constexpr BitmapArt kCommFace{2600, 318, 292};
constexpr BitmapArt kCommScreen{2601, 244, 170};
constexpr BitmapArt kCommArt[] = {
    kCommFace,      kCommScreen,    {2602, 32, 30}, {2603, 28, 28}, {2604, 28, 27}, {2605, 28, 27},
    {2606, 28, 27}, {2607, 28, 27}, {2608, 28, 27}, {2609, 28, 27}, {2610, 28, 27}, {2611, 28, 27},
    {2612, 28, 27}, {2614, 32, 30}, kLitKey,        kWideLamp,      kLitLamp,       kRecorder,
};
// Its bytes: an 8-bit BMP where it fits, else a 24-bit one.
bool EncodeCommArt(unsigned id, std::vector<uint8_t>* out);

// One of the bitmaps above as a new bitmap (the caller deletes it); null for
// an unknown id.
win::HBITMAP DrawArt(unsigned id);

// The bytes of its resource file: a 24-bit BMP.
bool EncodeArt(unsigned id, std::vector<uint8_t>* out);
// The same for the gauge module's set: an 8-bit BMP where the image has at
// most 256 colours (the face does), else a 24-bit one.
bool EncodeGaugeArt(unsigned id, std::vector<uint8_t>* out);

} // namespace art
