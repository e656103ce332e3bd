#pragma once
// The older generation's diagnostic log: Qorm.log in the Config folder. The
// gauge's module start empties it and writes its header (the module shell);
// every Part of the older gauge and the older Administrator appends to it
// through LogMessage, one line per call, the file opened and closed each
// time.

namespace legacy {

constexpr char LogFileName[] = "Qorm.log";
constexpr int LogLineSize = 512;

// Config folder + "Qorm.log" (the path the log is kept at).
const char* LogPath();

// Appends text and a line feed. 0 on success, -1 when the file cannot be
// opened. Texts are cut at 510 characters.
int LogMessage(const char* text);

// printf-style LogMessage: formats into a 512-byte buffer (cut, never
// overrun) and appends it.
int LogF(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace legacy
