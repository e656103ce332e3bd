#pragma once
// The module's two sound channels, "voice" and "music". Both play through
// MCI aliases of the channel's name; while voiceViaLibrary is set the
// "voice" channel plays through the outside sound library instead and the
// module remembers its file itself.
//
// Channel names and paths go into MCI command texts, so callers hand in only
// the two channel names and paths already checked by the command decoder.

// Opens a file on a channel: 1 on success, 0 on failure.
int SoundOpen(const char* path, const char* channel);
// Starts the file opened on the channel: 1, or 0 on failure.
int SoundPlay(const char* channel);
// 1 while the channel plays.
int SoundPlaying(const char* channel);
// 1 when the channel is stopped.
int SoundStopped(const char* channel);
// Both of the above at once; an MCI channel is asked its mode only once.
void SoundPlayingStopped(const char* channel, int* playing, int* stopped);
// 1 when the channel is open.
int SoundStatus(const char* channel);
// Closes the channel: 1, or 0 on failure.
int SoundClose(const char* channel);
int SoundPause(const char* channel);
int SoundResume(const char* channel);
// Volume 0 to 1000.
int SoundVolume(const char* channel, int volume);
