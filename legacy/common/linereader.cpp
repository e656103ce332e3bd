// The shared line reader and its token readers.
#include "legacy/common/linereader.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace legacy {

namespace {

// Where the current line's text ends for the token readers: its recorded
// length, or an earlier NUL.
bool AtEnd(int pos) { return pos < 0 || pos >= Reader.Length || pos >= LineBufferSize || Reader.Line[pos] == '\0'; }

// toupper is defined for unsigned char values and EOF; a plain char above 127 may be negative, so
// it is cast first.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Copies from Pos until a stop character (or `limit` characters), with the
// case mode of the reader.
template <class Stop>
void Copy(Stop stops, int limit, bool upper, bool dropDots) {
    // Zeroing the whole token is what terminates it, as the loop writes no NUL. Any limit passed
    // in must therefore stay below TokenBufferSize.
    std::memset(Reader.Token, 0, sizeof Reader.Token);
    if (Reader.Pos < 0) Reader.Pos = 0;
    int n = 0;
    while (!AtEnd(Reader.Pos) && n < limit) {
        const char c = Reader.Line[Reader.Pos];
        if (stops(c)) break;
        ++Reader.Pos;
        // A dropped dot moves Pos but does not count towards the limit: "A.B" in mode 2 gives
        // "AB".
        if (dropDots && c == '.') continue;
        Reader.Token[n++] = upper ? Upper(c) : c;
    }
}

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

void ReadToken(int mode) {
    Copy([](char c) { return c == ':' || c == ',' || c == '=' || c == '\t' || LineEnd(c); }, LineMax, mode != 0,
         mode == 2);
}

void ReadTokenColon(int mode) {
    Copy([](char c) { return c == ':' || c == '|' || c == '=' || c == '\t' || LineEnd(c); }, LineMax, mode != 0,
         mode == 2);
}

void ReadValue(int mode) {
    Copy([](char c) { return c == '=' || c == ',' || LineEnd(c); }, LineMax, mode != 0, false);
}

void ReadTokenSlash(int mode) {
    Copy([](char c) { return c == '/' || c == ',' || LineEnd(c); }, LineMax, mode != 0, false);
}

void ReadWordToken(int mode) {
    // A word longer than WordTokenMax is cut there, and the next call goes on with its remainder.
    Copy([](char c) { return c == ' ' || c == '=' || c == ','; }, WordTokenMax, mode != 0, false);
}

void ReadMetarWord(int digitsOnly) {
    const int length = static_cast<int>(strnlen(WeatherText, WeatherTextSize));
    // With Pos outside the text the previous token stays in place, unlike at the end of the text,
    // where it is cleared.
    if (Reader.Pos < 0 || Reader.Pos > length) return;
    std::memset(Reader.Token, 0, sizeof Reader.Token);
    int n = 0;
    while (Reader.Pos < length && n < WordTokenMax) {
        const unsigned char c = static_cast<unsigned char>(WeatherText[Reader.Pos]);
        if (c == ' ' || c == '&') break;
        if (digitsOnly && !std::isdigit(c)) break;
        ++Reader.Pos;
        // Control characters, line breaks among them, do not end a weather word; they are kept as
        // '%'.
        Reader.Token[n++] = c < ' ' ? '%' : static_cast<char>(c);
    }
}

int ReadLine(FILE* fp, int maxChars) {
    if (maxChars < 1) maxChars = 1;
    if (maxChars > LineBufferSize - 1) maxChars = LineBufferSize - 1;
    // The reader is emptied before the read, so after a failed read the token readers find no
    // text. The rest of a line longer than maxChars comes with the next call.
    Reader.Pos = 0;
    Reader.Length = 0;
    Reader.Line[0] = '\0';
    if (!fp || !std::fgets(Reader.Line, maxChars + 1, fp)) return 0;
    Reader.Length = static_cast<int>(strnlen(Reader.Line, LineBufferSize));
    return 1;
}

int ReadKey() {
    Reader.Pos = 0;
    if (Reader.Length == 0 || Reader.Line[0] == ';') return 0;
    // A line holding just its line end gives an empty token and so counts as no key. Pos is left
    // on the separator: without SkipSeparator the next ReadToken stops at once and returns
    // nothing.
    ReadToken(1);
    return Reader.Token[0] != '\0';
}

void SkipSeparator() {
    if (Reader.Pos < Reader.Length) ++Reader.Pos;
}

void CopyToken(char* field, int size) {
    if (!field || size <= 0) return;
    std::strncpy(field, Reader.Token, static_cast<size_t>(size - 1));
    field[size - 1] = '\0';
}

int TokenNumber() { return TextNumber(Reader.Token); }

int TextNumber(const char* text) {
    // atoi's reading, without its undefined overflow: out-of-range values
    // stop at the int's ends.
    const long long v = std::strtoll(text ? text : "", nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace legacy
