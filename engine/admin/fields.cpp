/*
 * Cuts the long line buffer into fields: both readers copy from Reader.Position into Reader.Token
 * and leave the position on the separator, so a caller must step past it before reading the next
 * field.
 */
#include "engine/admin/fields.h"

#include <cctype>
#include <cstring>

#include "engine/core/linereader.h"

char LongLine[LongLineSize];

namespace {

int GetField(int upper, int width) {
    std::memset(Reader.Token, 0, sizeof Reader.Token);
    Reader.TokenUsed = 0;
    const int len = static_cast<int>(strnlen(LongLine, sizeof LongLine));
    int pos = Reader.Position;
    if (pos < 0) pos = 0;
    int n = 0;
    for (; pos < len; ++pos) {
        const char ch = LongLine[pos];
        if (ch == '=' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ',') break;
        // Characters past the width are dropped, but the scan still runs on to the separator.
        if (n < width && n < static_cast<int>(sizeof Reader.Token) - 1)
            Reader.Token[n++] = upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    }
    Reader.TokenUsed = n;
    Reader.Position = pos;
    return 0;
}

} // namespace

int GetField64(int upper) { return GetField(upper, 64); }
int GetFieldLong(int upper) { return GetField(upper, 511); }
