#pragma once
// The Administrator's outside text files (add-ons.cfg, add-on.xml,
// aircraft.cfg, the ignore rules) read whole and handed out line by line as
// fgets would: a line keeps its line feed, a longer one comes in pieces of
// the caller's width. A file that begins with FF FE is UTF-16LE: its wide
// lines are narrowed (Latin-1 passes, other characters become "?").
#include <cstddef>
#include <string>

struct TextLines {
    std::string Bytes;
    size_t Pos = 0;
    bool Wide = false;
};

// Reads the file (at most 64 MB of it); false when it cannot be opened.
bool OpenTextLines(const char* winPath, TextLines* t);
void TextLinesFrom(const void* data, size_t size, TextLines* t);
// The next line of at most maxChars characters into out (cut to outSize - 1
// too); false when the file has nothing more. *emptyWide tells a wide line
// with nothing before its line end.
bool NextTextLine(TextLines* t, char* out, int outSize, int maxChars, bool* emptyWide);
