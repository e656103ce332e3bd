#pragma once
// The sound settings of the sound file in use (ReadSoundCfg): the volumes
// and voice flags and the music playlist. One instance for the run.

constexpr int PlaylistMax = 256;
constexpr int PlaylistFileSize = 256;

struct PlaylistEntry {
    int Phase;                    // 1 BOARD, 2 TAXI, 3 UNBOARD, 0 ANY
    char File[PlaylistFileSize];
    int Number;                   // the number after the comma
    int PlayState;
};

struct SoundSettingsState {
    int Sequence;                 // SEQUENCE
    int VoiceFo;                  // VOICEFO
    int VoiceFa;                  // VOICEFA
    int VoiceGc;                  // VOICEGC
    int VoiceFoEng;               // VOICEFOENG
    int VoiceFaEng;               // VOICEFAENG
    int VoiceMonitor;             // VOICEMONITOR
    int Volume;                   // VOLUME
    int PlaylistCount;
    PlaylistEntry Playlist[PlaylistMax];
};
extern SoundSettingsState SoundSettings;

void ResetSoundSettings();
