#pragma once
// Sounds, crew call-outs and the kneeboard copies the device asks of the
// ground operations.

// Plays a file of the sound folder once (loop 0) or looped on a channel
// ("ss_pax", "ss_background", "ss_pushback").
void PAS(const char* file, const char* channel, int loop);
// "alert.wav" unless alerts are muted (while an emergency is declared);
// PlayAlertAlways plays it regardless.
void PlayAlert();
void PlayAlertAlways();
// Stops a named looped channel.
void SS(const char* channel);
// Stops the music and the looped sounds.
void StopAllSounds();
// Asks the monitor to close the music channel after that many ticks.
void StopMusic(int delay);
// Cargo and passenger movement sounds (kind 0 boarding, 1 leaving, 2
// evacuation).
void PlayCargoSound(int pounds);
void PlayRandomCargoSound();
void PlayPaxSound(int kind);
// Safety announcements: "Safety\<name>.wav" or "Safety\<name>_<variant>.wav";
// false when the file is not there.
bool PlaySafety(const char* name);
bool PlaySafetyVariant(const char* name, const char* variant);
void PSA(const char* path);
// The sound configuration and its music list: 1, or -1 when no file was
// read. Flag 0 tries the airline's own file first.
int LoadMusic(int flag = 0);
int ReadSoundCfg(const char* path);
// Writes SoundCfg in the form ReadSoundCfg reads: the nine settings, then
// the music list grouped BOARD, TAXI, UNBOARD, ANY. Path null or empty:
// the product's Config\Sound.cfg. Written beside the file and renamed over
// it, so a failed write keeps the old one: 1, or -1 (logged).
int WriteSoundCfg(const char* path = nullptr);
// 1 when a music file name comes back whole from a written line: not
// empty, no comma, no control character, and short enough for the reader.
int SoundCfgNameWritable(const char* name);
// Chooses the next track of a music type and requests its start after the
// delay (seconds) when the music may play.
void PickMusicTrack(int type, int delaySeconds);
// The channels themselves (SoundClose, SoundStopped, ...).
#include "engine/groundops/channels.h"
bool IsBackgroundSoundOn();
void SetFOCallouts();
void SetFACallouts();
// Copies the dispatch release (or the mission messages) to the kneeboard
// page; negative on failure.
int CopyReleaseToKneeboard(const char* airline, int mode, const char* source);
int CopyToKneeboard(int mode);
// The kneeboard placeholder page (UIres\nobrief.htm) where the simulator
// has a kneeboard and KNEEBOARD is on: 1, -1 the page cannot be created.
int WriteNoBrief();
