#include "engine/core/linereader.h"

#include <cctype>
#include <cstring>

#include "engine/core/strings.h"

LineReader Reader;
SliceTable SliceLines = {SliceLineMaxDefault, 0, {}};
const char* MetarTextSource = nullptr;

namespace {

constexpr int LineSize = static_cast<int>(sizeof Reader.Line);
constexpr int TokenSize = static_cast<int>(sizeof Reader.Token);

// Reading past the buffer (a caller stepping over a final NUL) sees NUL.
char At(int pos) {
    if (pos < 0 || pos >= LineSize) return '\0';
    return Reader.Line[pos];
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

void ClearToken(int width) {
    if (width <= 0 || width > TokenSize) width = TokenSize;
    std::memset(Reader.Token, 0, static_cast<size_t>(width));
}

// The simple readers: copy up to width - 1 characters until one of the
// stop characters, mode 0 as read, 1 upper-case, 2 upper-case without dots.
void ReadUntil(const char* stops, int width, int mode) {
    ClearToken(width);
    int kept = 0;
    while (kept < width - 1) {
        const char c = At(Reader.Position);
        if (c == '\0' || std::strchr(stops, c)) break;
        ++Reader.Position;
        if (mode == 2 && c == '.') continue;
        Reader.Token[kept++] = mode ? Upper(c) : c;
    }
    Reader.Token[kept] = '\0';
}

} // namespace

int ReadTokenMax(int flags, int width) {
    if (width <= 0 || width > TokenSize) width = TokenSize;
    ClearToken(width);
    int kept = 0;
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
    return kept;
}

int ReadToken(int flags) { return ReadTokenMax(flags, TokenSize); }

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
    const int len = static_cast<int>(std::strlen(text));
    if (Reader.Position < 0 || Reader.Position > len) return 0;
    ClearToken(64);
    int kept = 0;
    while (kept < 63) {
        const char c = text[Reader.Position];
        if (c == '\0' || c == ' ' || c == '&' || c == ';') break;
        if (digitsOnly && !(c >= '0' && c <= '9')) break;
        ++Reader.Position;
        const unsigned char u = static_cast<unsigned char>(c);
        Reader.Token[kept++] = (u < 32 || u >= 128) ? '%' : c;
    }
    Reader.Token[kept] = '\0';
    return 0;
}

void SetLine(const char* text) {
    std::memset(Reader.Line, 0, sizeof Reader.Line);
    if (text) {
        size_t n = std::strlen(text);
        if (n > sizeof Reader.Line - 1) n = sizeof Reader.Line - 1;
        std::memcpy(Reader.Line, text, n);
    }
    Reader.Position = 0;
    Reader.Length = static_cast<int>(std::strlen(Reader.Line));
}

int ReadLine(FILE* fp, int maxChars) {
    std::memset(Reader.Line, 0, sizeof Reader.Line);
    Reader.Position = 0;
    Reader.Length = 0;
    if (!fp) return 0;
    if (maxChars <= 0 || maxChars > LineSize - 1) maxChars = LineSize - 1;
    if (!std::fgets(Reader.Line, maxChars + 1, fp)) return 0;
    Reader.Length = static_cast<int>(std::strlen(Reader.Line));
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
