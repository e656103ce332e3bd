/*
 * Walks the shared Reader through a statement: NextField moves to the next value and leaves it in
 * Reader.Token, where Is compares it and the Token functions convert it. Param joins the step and
 * the comparison for parameter names. Each step replaces the token before it, so a value must be
 * used or copied before the next one is read.
 */
#include "engine/missions/reading.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/strings.h"
#include "engine/missions/objects.h"
#include "engine/state/folders.h"
#include "engine/world/airports.h"

int NextField(int flags) {
    if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
    return ReadToken(flags);
}

const char* StatementText() {
    // One static buffer serves all callers, so the text lasts only until the next call.
    static char text[sizeof Reader.Line];
    scpy(text, sizeof text, Reader.Line);
    StripCrLf(text);
    return text;
}

bool Is(const char* name) { return std::strcmp(Reader.Token, name) == 0; }

bool Param(const char* name) {
    NextField(RT_UPPER);
    return Is(name);
}

int TextToInt(const char* text) {
    errno = 0;
    long v = std::strtol(text ? text : "", nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

int TokenInt() { return TextToInt(Reader.Token); }

int16_t TokenInt16() {
    const int v = TokenInt();
    // 40000 becomes 32767 here instead of wrapping to a negative number.
    return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

double TokenReal() {
    const double v = std::atof(Reader.Token);
    // Text such as "inf" or "nan" gives 0.
    return std::isfinite(v) ? v : 0.0;
}

int FindIcaoKeepLine(const char* code) {
    static LineReader saved;
    saved = Reader;
    const int index = FindIcao(code);
    Reader = saved;
    return index;
}

void MissionLogF(const char* fmt, ...) {
    char line[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    MissionLog(line);
}

int ContractsPath(char* out, int size, const char* a, const char* b, const char* c, const char* d) {
    if (!out || size <= 0) return 0;
    const int n = std::snprintf(out, static_cast<size_t>(size), "%sSkyhollow\\Contracts\\%s%s%s%s",
                                Folders.RootFolder, a ? a : "", b ? b : "", c ? c : "", d ? d : "");
    return n >= 0 && n < size ? 1 : 0;
}
