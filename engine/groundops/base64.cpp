/*
 * Turns Base64 text into bytes by shifting six-bit values through a small accumulator; the double
 * decoding runs the single one over its own output.
 */
#include "engine/groundops/base64.h"

#include <cstddef>
#include <vector>

namespace {

int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

int Base64Decode(const char* text, char* out, int size) {
    if (!out || size <= 0) return 0;
    int n = 0;
    if (text) {
        unsigned bits = 0;
        int held = 0;
        for (const char* p = text; *p && n < size - 1; ++p) {
            const char c = *p;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            const int v = Sextet(c);
            if (v < 0) break;
            bits = (bits << 6) | static_cast<unsigned>(v);
            held += 6;
            // Two characters give the first byte: for "TW" the values 19 and 22 make 1238 with 12
            // bits held, and shifting out the 4 left over gives 77, 'M'.
            if (held >= 8) {
                held -= 8;
                out[n++] = static_cast<char>((bits >> held) & 0xFF);
            }
        }
    }
    out[n] = '\0';
    return n;
}

int Base64DecodeTwice(const char* text, char* out, int size) {
    if (!out || size <= 0) return 0;
    // The inner text is 4/3 of the outcome; room for the whole outcome.
    std::vector<char> inner(static_cast<size_t>(size) / 3 * 4 + 8);
    // The terminating zero written here ends the second pass, as would a zero byte inside the
    // inner text.
    Base64Decode(text, inner.data(), static_cast<int>(inner.size()));
    return Base64Decode(inner.data(), out, size);
}
