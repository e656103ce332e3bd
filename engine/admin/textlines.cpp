/*
 * Holds a whole text file in memory and hands it out line by line, from plain or UTF-16LE bytes.
 * OpenTextLines fills Bytes and lets TextLinesFrom find the encoding; NextTextLine then moves Pos
 * forward with each call. The same TextLines must be passed throughout, since it holds the only
 * reading position.
 */
#include "engine/admin/textlines.h"

#include <cstdio>

#include "platform/win/files.h"

bool OpenTextLines(const char* winPath, TextLines* t) {
    t->Bytes.clear();
    t->Pos = 0;
    t->Wide = false;
    FILE* fp = win::OpenFile(winPath, "rb");
    if (!fp) return false;
    char block[65536];
    size_t got;
    // These files are small; a runaway one is read up to a bound.
    while ((got = std::fread(block, 1, sizeof block, fp)) > 0 && t->Bytes.size() < (64u << 20))
        t->Bytes.append(block, got);
    std::fclose(fp);
    TextLinesFrom(nullptr, 0, t);
    return true;
}

void TextLinesFrom(const void* data, size_t size, TextLines* t) {
    // Null data keeps the bytes already loaded, which is how OpenTextLines uses this function.
    if (data) t->Bytes.assign(static_cast<const char*>(data), size);
    const std::string& b = t->Bytes;
    t->Wide = b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xFE;
    // Starts after the two marker bytes, so they never appear in the first line.
    t->Pos = t->Wide ? 2 : 0;
}

bool NextTextLine(TextLines* t, char* out, int outSize, int maxChars, bool* emptyWide) {
    if (emptyWide) *emptyWide = false;
    if (outSize <= 0) return false;
    out[0] = '\0';
    const std::string& b = t->Bytes;
    int n = 0;
    int taken = 0;
    if (t->Wide) {
        // An odd last byte is no character.
        if (t->Pos + 1 >= b.size()) return false;
        bool content = false;
        while (t->Pos + 1 < b.size() && taken < maxChars) {
            const unsigned unit = static_cast<unsigned char>(b[t->Pos]) | (static_cast<unsigned char>(b[t->Pos + 1]) << 8);
            t->Pos += 2;
            ++taken;
            const char ch = unit < 256 ? static_cast<char>(unit) : '?';
            if (unit != '\n' && unit != '\r') content = true;
            // A character beyond outSize - 1 is still consumed and lost, whereas one beyond
            // maxChars stays for the next call.
            if (n < outSize - 1) out[n++] = ch;
            if (unit == '\n') break;
        }
        out[n] = '\0';
        if (emptyWide) *emptyWide = !content;
        return true;
    }
    if (t->Pos >= b.size()) return false;
    while (t->Pos < b.size() && taken < maxChars) {
        const char ch = b[t->Pos++];
        ++taken;
        if (n < outSize - 1) out[n++] = ch;
        if (ch == '\n') break;
    }
    out[n] = '\0';
    return true;
}
