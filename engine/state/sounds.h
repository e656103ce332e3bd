#pragma once
// The crew's voices and the engine's sounds: the voice-pack list, the four
// clip catalogues, the say-again memory, the voice texts kept while the
// captain is away, the sound configuration with its music list, the music
// and passenger-sound state. One instance of each. The request queue
// itself is VoiceQueue (engine/state/monitor.h).
#include <cstdint>

// ---------------------------------------------------------------- packs and catalogues

constexpr int VoicePackMax = 32;
struct VoicePack {
    char Name[16];
    char Code[8];
    char Role[8];            // "FO" or "FA"
};
struct VoicePackTable {
    VoicePack Entries[VoicePackMax];
    int32_t Count;
};
extern VoicePackTable VoicePacks;

constexpr int VoiceDelaySlots = 10;
struct VoiceClipType {
    char Code[8];
    int32_t Count;                    // variants
    int32_t Delay[VoiceDelaySlots];   // seconds; Delay[0] is variant 1
};

constexpr int FoClipMax = 161;
constexpr int FaClipMax = 64;
constexpr int GcClipMax = 8;
constexpr int CarClipMax = 64;
struct ClipCatalogues {
    VoiceClipType Fo[FoClipMax];
    VoiceClipType Fa[FaClipMax];
    VoiceClipType Gc[GcClipMax];      // two delays kept
    VoiceClipType Car[CarClipMax];    // variant counts only
    int32_t FoCount, FaCount, GcCount, CarCount;
};
extern ClipCatalogues Clips;

// ---------------------------------------------------------------- players

// A "said" text: a queued clip code (up to 31 characters) and its
// variant number (up to three digits).
constexpr int SaidSize = 40;
constexpr int VoiceTextLines = 50;
struct VoiceTextLine {
    char Folder[256];                 // relative to the root; empty: line unused
    char Said[SaidSize];
    char WhoSaidWhatAndWhen[24];
    char Pack[16];
};

struct CrewVoiceState {
    char LastFaCode[32];              // say-again memory
    char LastFoCode[32];
    int32_t LastSpeaker;              // 1 flight attendant, 0 first officer
    int32_t LastFaVA;                 // the VA the last attendant clip was asked with
    int32_t LastAmbientVariant;
    VoiceTextLine Texts[VoiceTextLines];
};
extern CrewVoiceState CrewVoice;

// ---------------------------------------------------------------- sounds and music

constexpr int MusicTrackMax = 256;
struct MusicTrack {
    char Name[256];
    int32_t MT;                       // 0 any, 1 boarding, 2 taxi, 3 deboarding
    int32_t MS;                       // times chosen
    int32_t MV;                       // volume offset, 0 none
};

struct SoundConfig {
    int32_t Sequence;
    int32_t Volume;
    int32_t VoiceFo, VoiceFa, VoiceGc, VoiceFoEng, VoiceFaEng;
    int32_t VoiceMonitor;
    int32_t Background;
    MusicTrack Tracks[MusicTrackMax];
    int32_t TrackCount;
};
extern SoundConfig SoundCfg;

constexpr int PaxSoundCounters = 128;
struct SoundRunState {
    // Music; playing is Monitor.MusicPlaying, the pause by a voice and the
    // stop for a safety announcement are VoiceQueue's.
    int32_t MusicType;
    int32_t StartRequested;
    int32_t StartDelay;               // ticks
    int32_t StartCount;
    int32_t StopRequested;
    int32_t StopDelay;                // ticks
    int32_t StopCount;
    char TrackPath[256];
    int32_t TrackVolume;
    // Passenger movement sounds.
    int32_t PaxPlays[PaxSoundCounters];
    char LastPaxFile[256];
    int32_t PushbackChannel;          // a sound runs on "ss_pushback"
};
extern SoundRunState SoundRun;

// ---------------------------------------------------------------- the sound library

// The outside sound library's entry points, as the gauges and the module
// bind them by name (any may be missing).
using GaugePlaySoundProc = int (*)(const char* path, const char* channel, int flags);
using GaugeSoundStatusProc = int (*)(const char* channel, int* status);
using SetSoundVolumeProc = int (*)(const char* channel, long volume);
using UnloadSoundProc = int (*)(const char* channel);
using GaugeStopSoundProc = int (*)(const char* channel);
using TerminateSoundsProc = int (*)();

constexpr int VoiceFileSize = 260;
// The library and the "voice" channel that plays through it. Plain data
// with no start-up code: the module's load entry may fill it before the
// library's other static state is set up.
struct GaugeSoundState {
    void* Library;                          // or null
    GaugePlaySoundProc GaugePlaySound;
    GaugeSoundStatusProc GaugeSoundStatus;
    SetSoundVolumeProc SetSoundVolume;
    UnloadSoundProc UnloadSound;
    GaugeStopSoundProc GaugeStopSound;
    TerminateSoundsProc TerminateSounds;
    int32_t Ready;                          // all six bound
    char LoadedPath[2400];                  // the Windows path it was loaded by
    // While set, "voice" plays through the library and not through MCI.
    int32_t VoiceViaLibrary;
    char VoiceFile[VoiceFileSize];          // opened on "voice"; empty: none
    int32_t VoicePlaying;                   // played since it was opened
};
extern GaugeSoundState GaugeSound;

// Program-start values of every record above but GaugeSound, which its
// binder resets.
void ResetSoundState();
