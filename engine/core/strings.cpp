#include "engine/core/strings.h"

#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "platform/win/clock.h"
#include "platform/win/random.h"

unsigned char OverrunFlag = 0;

namespace {
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }
} // namespace

int FormatCut(char* dest, int size, const char* format, ...) {
    if (!dest || size <= 0) return -1;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(dest, static_cast<size_t>(size), format, args);
    va_end(args);
    return n;
}

int scpy(char* dest, int size, const char* src) { return scpy_s(dest, size, src, 0); }

int scpy_s(char* dest, int size, const char* src, int offset) {
    if (size <= 0 || dest == nullptr) return -1;
    if (src == nullptr) src = "";
    if (offset < 0) offset = 0;
    const char* from = src;
    // Never step past the source's end, whatever offset the caller gives.
    for (int i = 0; i < offset && *from; ++i) ++from;

    int n = 0;
    const auto d = reinterpret_cast<std::uintptr_t>(dest), f = reinterpret_cast<std::uintptr_t>(from);
    const bool apart = d + static_cast<std::uintptr_t>(size) <= f || f + static_cast<std::uintptr_t>(size) <= d;
    if (apart) {
        // Most copies: measured, then copied whole.
        n = static_cast<int>(strnlen(from, static_cast<size_t>(size - 1)));
        std::memcpy(dest, from, static_cast<size_t>(n));
    } else {
        while (n < size - 1 && from[n] != '\0') {
            dest[n] = from[n];
            ++n;
        }
    }
    dest[n] = '\0';
    if (from[n] == '\0') return 1;

    const int sourceLength = static_cast<int>(std::strlen(from));
    if (sourceLength < size) return 1;

    // The report is built aside: dest or src may be the LogBuffer itself.
    char report[sizeof LogBuffer];
    int used = std::snprintf(report, sizeof report, "scpy_s() overrun - ds=%d, ss=%d - f400=", size, sourceLength);
    if (used < 0) used = 0;
    int keep = n < 366 ? n : 366;
    if (used + keep > static_cast<int>(sizeof report) - 1) keep = static_cast<int>(sizeof report) - 1 - used;
    std::memcpy(report + used, dest, static_cast<size_t>(keep));
    report[used + keep] = '\0';
    std::memcpy(LogBuffer, report, static_cast<size_t>(used + keep + 1));
    FlushLogBuf();
    OverrunFlag = 1;
    return 0;
}

int BoundedCat(char* dest, int size, const char* src) { return BoundedCatEx(dest, size, src, 1); }

int BoundedCatEx(char* dest, int size, const char* src, int truncate) {
    if (dest == nullptr || src == nullptr || src[0] == '\0' || size <= 0) return -1;
    const int have = static_cast<int>(std::strlen(dest));
    if (have > size - 1) return -1;
    const int add = static_cast<int>(std::strlen(src));
    if (have + add <= size - 1) {
        std::memcpy(dest + have, src, static_cast<size_t>(add) + 1);
        return 1;
    }
    if (!truncate) return 0;
    const int room = size - 1 - have;
    if (room <= 0) return -1;
    std::memcpy(dest + have, src, static_cast<size_t>(room));
    dest[have + room] = '\0';
    return 1;
}

void MakeUpper(char* text) {
    if (!text) return;
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

void TrimBlanks(char* text) {
    if (!text) return;
    if (std::strlen(text) > 1) {
        RemoveLeadingBlanks(text);
        RemoveTrailingBlanks(text);
    }
    if (text[0] == ' ' && text[1] == '\0') text[0] = '\0';
}

void RemoveLeadingBlanks(char* text) {
    if (!text) return;
    size_t skip = 0;
    while (IsBlankOrTab(text[skip])) ++skip;
    if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void RemoveTrailingBlanks(char* text) {
    if (!text) return;
    size_t len = std::strlen(text);
    while (len > 1 && IsBlankOrTab(text[len - 1])) text[--len] = '\0';
}

void ReplaceSpaces(char* text) {
    if (!text) return;
    for (; *text; ++text)
        if (*text == ' ') *text = '_';
}

void StripCrLf(char* text) {
    if (!text) return;
    size_t len = std::strlen(text);
    while (len > 0 && (text[len - 1] == '\r' || text[len - 1] == '\n')) text[--len] = '\0';
}

int StrEndsWith(const char* text, const char* suffix) {
    if (!text || !suffix) return -1;
    const int tl = static_cast<int>(std::strlen(text));
    const int sl = static_cast<int>(std::strlen(suffix));
    if (tl < sl) return -1;
    const int start = tl - sl;
    for (int i = 0; i < sl; ++i)
        if (text[start + i] != suffix[i]) return 0;
    return start;
}

int MatchWildcard(const char* text, const char* pattern) {
    if (!text || !pattern || !text[0] || !pattern[0]) return -1;
    const size_t n = std::strlen(text);
    if (n != std::strlen(pattern)) return -1;
    for (size_t i = 0; i < n; ++i)
        if (pattern[i] != '?' && pattern[i] != text[i]) return 0;
    return 1;
}

int CountDigits(const char* text, int mode) {
    if (!text || !text[0]) return 0;
    const bool sign = text[0] == '-' || (mode == 1 && text[0] == 'M');
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!sign) {
        int count = isDigit(text[0]) ? 1 : 0;
        for (int i = 1; isDigit(text[i]); ++i) ++count;
        return count;
    }
    int digits = 0;
    for (int i = 1; isDigit(text[i]); ++i) ++digits;
    if (digits == 0) return 0;
    return -(digits + 1);
}

int IsNumeric(const char* text) { return text && text[0] >= '0' && text[0] <= '9' ? 1 : 0; }

void CapInt(int& value, int low, int high) {
    if (high != 0 && value > high) value = high;
    if (low != 0 && value < low) value = low;
}

void CapDouble(double& value, double low, double high) {
    if (high != 0.0 && value > high) value = high;
    if (low != 0.0 && value < low) value = low;
}

int Random(int n) {
    if (n <= 0) return 0;
    return win::Rand() % n;
}

void RandomShuffle(int* values, int count) {
    if (!values) return;
    win::Srand(static_cast<unsigned>(win::Time()));
    for (int k = count - 1; k >= 1; --k) SwapInts(values[k], values[win::Rand() % (k + 1)]);
}

void SwapInts(int& a, int& b) {
    int t = a;
    a = b;
    b = t;
}

int NextValue(int v) { return v + 1; }
int PrevValue(int v) { return v - 1; }

int ReturnZero() { return 0; }
int ReturnZeroArg(int) { return 0; }
int ReturnMinusOne(int, char*) { return -1; }
void DisabledHook() {}

int AddTrailingBackslash(char* text, int size) {
    if (!text || size <= 0) return -1;
    const size_t len = std::strlen(text);
    if (len > 0 && text[len - 1] == '\\') return 1;
    return BoundedCatEx(text, size, "\\", 0) == 1 ? 1 : 0;
}

bool LocalizedAtcText(const char* text, bool model, char* out, int size) {
    if (!text || !out || size <= 0 || !std::strstr(text, "TT:")) return false;
    out[0] = '\0';
    const char* marker = model ? (std::strstr(text, "AC_MODEL ") ? "AC_MODEL " : "AC_MODEL_") : "ATC_NAME ";
    const char* p = std::strstr(text, marker);
    if (!p) return true;
    p += std::strlen(marker);
    const char* dot = std::strchr(p, '.');
    size_t n = dot ? static_cast<size_t>(dot - p) : std::strlen(p);
    if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
    std::memcpy(out, p, n);
    out[n] = '\0';
    return true;
}
