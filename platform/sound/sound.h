#pragma once
// Sound without a sound card: the outside sound library's six calls, the
// MCI string commands and PlaySound. Nothing is heard; every call is
// recorded (file, channel, volume, looping, start, stop, on the platform
// clock) and a sound "plays" for the real length of its file when that is
// a WAV file (RIFF data size / byte rate). A missing or non-WAV file plays
// for 0 ms and is recorded with length 0.
//
// Paths are Windows paths, mapped by platform/win (relative ones from the
// current folder).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/recentlog.h"

namespace sound {

// ---------------------------------------------------------------- records
struct SoundEvent {
    int64_t simTimeMs = 0;    // platform clock (virtual when active)
    std::string api;          // "library", "mci", "playsound"
    std::string action;       // "play", "stop", "status", "volume", "unload", "terminate",
                              // "open", "close", "pause", "resume", "error"
    std::string channel;      // library channel name or MCI alias
    std::string file;         // the path as given
    int64_t lengthMs = 0;     // the file's play length (0: missing or not a WAV)
    long volume = 0;          // library: hundredths of a dB; MCI: 0..1000
    int looping = 0;
    int result = 0;           // the call's result (MCI: error code)
    std::string text;         // the MCI command, or a note
};
// Only the newest kSoundEventRing events are kept (every status query is
// one, many times a second), so a long flight runs in flat memory.
constexpr size_t kSoundEventRing = 8192;
const win::RecentLog<SoundEvent>& SoundEvents();
void ClearSoundEvents();

// The clips that started playing (library, MCI or PlaySound), in order:
// "<api> <channel> <file>". Bounded to the last PlayedClipMax. With the
// environment variable SKH_SOUND_RECORD naming a host file, each line is
// also appended there ("<ms> <api> <channel> <file>"), so the clips of a
// run of several programs can be read afterwards.
constexpr size_t PlayedClipMax = 4096;
std::vector<std::string> PlayedClips();
// Ends every sound, closes every alias and empties the record.
void ResetSound();

// ---------------------------------------------------------------- WAV length
// Play length in ms of a WAV file (Windows path); 0 when the file is
// missing, not RIFF/WAVE, or lacks its format or data chunk.
int64_t WavLengthMs(const char* winPath);
// The same over bytes already read.
int64_t WavLengthMsOfBytes(const uint8_t* data, size_t size);

// ---------------------------------------------------------------- the library
// GaugePlaySound: flags 0 plays once, 1 loops. A channel plays one sound;
// a new one replaces it. The name "" is a one-shot channel of its own.
int GaugePlaySound(const char* path, const char* channel, int flags);
int GaugeStopSound(const char* channel);
// *status is non-zero while the channel plays. Returns 1, or 0 for an
// unknown channel (status 0).
int GaugeSoundStatus(const char* channel, int* status);
// Volume in hundredths of a dB, 0 (full) down to -3000 (and below).
int SetSoundVolume(const char* channel, long volume);
int UnloadSound(const char* channel);
int TerminateSounds();

// The library as a loaded module: `LoadSoundLibrary` stands in for loading
// "Skyhollow\bin\OrvoSound" (any Windows path): it succeeds when a file of
// that stem with ".dll" or ".so" (or the path itself) exists. Entry points
// are then bound by name; a name marked missing is not found.
using SoundLibrary = void*;
SoundLibrary LoadSoundLibrary(const char* winPath);
void* GetSoundProc(SoundLibrary lib, const char* name);
void FreeSoundLibrary(SoundLibrary lib);
// Test hooks: hide an entry point, or make every load succeed or fail
// regardless of files (-1 back to files, 0 fail, 1 succeed).
void SetSoundExportMissing(const char* name, bool missing);
void SetSoundLibraryPresence(int mode);

// ---------------------------------------------------------------- MCI
// Error codes of the string interface.
constexpr int MCIERR_OK = 0;
constexpr int MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr int MCIERR_INVALID_DEVICE_NAME = 263;   // the alias is not open
constexpr int MCIERR_FILE_NOT_FOUND = 275;
constexpr int MCIERR_DUPLICATE_ALIAS = 289;
constexpr int MCIERR_MISSING_PARAMETER = 417;

// Commands: open "<file>" alias <a> [type <t>] (quotes optional),
// play <a> [repeat], stop <a>, pause <a>, resume <a>, close <a> | all,
// status <a> mode|length|position, set <a> time format ms,
// setaudio <a> volume to <n>. The answer ("playing", "stopped", "paused",
// a number) is copied into `ret` (cut to retSize - 1). 0 on success.
int MciSendString(const char* command, char* ret, unsigned retSize, void* window = nullptr);
// "status <alias> mode" in the command-message form, without a command
// string: *mode is MciModeStopped, MciModePlaying or MciModePaused. Returns
// MCIERR_INVALID_DEVICE_NAME (*mode untouched) for an alias that is not
// open, recorded as the string form records it.
constexpr int MciModeStopped = 0;
constexpr int MciModePlaying = 1;
constexpr int MciModePaused = 2;
int MciStatusMode(const char* alias, int* mode);
// The text of an error code; 1 when the code is known.
int MciGetErrorString(int error, char* buf, unsigned size);

// ---------------------------------------------------------------- PlaySound
constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;
constexpr unsigned SND_LOOP = 0x0008;
constexpr unsigned SND_PURGE = 0x0040;
constexpr unsigned SND_FILENAME = 0x00020000;

// One sound at a time: a new one replaces the last, a null file stops it.
// Returns 1 when the file played (0 for a missing file, after recording).
int PlaySound(const char* file, void* module, unsigned flags);
// True while the last PlaySound sound is still playing.
bool PlaySoundActive();

} // namespace sound
