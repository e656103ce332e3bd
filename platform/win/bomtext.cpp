/*
 * Converts file bytes between UTF-16 with a byte-order mark and UTF-8. DecodeBomText picks the
 * encoding from the first two bytes and joins surrogate pairs; EncodeBomText takes that encoding
 * back and walks the text with NextTextCodePoint. Lone surrogates and bytes that start no sequence
 * are passed through instead of failing, which is what lets a decoded file be written back
 * unchanged.
 */
#include "platform/win/bomtext.h"

#include <cstdint>

namespace win {

namespace {

// Takes lone surrogates as well: 0xD800 comes out as ED A0 80, the form NextTextCodePoint reads
// back.
void PutUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void PutUnit(std::string& out, uint32_t unit, bool little) {
    const char lo = static_cast<char>(unit & 0xFF), hi = static_cast<char>(unit >> 8 & 0xFF);
    out += little ? lo : hi;
    out += little ? hi : lo;
}

} // namespace

// text must not be the same string as bytes, since it is cleared before bytes is read.
bool DecodeBomText(const std::string& bytes, std::string* text, BomEncoding* encoding) {
    text->clear();
    const auto b = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const bool le = bytes.size() >= 2 && b(0) == 0xFF && b(1) == 0xFE;
    const bool be = bytes.size() >= 2 && b(0) == 0xFE && b(1) == 0xFF;
    if (!le && !be) {
        *encoding = BomEncoding::Bytes;
        *text = bytes;
        return true;
    }
    *encoding = le ? BomEncoding::Utf16Le : BomEncoding::Utf16Be;
    if (bytes.size() % 2 != 0) return false;
    const size_t units = bytes.size() / 2;
    auto unit = [&](size_t k) -> uint32_t {
        const uint32_t x = b(2 * k), y = b(2 * k + 1);
        return le ? (x | y << 8) : (x << 8 | y);
    };
    text->reserve(units);
    // Starts at 1 to leave out the mark, which EncodeBomText puts back.
    for (size_t k = 1; k < units; ++k) {
        const uint32_t u = unit(k);
        if (u >= 0xD800 && u < 0xDC00 && k + 1 < units) {
            const uint32_t v = unit(k + 1);
            if (v >= 0xDC00 && v < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                PutUtf8(*text, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++k;
                continue;
            }
        }
        PutUtf8(*text, u);
    }
    return true;
}

std::string EncodeBomText(const std::string& text, BomEncoding encoding) {
    if (encoding == BomEncoding::Bytes) return text;
    const bool little = encoding == BomEncoding::Utf16Le;
    std::string out;
    // Enough for the worst case, one unit per text byte, plus the mark.
    out.reserve(2 * text.size() + 2);
    PutUnit(out, 0xFEFF, little);
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextTextCodePoint(text, &i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            PutUnit(out, 0xD800 + (cp >> 10), little);
            PutUnit(out, 0xDC00 + (cp & 0x3FF), little);
        } else {
            PutUnit(out, cp, little);
        }
    }
    return out;
}

uint32_t NextTextCodePoint(const std::string& s, size_t* i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(*i);
    // C0, C1 and F5 upwards start no valid sequence, so they count as single bytes, as do stray
    // continuation bytes.
    const int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    uint32_t v = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (*i + k >= s.size() || (b(*i + k) & 0xC0) != 0x80) {
            // A cut or broken sequence gives up only its first byte; the rest is read again by the
            // next call.
            ++*i;
            return c;
        }
        v = v << 6 | (b(*i + k) & 0x3F);
    }
    const uint32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    // Refuses overlong forms: E0 80 80 gives 0, which is below 0x800, so E0 stands alone.
    if (extra > 0 && (v < least || v > 0x10FFFF)) {
        ++*i;
        return c;
    }
    *i += static_cast<size_t>(extra) + 1;
    return extra == 0 ? c : v;
}

const char* TextLineEnd(const std::string& text) {
    const size_t lf = text.find('\n');
    return lf != std::string::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace win
