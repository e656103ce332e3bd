#pragma once
// The named sound channels. Every name but "voice" is an MCI alias
// ("music"); "voice" is one too until a build that binds the outside sound
// library sets GaugeSound.VoiceViaLibrary, when it plays through the
// library and the channel remembers its file itself. The module and the
// gauges link these one routines; the device program sends its sounds to
// the module and touches only "music" here.
//
// Channel names go into MCI command texts as they are: callers hand in
// only the fixed names above. File names come from files and users, so
// every SoundOpen refuses one that MCI would read as more than a name.

// Opens a file on a channel: 1 on success, 0 on failure. Each build that
// plays sounds itself defines its own (the module's and the gauges' differ
// in what they log and in a second voice file).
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

// True when "voice" on this channel goes to the sound library.
bool VoiceViaLibrary(const char* channel);
// Forgets the file opened on the library's "voice" channel.
void ForgetVoiceFile();
// False, with a log line, for a file name that would end the quoted name
// of an MCI open command and add commands of its own (a double quote or a
// control character).
bool MciFileNameAllowed(const char* path);

// Binds the six routines of the loaded sound library (GaugeSound.Library)
// into GaugeSound; one the library lacks stays null.
void BindSoundLibrary();
// True when all six routines are bound.
bool SoundLibraryBound();
// The MCI part of a SoundOpen: opens the file under the channel's alias and
// sets its time format. Each failure is logged as "<label>: '<command>' -
// <error>"; only a failed open returns 0.
int MciOpenChannel(const char* path, const char* channel, const char* openLabel, const char* formatLabel);
// The module's SoundOpen on an MCI channel: the name checked, "SoundOpen:
// Open - '<path>'" logged, then MciOpenChannel with the module's labels.
// The programs that carry the module's pages without it open every channel
// so.
int ModuleMciSoundOpen(const char* path, const char* channel);
