#include "engine/core/linereader.h"

#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "engine/core/strings.h"

LineReader Reader;
SliceTable SliceLines = {SliceLineMaxDefault, 0, {}};
const char* MetarTextSource = nullptr;

namespace {

constexpr int LineSize = static_cast<int>(sizeof Reader.Line);
constexpr int TokenSize = static_cast<int>(sizeof Reader.Token);
constexpr int MetarTokenWidth = 64;   // characters a METAR group keeps

// Reading past the buffer (a caller stepping over a final NUL) sees NUL.
char At(int pos) {
    if (pos < 0 || pos >= LineSize) return '\0';
    return Reader.Line[pos];
}

// toupper of every byte, once (the programs never change the locale).
struct UpperTable {
    char map[256];
    UpperTable() {
        for (int c = 0; c < 256; ++c) map[c] = static_cast<char>(std::toupper(c));
    }
};
const UpperTable UpperOf;

char Upper(char c) { return UpperOf.map[static_cast<unsigned char>(c)]; }

// The characters that end a field, for each choice of the keep flags.
struct StopTables {
    bool stops[8][256];
    StopTables() {
        for (int k = 0; k < 8; ++k) {
            bool* t = stops[k];
            for (int c = 0; c < 256; ++c) t[c] = false;
            t[0] = t[static_cast<unsigned char>('\r')] = t[static_cast<unsigned char>('\n')] = true;
            t[static_cast<unsigned char>(':')] = !(k & 1);
            t[static_cast<unsigned char>('=')] = !(k & 2);
            t[static_cast<unsigned char>(',')] = !(k & 4);
        }
    }
};
const StopTables Stops;

int KeepIndex(int flags) {
    return ((flags & RT_KEEPCOLON) ? 1 : 0) | ((flags & RT_KEEPEQUALS) ? 2 : 0) | ((flags & RT_KEEPCOMMA) ? 4 : 0);
}

const bool* StopsFor(int flags) { return Stops.stops[KeepIndex(flags)]; }

// True when one of eight characters ends a plain field (NUL, line end,
// ':', '=', ',') or, for the reads that drop them, is a tab. Any of these
// sends the reader to its character-by-character loop.
bool AnyOf8(const char* p, bool tabs) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    auto has = [&](unsigned char c) {
        const uint64_t x = w ^ (ones * c);
        return ((x - ones) & ~x & highs) != 0;
    };
    return has(0) || has('\r') || has('\n') || has(':') || has('=') || has(',') || (tabs && has('\t'));
}

int Clamp(int used, int size) { return used < 0 || used > size ? size : used; }

// Zeroes the token's first `width` bytes (bytes past TokenUsed are zero
// already, so only the part below it is written).
void ClearToken(int width) {
    if (width <= 0 || width > TokenSize) width = TokenSize;
    const int used = Clamp(Reader.TokenUsed, TokenSize);
    std::memset(Reader.Token, 0, static_cast<size_t>(width < used ? width : used));
    Reader.TokenUsed = width < used ? used : 0;
}

// The token now holds `kept` characters and its terminator.
void TokenWritten(int kept) {
    if (kept + 1 > Reader.TokenUsed) Reader.TokenUsed = kept + 1;
}

void ClearLine() {
    const int used = Clamp(Reader.LineUsed, LineSize);
    std::memset(Reader.Line, 0, static_cast<size_t>(used));
    Reader.LineUsed = 0;
}

// The simple readers: copy up to width characters until one of the stop
// characters, mode 0 as read, 1 upper-case, 2 upper-case without dots.
void ReadUntil(const char* stops, int width, int mode) {
    ClearToken(width + 1);
    int kept = 0;
    while (kept < width) {
        const char c = At(Reader.Position);
        if (c == '\0' || std::strchr(stops, c)) break;
        ++Reader.Position;
        if (mode == 2 && c == '.') continue;
        Reader.Token[kept++] = mode ? Upper(c) : c;
    }
    Reader.Token[kept] = '\0';
    TokenWritten(kept);
}

} // namespace

int ReadTokenMax(int flags, int width) {
    if (width <= 0 || width > TokenSize) width = TokenSize;
    ClearToken(width);
    int kept = 0;
    if ((flags & ~(RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS | RT_KEEPCOMMA)) == 0) {
        // A field read as it stands, up to its separator: straight from the
        // line through a table of the characters that end it. Only the plain
        // reads (no flags or upper-case alone) drop tabs.
        int pos = Reader.Position;
        if (pos < 0 || pos >= LineSize) {
            Reader.Token[0] = '\0';
            TokenWritten(0);
            return 0;
        }
        const bool* stops = StopsFor(flags);
        const bool dropTabs = flags == 0 || flags == RT_UPPER;
        const bool upper = flags & RT_UPPER;
        const char* line = Reader.Line;
        const int last = width - 1;
        // Eight characters at a time while none of them ends the field.
        while (kept + 8 <= last && pos + 8 <= LineSize && !AnyOf8(line + pos, dropTabs)) {
            for (int i = 0; i < 8; ++i) Reader.Token[kept + i] = upper ? Upper(line[pos + i]) : line[pos + i];
            kept += 8;
            pos += 8;
        }
        while (pos < LineSize && kept < last) {
            const char c = line[pos];
            if (stops[static_cast<unsigned char>(c)]) break;
            ++pos;
            if (dropTabs && c == '\t') continue;
            Reader.Token[kept++] = upper ? Upper(c) : c;
        }
        Reader.Position = pos;
        Reader.Token[kept] = '\0';
        TokenWritten(kept);
        return kept;
    }
    bool ended = false;
    for (;;) {
        const char c = At(Reader.Position);
        if (c == '\0' || c == '\r' || c == '\n') break;
        if (c == ':' && !(flags & RT_KEEPCOLON)) break;
        if (c == '=' && !(flags & RT_KEEPEQUALS)) break;
        if (c == ',' && !(flags & RT_KEEPCOMMA)) break;
        if (kept >= width - 1) break;
        ++Reader.Position;

        if (flags == 0 || flags == RT_UPPER) {
            if (c == '\t') continue;
            Reader.Token[kept++] = flags ? Upper(c) : c;
            continue;
        }
        const bool blank = c == ' ' || c == '\t';
        if (kept > 0 && ((c == ';' && (flags & RT_SEMIENDS)) || (blank && (flags & RT_BLANKENDS)))) ended = true;
        if (kept == 0 && blank && (flags & RT_SKIPLEAD)) continue;
        if ((flags & RT_NODOT) && c == '.') continue;
        if (ended) continue;
        Reader.Token[kept++] = (flags & RT_UPPER) ? Upper(c) : c;
    }
    Reader.Token[kept] = '\0';
    TokenWritten(kept);
    return kept;
}

int ReadToken(int flags) { return ReadTokenMax(flags, TokenSize); }

bool ReadShortField(int flags, char* out, int size, int* kept) {
    if ((flags & ~RT_UPPER) != 0 || !out || size <= 1 || size > TokenSize) return false;
    int pos = Reader.Position;
    if (pos < 0 || pos >= LineSize) return false;
    const bool* stops = StopsFor(flags);
    const bool upper = flags & RT_UPPER;
    const char* line = Reader.Line;
    int n = 0;
    for (; pos < LineSize; ++pos) {
        const char c = line[pos];
        if (stops[static_cast<unsigned char>(c)]) break;
        if (c == '\t' || n >= size - 1) return false;
        out[n++] = upper ? Upper(c) : c;
    }
    out[n] = '\0';
    Reader.Position = pos;
    *kept = n;
    return true;
}

int ReadValue(int upper) {
    ReadUntil("=;,\r\n", 260, upper ? 1 : 0);
    if (Reader.Token[0]) TrimBlanks(Reader.Token);
    return 0;
}

int ReadTokenColon(int mode) {
    ReadUntil(":=|\t\r\n", 255, mode == 0 ? 0 : (mode == 2 ? 2 : 1));
    return 0;
}

int ReadTokenSlash(int mode) {
    ReadUntil("/,", 255, mode == 0 ? 0 : (mode == 2 ? 2 : 1));
    return 0;
}

int ReadTokenList(int upper) {
    ReadUntil("/;|,\r\n", 255, upper ? 1 : 0);
    return 0;
}

int ReadTokenBlank(int upper) {
    ReadUntil(" =,", 64, upper ? 1 : 0);
    return 0;
}

int ReadRestOfLine(int upper) {
    ReadUntil("\r\n", 256, upper ? 1 : 0);
    return 0;
}

int ReadMetarToken(int digitsOnly) {
    const char* text = MetarTextSource ? MetarTextSource : "";
    ReadMetarTokenIn(digitsOnly, static_cast<int>(std::strlen(text)));
    return 0;
}

int ReadMetarTokenIn(int digitsOnly, int length) {
    const char* text = MetarTextSource ? MetarTextSource : "";
    if (Reader.Position < 0 || Reader.Position > length) return 0;
    ClearToken(MetarTokenWidth + 1);
    int kept = 0;
    while (kept < MetarTokenWidth) {
        const char c = text[Reader.Position];
        if (c == '\0' || c == ' ' || c == '&' || c == ';') break;
        if (digitsOnly && !(c >= '0' && c <= '9')) break;
        ++Reader.Position;
        const unsigned char u = static_cast<unsigned char>(c);
        Reader.Token[kept++] = (u < 32 || u >= 128) ? '%' : c;
    }
    Reader.Token[kept] = '\0';
    TokenWritten(kept);
    return kept;
}

void SetLine(const char* text) {
    ClearLine();
    size_t n = 0;
    if (text) {
        n = std::strlen(text);
        if (n > sizeof Reader.Line - 1) n = sizeof Reader.Line - 1;
        std::memcpy(Reader.Line, text, n);
    }
    Reader.LineUsed = static_cast<int>(n) + 1;
    Reader.Position = 0;
    Reader.Length = static_cast<int>(std::strlen(Reader.Line));
}

int ReadLine(FILE* fp, int maxChars) {
    ClearLine();
    Reader.Position = 0;
    Reader.Length = 0;
    if (!fp) return 0;
    if (maxChars <= 0 || maxChars > LineSize - 1) maxChars = LineSize - 1;
    // fgets writes at most maxChars + 1 bytes; past the terminator the
    // line stays as cleared.
    Reader.LineUsed = maxChars + 1;
    if (!std::fgets(Reader.Line, maxChars + 1, fp)) return 0;
    Reader.Length = static_cast<int>(std::strlen(Reader.Line));
    // The line was all zero before, so its first line end is where fgets
    // stopped (a NUL inside the line does not stop it). Without one it may
    // have filled the whole read.
    const void* end = std::memchr(Reader.Line, '\n', static_cast<size_t>(maxChars));
    if (end) Reader.LineUsed = static_cast<int>(static_cast<const char*>(end) - Reader.Line) + 2;
    return 1;
}

void StartLineBlocks(LineBlocks& blocks, FILE* fp) {
    blocks.File = fp;
    blocks.Begin = blocks.End = 0;
    blocks.AtEnd = fp ? 0 : 1;
}

int ReadLineFrom(LineBlocks& blocks, int maxChars) {
    const int used = Clamp(Reader.LineUsed, LineSize);
    Reader.Position = 0;
    Reader.Length = 0;
    if (!blocks.File) {
        ClearLine();
        return 0;
    }
    if (maxChars <= 0 || maxChars > LineSize - 1) maxChars = LineSize - 1;
    const int size = static_cast<int>(sizeof blocks.Block);
    if (blocks.End - blocks.Begin < maxChars && !blocks.AtEnd) {
        // Keep the unread rest and fill the block behind it.
        const int rest = blocks.End - blocks.Begin;
        std::memmove(blocks.Block, blocks.Block + blocks.Begin, static_cast<size_t>(rest));
        blocks.Begin = 0;
        blocks.End = rest;
        while (blocks.End < size) {
            const size_t got =
                std::fread(blocks.Block + blocks.End, 1, static_cast<size_t>(size - blocks.End), blocks.File);
            if (got == 0) {
                blocks.AtEnd = 1;
                break;
            }
            blocks.End += static_cast<int>(got);
        }
    }
    const int left = blocks.End - blocks.Begin;
    if (left == 0) {
        // fgets at the end leaves the cleared line.
        std::memset(Reader.Line, 0, static_cast<size_t>(used));
        Reader.LineUsed = maxChars + 1;
        return 0;
    }
    // As fgets: up to and with the first line end, at most maxChars
    // characters (a NUL does not stop it); the rest of the line is zero.
    const char* from = blocks.Block + blocks.Begin;
    const int limit = left < maxChars ? left : maxChars;
    const void* end = std::memchr(from, '\n', static_cast<size_t>(limit));
    const int n = end ? static_cast<int>(static_cast<const char*>(end) - from) + 1 : limit;
    std::memcpy(Reader.Line, from, static_cast<size_t>(n));
    if (used > n) std::memset(Reader.Line + n, 0, static_cast<size_t>(used - n));
    Reader.Line[n] = '\0';
    blocks.Begin += n;
    // strlen of the line, measured in the block (the line's bytes were
    // only just written).
    const void* nul = std::memchr(from, '\0', static_cast<size_t>(n));
    Reader.Length = nul ? static_cast<int>(static_cast<const char*>(nul) - from) : n;
    Reader.LineUsed = end ? n + 1 : maxChars + 1;
    return 1;
}

int ForEachConfigLine(FILE* fp, void (*onKey)(const char* key, void* ctx), void* ctx) {
    if (!fp) return -1;
    int handed = 0;
    for (;;) {
        const int got = ReadLine(fp, 255);
        if (!got) break;
        if (Reader.Length < 2) {
            if (std::feof(fp)) break;
            continue;
        }
        if (Reader.Line[0] == ';') continue;
        if (ReadToken(RT_KEY) == 0) continue;
        char key[sizeof Reader.Token];
        std::memcpy(key, Reader.Token, sizeof key);
        ++handed;
        if (onKey) onKey(key, ctx);
    }
    return handed;
}

int SliceText(const char* text, int width, int indent) {
    char work[2048];
    size_t n = text ? std::strlen(text) : 0;
    if (n > sizeof work - 1) n = sizeof work - 1;
    if (n) std::memcpy(work, text, n);
    work[n] = '\0';

    int max = SliceLines.SliceLineMax;
    if (max < 1 || max > static_cast<int>(sizeof SliceLines.Lines / sizeof SliceLines.Lines[0]))
        max = static_cast<int>(sizeof SliceLines.Lines / sizeof SliceLines.Lines[0]);
    std::memset(SliceLines.Lines, 0, sizeof SliceLines.Lines);
    SliceLines.SliceCount = 0;
    if (width < 1) width = 1;
    if (width > 254) width = 254;

    const int slotSize = static_cast<int>(sizeof SliceLines.Lines[0]);
    char line[512];
    int len = 0;
    int lineStart = 0;  // characters of the line that came from the indent
    auto store = [&]() -> bool {
        if (SliceLines.SliceCount >= max) return false;
        char* slot = SliceLines.Lines[SliceLines.SliceCount++];
        int copy = len < slotSize - 2 ? len : slotSize - 2;
        std::memcpy(slot, line, static_cast<size_t>(copy));
        slot[copy] = '\n';
        slot[copy + 1] = '\0';
        return true;
    };
    auto startLine = [&]() {
        len = 0;
        lineStart = 0;
        if (indent) {
            std::memcpy(line, "    ", 4);
            len = lineStart = 4;
        }
    };

    len = 0;
    int i = 0;
    while (work[i]) {
        line[len++] = work[i++];
        if (len > width) {
            int blank = -1;
            for (int k = len - 1; k >= 0; --k)
                if (line[k] == ' ') {
                    blank = k;
                    break;
                }
            if (blank >= 0) {
                // The blank stays on this line and starts the next one too.
                i -= len - blank;
                len = blank + 1;
            } else {
                i -= len - lineStart;
                len = 0;
            }
            if (i < 0) i = 0;
            if (!store()) return SliceLines.SliceCount;
            startLine();
        }
    }
    store();

    if (!indent) {
        for (int k = 0; k < SliceLines.SliceCount; ++k) {
            char* s = SliceLines.Lines[k];
            if (s[0] == ' ') std::memmove(s, s + 1, std::strlen(s));
        }
    }
    return SliceLines.SliceCount;
}
