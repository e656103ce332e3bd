#pragma once
// A bounded text builder for the weather texts: appends never overrun the
// buffer and always leave it terminated. Faster than formatted printing,
// which matters for the parser's rebuilt text.
#include <cstring>

struct TextOut {
    char* Buf;
    int Size;
    int Len;

    TextOut(char* buf, int size) : Buf(buf), Size(size), Len(0) {
        if (Size > 0) Buf[0] = '\0';
    }
    void Put(const char* s) {
        while (*s && Len < Size - 1) Buf[Len++] = *s++;
        Buf[Len] = '\0';
    }
    void Char(char c) {
        if (Len < Size - 1) Buf[Len++] = c;
        Buf[Len] = '\0';
    }
    // An integer with at least `width` digits, zero-padded, as "%0*d".
    void Int(int v, int width = 1) {
        char tmp[16];
        int n = 0;
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        do {
            tmp[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        if (v < 0) {
            Char('-');
            --width;
        }
        for (int i = n; i < width; ++i) Char('0');
        while (n) Char(tmp[--n]);
    }
};
