#pragma once
// Sounds, crew call-outs and the kneeboard copies the device asks of the
// ground operations.

// Plays a file of the sound folder once (loop 0) or looped on a channel.
void PAS(const char* file, const char* channel, int loop);
// Stops the music and the looped sounds.
void StopAllSounds();
// Raises the music-stop request with that value.
void StopMusic(int value);
void SetFOCallouts();
void SetFACallouts();
// Copies the dispatch release (or the mission messages) to the kneeboard
// page; negative on failure.
int CopyReleaseToKneeboard(const char* airline, int mode, const char* source);
int CopyToKneeboard(int mode);
