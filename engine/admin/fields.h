#pragma once
// Field readers over the long line buffer: the next field, from the shared
// read position into the shared token, ends at the end of the text, "=",
// tab, line feed, carriage return or ","; the position stays on the
// character that ended it. Upper-cased with the flag. Both return 0.

constexpr int LongLineSize = 8192;
extern char LongLine[LongLineSize];

int GetField64(int upper);
int GetFieldLong(int upper);
