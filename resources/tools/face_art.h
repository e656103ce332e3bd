#pragma once
// Artwork of the device program's bitmaps, drawn here so the resource files
// can be rebuilt and checked byte for byte: the device face (2615), a lit
// function key (2617) and a lit message lamp (2620).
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

// One of the bitmaps above as a new bitmap (the caller deletes it); null for
// an unknown id.
win::HBITMAP DrawArt(unsigned id);

// The bytes of its resource file: a 24-bit BMP.
bool EncodeArt(unsigned id, std::vector<uint8_t>* out);

} // namespace art
