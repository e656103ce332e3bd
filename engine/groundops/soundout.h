#pragma once
// The last step of every sound the engine makes. The device program hands
// its sounds to the module over the command link and learns the channels'
// state from the module's reply; a gauge plays them itself, crew voices on
// the sound library's "voice" channel, effects under their channel names,
// music through MCI. Each build links its own definitions; the choice of
// what to play, when and how loud stays the engine's.

// PAS, the file found: a sound file played once (loop 0) or looped on a
// named channel ("" for a one-shot sound).
void PlayEffect(const char* path, const char* channel, int loop);
// SS: stops a named channel.
void StopEffect(const char* channel);
// PSA: starts the safety announcement's file.
void PlaySafetyFile(const char* path);
// A crew voice clip, the file found and the crew not muted: played at the
// crew member's volume (0 to 1000). volumeFirst: the first officer's volume
// is set before the clip starts. sendVolumeLocally and logLocal are the
// device program's, for voices it plays on its own.
void PlayCrewClip(const char* path, int volume, bool volumeFirst, bool sendVolumeLocally, bool logLocal);
// The music track: started at its volume, or stopped.
void StartMusicTrack(const char* path, int volume);
void StopMusicTrack();
// The voice queue's view of the channels: a crew voice still playing, the
// music playing, and the music paused for a voice, resumed or closed.
bool VoiceChannelPlaying();
bool MusicChannelPlaying();
void PauseMusicChannel();
void ResumeMusicChannel();
void CloseMusicChannel();
