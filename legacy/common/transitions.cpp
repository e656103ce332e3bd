// The transition altitude table.
#include "legacy/common/transitions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "platform/win/files.h"

namespace legacy {

namespace {

// Room for a pattern and the three wildcards of its longest form.
constexpr int FormSize = TransitionPatternMax + 4;

bool EndsWith(const char* text, size_t length, const char* tail) {
    const size_t n = std::strlen(tail);
    return length >= n && std::memcmp(text + length - n, tail, n) == 0;
}

// The pattern's forms: one, or two for ".{2,3}". Returns the count.
int ExpandPattern(const char* token, char (&first)[FormSize], char (&second)[FormSize]) {
    char pattern[TransitionPatternMax + 1];
    // Blanks around a pattern are no part of it.
    while (*token == ' ') ++token;
    size_t length = strnlen(token, sizeof pattern - 1);
    std::memcpy(pattern, token, length);
    pattern[length] = '\0';
    while (length > 0 && pattern[length - 1] == ' ') pattern[--length] = '\0';

    int wild = 0;   // wildcards of the first form; the second has one more
    int forms = 1;
    if (EndsWith(pattern, length, ".{2}")) {
        length -= 4;
        wild = 2;
    } else if (EndsWith(pattern, length, ".{2,3}")) {
        length -= 6;
        wild = 2;
        forms = 2;
    }
    int n = 0;
    for (size_t i = 0; i < length; ++i)
        if (pattern[i] != '.') first[n++] = pattern[i];
    for (int i = 0; i < wild; ++i) first[n++] = '?';
    first[n] = '\0';
    if (forms == 2) std::snprintf(second, sizeof second, "%s?", first);
    else second[0] = '\0';
    return forms;
}

} // namespace

int MatchPattern(const char* code, const char* pattern) {
    if (!code || !pattern || !code[0] || !pattern[0]) return -1;
    const size_t n = std::strlen(code);
    if (std::strlen(pattern) != n) return -1;
    for (size_t i = 0; i < n; ++i)
        if (pattern[i] != '?' && pattern[i] != code[i]) return 0;
    return 1;
}

int LoadTransitions(const char* icao) {
    char path[FolderSize + 32];
    std::snprintf(path, sizeof path, "%s%s", Folders.Config, TransitionsFile);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    // A code longer than any form matches nothing; it is never cut to fit.
    char code[2 * FormSize];
    if (!icao || strnlen(icao, sizeof code) >= sizeof code) icao = "";
    std::snprintf(code, sizeof code, "%s", icao);
    for (char* c = code; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));

    while (ReadLine(fp)) {
        if (Reader.Length == 0 || Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n')
            continue;
        const char* equals = static_cast<const char*>(std::memchr(Reader.Line, '=', static_cast<size_t>(Reader.Length)));
        if (!equals) continue;   // no altitude: not a rule
        Reader.Pos = 0;
        for (;;) {
            ReadTokenColon(1);
            char first[FormSize], second[FormSize];
            const int forms = ExpandPattern(Reader.Token, first, second);
            if (MatchPattern(code, first) == 1 || (forms == 2 && MatchPattern(code, second) == 1)) {
                const int altitude = TextNumber(equals + 1);
                std::fclose(fp);
                return altitude;
            }
            const int at = Reader.Pos;
            if (at >= Reader.Length || (Reader.Line[at] != ':' && Reader.Line[at] != '|')) break;
            Reader.Pos = at + 1;
        }
    }
    std::fclose(fp);
    return 1;
}

} // namespace legacy
