#pragma once
// The older gauge's sound track: crew clips and cabin music on named MCI
// channels ("voice", "music"), short effects through the outside sound
// library the FDR gauge binds, the sound settings and music list
// (Sound.cfg and the airline's music file), the voice sets (voices.cfg),
// the four clip catalogues (files.cfg), the crew voice queue and its three
// players, and the pilot's birthday.
#include <cstdint>

namespace legacy {

constexpr int MusicMax = 127;
constexpr int MusicFileSize = 256;     // at most 255 characters
constexpr int VoiceSetMax = 32;
constexpr int VoiceSetNameSize = 15;   // at most 14 characters
constexpr int VoiceFolderSize = 7;     // at most 6 characters
constexpr int ClipMax = 64;
constexpr int ClipNameSize = 8;        // at most 7 characters
constexpr int VoiceQueueMax = 31;
constexpr int VoiceTextSize = 32;      // at most 31 characters
constexpr int GroundCrewVolume = 55;
constexpr int ClipVariantMax = 32;     // variants PlayPaxSound keeps counts of

enum MusicKind : int32_t { MusicAny = 0, MusicBoard = 1, MusicTaxi = 2, MusicUnboard = 3 };

struct SoundSettings {
    int32_t Sequence = 1;
    int32_t Volume = 35;
    int32_t VolAdjEngine = 10;
    int32_t VolAdjProp = 20;
    int32_t VolVoicePropAdj = 20;
    int32_t VolumeFo = 55;
    int32_t VolAdjClosed = 15;
    int32_t VolumeFa = 45;
};
extern SoundSettings SoundCfg;

struct MusicEntry {
    char File[MusicFileSize];
    int32_t Kind;
    int32_t Played;
    int32_t Number;
};
struct MusicTable {
    int8_t Count = 0;
    MusicEntry Entries[MusicMax] = {};
};
extern MusicTable Music;

struct VoiceSet {
    char Name[VoiceSetNameSize];
    char Folder[VoiceFolderSize];
    char Role[3];   // "FO" or "FA"
    int32_t Zero;
};
struct VoiceSetTable {
    int32_t Count = 0;
    VoiceSet Sets[VoiceSetMax] = {};
};
extern VoiceSetTable Voices;

struct ClipEntry {
    char Name[ClipNameSize];
    int32_t Variants;
};
struct ClipCatalogue {
    int32_t Count = 0;
    ClipEntry Clips[ClipMax] = {};
};
// The ground crew, the chosen first officer and flight attendant sets, the
// loading sounds.
extern ClipCatalogue GroundClips, FoClips, FaClips, LoadingClips;

enum Speaker : int32_t { SpeakerFo = 0, SpeakerFa = 1, SpeakerGround = 2 };
struct VoiceEntry {
    int32_t Played;
    int32_t Speaker;
    char Clip[VoiceTextSize];
    char Text[VoiceTextSize];
    int32_t Value;
    int32_t Offset;
};
struct VoiceQueueTable {
    int32_t Count = 0;
    VoiceEntry Entries[VoiceQueueMax] = {};
};
extern VoiceQueueTable VoiceQueue;

// What the players read of the monitor: the cabin is closed, the queue
// player's volume offset of the entry it plays, the last AMB variant.
struct VoicePlayerState {
    int32_t CabinClosed = 0;
    int32_t CurrentOffset = 0;
    int32_t LastAmb = 0;
    int32_t GreetPeriod = 0;   // Greet's period of the day; 0 not greeted this flight
    int32_t PaxPlays[3][ClipVariantMax] = {};   // PlayPaxSound's play counts by kind and variant
};
extern VoicePlayerState VoicePlayer;

void ResetSounds();

// MCI channels: 1 done, 0 failed.
int SoundOpen(const char* path, const char* alias);
int SoundPlay(const char* alias);
int SoundPause(const char* alias);
int SoundVolume(const char* alias, int volume);
int SoundResume(const char* alias);
int SoundPlaying(const char* alias);
int SoundStopped(const char* alias);
int SoundClose(const char* alias);

// "Skyhollow\Sound\" + name through the sound library: its result, 0 when
// the file is missing or the library is not loaded. SS stops it.
int PAS(const char* name, int data, int flags);
void SS(const char* name);

// Loaders: 1, or -1 when the file cannot be opened (or its name would not
// be a plain file name).
int ReadSoundCfg(const char* path);
int LoadMusic();
int LoadVoices();
int LoadGC();
int LoadFO(const char* set);
int LoadFA(const char* set);
int LoadCAR();
// The catalogue reader the four loaders share; countRequired 1 keeps a
// clip only when its variant count is given.
int ReadClipCatalogue(const char* path, ClipCatalogue* out, int countRequired);

// The voice queue; a full queue drops the entry. PlayFO returns value.
int PlayFO(const char* clip, const char* text, int value, int offset);
void PlayFA(const char* clip, const char* text, int value, int offset);
void PlayFAI(const char* clip, const char* text, int value, int offset);
void PlayGC(const char* clip, const char* text, int value, int offset);

// The clip players: 1 started, 0 nothing played.
int GCR(const char* clip);
int FOR(const char* clip);
int FAR(const char* clip);

// A variant of the loading clip CAR1LD through PAS.
int PlayRandomCargoSound();

int IsPilotBirthday();

// A variant of the passenger clip of kind 0 boarding ("PXV2RS"), 1 leaving
// ("PXV2EX"), 2 evacuation ("PXEVAC"), the least played first; the variant.
int PlayPaxSound(int kind);
// Comments.log of the flight attendant set (role 1) or the first officer
// set (any other role): "%s,%d,%d" (code, zulu year, zulu day of year).
void LogComment(int role, const char* code);
// Whole days since the code was last logged; -1 no file or never logged.
int DaysSinceComment(int role, const char* code);
// Once per flight: the greeting period of the local hour (1 = 3-5 h,
// 2 = 6-11, 3 = 12-18, 4 = 19-22, 5 = 23-2); nothing without a copilot.
void Greet();

} // namespace legacy
