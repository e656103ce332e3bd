#pragma once
// The Media Control page (dialog 1800): the crew voice and music volumes,
// the three sound flags and the playlist, with samples to listen to. The
// values are the engine's sound configuration (SoundCfg); "Done" writes it.
#include "engine/state/sounds.h"
#include "platform/win/dialog.h"

// "UNBOARD=" and a name of 255 characters.
constexpr int PlaylistLineSize = 272;

struct MediaPageState {
    int Open;                          // the page is open
    int Playback;                      // 0 nothing, 1 music sample, 2..5 a voice sample, 6 a playlist entry
    char SoundFile[2400];              // the file in use
    int LineCount;
    char Lines[MusicTrackMax][PlaylistLineSize];
    int LineTrack[MusicTrackMax];      // the playlist slot each line shows
    int Chosen;                        // the chosen line, -1 none
    win::HWND Sliders[5];              // music, FO off and on comm, FA off and on comm
    SoundConfig AtOpening;             // what Cancel puts back
};
extern MediaPageState MediaPage;

// The display lines of the playlist: every boarding entry in list order,
// then taxi, deboarding and any-phase entries, each "BOARD=<name>" etc.
void BuildPlaylistLines();
// The phase of the phase list's text: "Board" 1, "Taxi" 2, "UnBoard" 3,
// anything else (in any other spelling too) 0.
int PlaylistPhase(const char* text);
// The sound file the page edits: the current airline's "<code>_sound.cfg"
// in Airlines (its CODE, as the engine's LoadMusic looks for it; the airline
// is loaded when it is not) when it exists, else Config\Sound.cfg.
void ChooseSoundFile(char* out, int size);

// MediaControlProc: engine/admin/pending.h.
