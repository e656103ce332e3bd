#pragma once
// The one line reader every file reader of the older generation shares, and
// its token readers. A reader never runs inside another, so there is one
// instance; each line overwrites it.
#include <cstdio>

namespace legacy {

constexpr int LineBufferSize = 1024;
constexpr int LineMax = 255;        // characters of an ordinary line
constexpr int LongLineMax = 511;    // the runway and parking tables
constexpr int TokenBufferSize = 256;
constexpr int WordTokenMax = 64;

struct LegacyLineReader {
    char Line[LineBufferSize];  // the current line as read, line end included
    int Pos;                    // next character a token reader looks at
    int Length;                 // length of the current line text
    char Token[TokenBufferSize];  // the last token read, always terminated
};
extern LegacyLineReader Reader;

// Weather text the METAR word reader walks (filled by the weather reader).
constexpr int WeatherTextSize = 4096;
extern char WeatherText[WeatherTextSize];

// Token readers: clear the token, copy from Pos on, leave Pos on the
// character that stopped them. mode 0 as is, 1 upper-case, 2 upper-case
// without dots (ReadToken and ReadTokenColon only; others: non-zero upper).
void ReadToken(int mode);
void ReadTokenColon(int mode);
void ReadValue(int mode);
void ReadTokenSlash(int mode);
void ReadWordToken(int mode);
// Reads from WeatherText; non-zero digitsOnly also stops before the first
// character that is no digit.
void ReadMetarWord(int digitsOnly);

// Reads the next line of fp (at most maxChars characters, 255 or 511) into
// the reader and sets Pos 0 and Length. 0 at the end of the file.
int ReadLine(FILE* fp, int maxChars = LineMax);
// The line grammar's start of a line: 1 when the line holds a key (upper-
// cased into Token), 0 for an empty line, a ";" comment or an empty key.
int ReadKey();
// Steps over the separator after a key or field (Pos + 1).
void SkipSeparator();

// Copies the token into a field of `size` bytes (at most size-1 characters).
void CopyToken(char* field, int size);
// atoi of the token, and of any text (values beyond int stop at its ends).
int TokenNumber();
int TextNumber(const char* text);

} // namespace legacy
