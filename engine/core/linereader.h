#pragma once
#include <cstdio>
// The shared line parser: one line buffer, a read position and one token
// buffer. A field reader copies from the read position into the token and
// leaves the position ON the terminator; callers step over it (+1) before
// reading the next field. Not re-entrant: finish a file's field reads
// before calling another file reader.

struct LineReader {
    char Line[6144];
    int Length;
    int Position;
    char Token[512];
    // Every byte of Line from LineUsed on, and of Token from TokenUsed on,
    // is zero: a clear only has to reach that far. The readers keep them.
    int LineUsed;
    int TokenUsed;
};

extern LineReader Reader;

// Flag bits of ReadTokenMax / ReadToken.
enum : int {
    RT_UPPER = 1,
    RT_NODOT = 2,
    RT_SKIPLEAD = 4,
    RT_BLANKENDS = 8,
    RT_SEMIENDS = 16,
    RT_KEEPCOLON = 32,
    RT_KEEPEQUALS = 64,
    RT_KEEPCOMMA = 128,
};
constexpr int RT_KEY = 13;  // upper-case, skip leading blanks, a blank ends

// A short field of a plain read (flags 0 or RT_UPPER) copied into `out`
// (terminated) while the token is left as it is: the position moves as
// ReadTokenMax(flags, 0) would move it and `*kept` is what that would
// return. False, with nothing moved, when the field holds a tab or does not
// fit in size - 1 characters: the caller then reads it into the token.
bool ReadShortField(int flags, char* out, int size, int* kept);

int ReadTokenMax(int flags, int width);
int ReadToken(int flags);
int ReadValue(int upper);
int ReadTokenColon(int mode);
int ReadTokenSlash(int mode);
int ReadTokenList(int upper);
int ReadTokenBlank(int upper);
int ReadRestOfLine(int upper);
// Reads from the weather subsystem's METAR text instead of the line, with
// the same read position.
int ReadMetarToken(int digitsOnly);
// ReadMetarToken for a caller that knows the text's length (strlen of
// MetarTextSource); returns the characters kept in the token.
int ReadMetarTokenIn(int digitsOnly, int length);
// The METAR text ReadMetarToken reads; the weather subsystem points it at
// its METAR text buffer (nullptr reads as an empty text).
extern const char* MetarTextSource;

// Puts a text into the line buffer, position 0, length measured.
void SetLine(const char* text);
// Reads one line (at most maxChars characters, as fgets with a buffer of
// maxChars + 1) into the line buffer; position 0, length measured. Returns
// 0 at end of file with nothing read.
int ReadLine(FILE* fp, int maxChars);

// A file read from start to end through a block of its own, for the long
// tables: ReadLineFrom gives the line ReadLine(File, maxChars) would give,
// with the same line buffer, position and length afterwards.
struct LineBlocks {
    FILE* File;
    int Begin;   // the unread part of Block
    int End;
    int AtEnd;   // the file has nothing more to give
    char Block[1 << 16];
};
void StartLineBlocks(LineBlocks& blocks, FILE* fp);
int ReadLineFrom(LineBlocks& blocks, int maxChars);

// One ConfigFile loop: calls onKey(key) for every non-comment line with a
// key; the read position is then on the separator after the key. Returns
// the number of lines handed over, or -1 when the file cannot be opened.
int ForEachConfigLine(FILE* fp, void (*onKey)(const char* key, void* ctx), void* ctx);

// Shared word-wrapped lines.
constexpr int SliceLineMaxDefault = 64;
struct SliceTable {
    int SliceLineMax;           // 64, kept in the flight save
    int SliceCount;
    char Lines[64][256];
};
extern SliceTable SliceLines;
int SliceText(const char* text, int width, int indent);
