#include "platform/win/bomtext.h"

#include <cstdint>

namespace win {

namespace {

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
    for (size_t k = 1; k < units; ++k) {
        const uint32_t u = unit(k);
        if (u >= 0xD800 && u < 0xDC00 && k + 1 < units) {
            const uint32_t v = unit(k + 1);
            if (v >= 0xDC00 && v < 0xE000) {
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
    out.reserve(2 * text.size() + 2);
    PutUnit(out, 0xFEFF, little);
    const auto b = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const auto follow = [&](size_t i) { return i < text.size() && (b(i) & 0xC0) == 0x80; };
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = b(i);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && c < 0xF8 && follow(i + 1) && follow(i + 2) && follow(i + 3)) {
            cp = (c & 0x07u) << 18 | (b(i + 1) & 0x3Fu) << 12 | (b(i + 2) & 0x3Fu) << 6 | (b(i + 3) & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && c < 0xF0 && follow(i + 1) && follow(i + 2)) {
            cp = (c & 0x0Fu) << 12 | (b(i + 1) & 0x3Fu) << 6 | (b(i + 2) & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && c < 0xE0 && follow(i + 1)) {
            cp = (c & 0x1Fu) << 6 | (b(i + 1) & 0x3Fu);
            n = 2;
        }
        // A byte that starts no sequence (text put together by a caller)
        // stands for the character of its own value.
        i += n;
        if (cp >= 0x10000 && cp < 0x110000) {
            cp -= 0x10000;
            PutUnit(out, 0xD800 + (cp >> 10), little);
            PutUnit(out, 0xDC00 + (cp & 0x3FF), little);
        } else {
            PutUnit(out, cp & 0xFFFF, little);
        }
    }
    return out;
}

const char* TextLineEnd(const std::string& text) {
    const size_t lf = text.find('\n');
    return lf != std::string::npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

} // namespace win
