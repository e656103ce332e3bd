// The Media Control page: sliders for the voice and music volumes, the
// sound flags, samples played on the "voice" and "music" channels, and
// the playlist of music files by flight phase.
#include "engine/admin/mediapage.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/world/airline.h"
#include "engine/state/airline.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"

// Runs the Media Control page on the shared SoundCfg, which the controls change while the page is
// open. OpenPage picks the file, reads it into SoundCfg, keeps a copy in MediaPage.AtOpening and
// fills the controls. Slider moves and playlist edits go straight into SoundCfg, while the three
// flags are collected when Close runs for Done; Cancel puts the copy back. MediaPage.Playback ties
// the Listen buttons to the two sound channels: Play sets it, and stopping or closing returns it
// to 0. The playlist is shown through Lines and LineTrack, which must be rebuilt after a change to
// the tracks.
MediaPageState MediaPage;

namespace {

// The five sliders share this id, so they are told apart by their handles in MediaPage.Sliders and
// not by GetDlgItem.
constexpr int SliderId = 1808;

// Place, range and value of one slider. The member pointer lets the same loop read and write a
// different field of SoundCfg for each row.
struct SliderRow {
    const char* name;
    int x, y, w, h;
    int low, high;
    int32_t SoundConfig::*value;
};
// Row n belongs to MediaPage.Sliders[n], so the order here is shared by OpenPage and SliderMoved.
const SliderRow SliderRows[5] = {
    {"Music Volume", 50, 256, 200, 30, 1, 200, &SoundConfig::Volume},
    {"FO Off Comm Volume", 90, 38, 160, 30, 1, 999, &SoundConfig::VoiceFo},
    {"FO On Comm Volume", 90, 70, 160, 30, 1, 999, &SoundConfig::VoiceFoEng},
    {"FA Off Comm Volume", 90, 144, 160, 30, 1, 999, &SoundConfig::VoiceFa},
    {"FA On Comm Volume", 90, 176, 160, 30, 1, 999, &SoundConfig::VoiceFaEng},
};

// The sample buttons; state n is the n-th row's playback state.
struct SampleRow {
    int id;
    // Kept in MediaPage.Playback while the sample plays. It must differ from 0, which means
    // silence, and from 6, which stands for a playlist entry.
    int state;
    const char* role;  // "FO", "FA" or null for the music
    const char* file;
    int32_t SoundConfig::*value;
};
const SampleRow SampleRows[5] = {
    {1809, 1, nullptr, "Sunshine.MP3", &SoundConfig::Volume},
    {1816, 2, "FO", "ANNO1A1.wav", &SoundConfig::VoiceFo},
    {1817, 3, "FO", "ANNO1A1.wav", &SoundConfig::VoiceFoEng},
    {1805, 4, "FA", "SAFJET1.wav", &SoundConfig::VoiceFa},
    {1806, 5, "FA", "SAFJET1.wav", &SoundConfig::VoiceFaEng},
};
constexpr int PlaylistListenId = 1819;

struct FlagRow {
    int id;
    int32_t SoundConfig::*value;
};
const FlagRow FlagRows[3] = {
    {1810, &SoundConfig::Background}, {1807, &SoundConfig::VoiceMonitor}, {1067, &SoundConfig::Sequence}};

// The phase list is filled in this order, and PlaylistPhase turns the index of the first three
// into a phase number. "Any" must stay last, since its phase is 0 and not 4.
const char* const Phases[4] = {"Board", "Taxi", "UnBoard", "Any"};

void Box(const char* text, const char* caption) { win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK); }

// The channel a state plays on.
const char* ChannelOf(int state) { return state == 1 || state == 6 ? "music" : "voice"; }
// The volume in force for a playback state, read from SoundCfg at the time of the call. State 6
// has no sample row and takes the music volume; an unknown state gives 0.
int VolumeOf(int state) {
    if (state == 6) return SoundCfg.Volume;
    for (const SampleRow& r : SampleRows)
        if (r.state == state) return SoundCfg.*r.value;
    return 0;
}

// A Listen pressed while something plays: its channel closes, its caption
// says "Listen" again, and the page counts nothing as playing.
void StopOwnChannel(win::HWND page, const char* channel, int button) {
    SoundClose(channel);
    win::SetDlgItemText(page, button, "Listen");
    MediaPage.Playback = 0;
}

// The result has no closing backslash, so callers add one before a file name. RootFolder is joined
// without a separator and must bring its own.
void MusicFolder(char* out, int size) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\sound\\Music");
}

// The voice sample: the first built-in pack whose folder has it, then the
// packs of voices.cfg; the first built-in pack's path when none has it (the
// open then fails and says so).
void VoiceSample(const char* role, const char* file, char* out, int size) {
    auto path = [&](const char* pack) {
        std::snprintf(out, static_cast<size_t>(size), "%sSkyhollow\\Sound\\%s_%s\\%s", Folders.RootFolder, role, pack,
                      file);
    };
    for (int i = 0; i < 3; ++i) {
        path(BuiltInPack(role, i));
        if (win::FileExists(out)) return;
    }
    // Packs from the configuration count only for the wanted role, and their names must pass
    // SafePathPart because they become part of a folder name: role "FO" and pack "X" give "FO_X".
    for (int i = 0; i < VoicePacks.Count && i < VoicePackMax; ++i) {
        const VoicePack& p = VoicePacks.Entries[i];
        if (std::strcmp(p.Role, role) != 0 || !SafePathPart(p.Name)) continue;
        path(p.Name);
        if (win::FileExists(out)) return;
    }
    path(BuiltInPack(role, 0));
}

// Opens and plays a file on a channel at a volume; the button then says
// "Stop". False (after the box) when it cannot.
bool Play(win::HWND page, const char* path, const char* channel, int volume, int button, int state) {
    const bool voice = std::strcmp(channel, "voice") == 0;
    if (!SoundOpen(path, channel)) {
        Box(voice ? "Voice could not be opened" : "Music could not be opened", "Error");
        return false;
    }
    if (!SoundPlay(channel)) {
        Box(voice ? "Voice could not be played" : "Music could not be played", "Error");
        SoundClose(channel);
        return false;
    }
    // The volume is set once the channel is open and playing. Caption and Playback change last, so
    // after a failure the button still says "Listen" and the next press tries again.
    SoundVolume(channel, volume);
    win::SetDlgItemText(page, button, "Stop");
    MediaPage.Playback = state;
    return true;
}

void Sample(win::HWND page, const SampleRow& r) {
    // A press while anything plays closes this button's own channel only:
    // music keeps playing under a voice's Listen (Done and Cancel close both).
    if (MediaPage.Playback != 0) {
        StopOwnChannel(page, r.role ? "voice" : "music", r.id);
        return;
    }
    char path[2400];
    if (r.role) {
        VoiceSample(r.role, r.file, path, sizeof path);
    } else {
        std::snprintf(path, sizeof path, "%sSkyhollow\\Sound\\Music\\%s", Folders.RootFolder, r.file);
    }
    Play(page, path, r.role ? "voice" : "music", SoundCfg.*r.value, r.id, r.state);
}

// Takes a row of the list box, or -1 for none, which LB_GETCURSEL also returns without a
// selection. Listen and Remove are enabled just for a row that has a line behind it.
void ChooseLine(win::HWND page, int line) {
    MediaPage.Chosen = line;
    const bool chosen = line >= 0 && line < MediaPage.LineCount;
    win::EnableWindow(win::GetDlgItem(page, PlaylistListenId), chosen);
    win::EnableWindow(win::GetDlgItem(page, 1820), chosen);
}

// Call this after a change to the tracks. The list box row is later used as an index into
// MediaPage.Lines, so the rows must keep the order of the lines. The choice is dropped because the
// old row may now show another track.
void FillPlaylist(win::HWND page) {
    BuildPlaylistLines();
    win::SendDlgItemMessage(page, 1811, win::LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < MediaPage.LineCount; ++i)
        win::SendDlgItemMessage(page, 1811, win::LB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(MediaPage.Lines[i]));
    ChooseLine(page, -1);
}

void ListenToEntry(win::HWND page) {
    if (MediaPage.Playback != 0) {
        StopOwnChannel(page, "music", PlaylistListenId);
        return;
    }
    if (MediaPage.Chosen < 0 || MediaPage.Chosen >= MediaPage.LineCount) return;
    // The first '=' ends the phase prefix, so a name that holds one itself stays whole:
    // "TAXI=A=B.MP3" gives "A=B.MP3".
    const char* eq = std::strchr(MediaPage.Lines[MediaPage.Chosen], '=');
    const char* name = eq ? eq + 1 : MediaPage.Lines[MediaPage.Chosen];
    char path[2400];
    // A name that starts with a backslash or has a colon as its second character, such as
    // "D:\A.MP3", is already a full path. Other names are looked up in the music folder.
    if (name[0] == '\\' || (name[0] && name[1] == ':')) {
        scpy(path, sizeof path, name);
    } else {
        MusicFolder(path, sizeof path);
        BoundedCat(path, sizeof path, "\\");
        BoundedCat(path, sizeof path, name);
    }
    Play(page, path, "music", SoundCfg.Volume, PlaylistListenId, 6);
}

void BrowseMusic(win::HWND page) {
    char current[2400] = {};
    // The file dialog can change the process's current directory, so it is noted here and restored
    // at the end, whether or not a file was chosen.
    win::GetCurrentDirectory(sizeof current, current);
    char folder[2400];
    MusicFolder(folder, sizeof folder);
    scpy(AdminShell.LastFolder, sizeof AdminShell.LastFolder, folder);
    char name[260] = {};
    if (ChooseOpenFile("Select an MP3 file", name, sizeof name, "*.MP3", "*.MP3\0*.MP3\0")) {
        // A file of the music folder goes in by its name; one elsewhere by
        // its whole path, or the list would name a file of the music folder.
        BoundedCat(folder, sizeof folder, "\\");
        const bool inMusic = strncasecmp(AdminShell.LastChosenFile, folder, std::strlen(folder)) == 0;
        win::SetDlgItemText(page, 1813, inMusic || !AdminShell.LastChosenFile[0] ? name : AdminShell.LastChosenFile);
    }
    if (current[0]) win::SetCurrentDirectory(current);
}

// Checks the text, the room and the name before it touches SoundCfg, so a refused entry leaves the
// playlist as it was.
void AddToList(win::HWND page) {
    char text[256] = {};
    win::GetDlgItemText(page, 1813, text, sizeof text);
    if (!text[0]) {
        Box("You need to provide, or select using browse above, a music file to play.", "Error");
        return;
    }
    if (SoundCfg.TrackCount >= MusicTrackMax) {
        Box("The playlist is full (256 files).  Remove a file before adding another.", "Error");
        return;
    }
    // Both the text and the folder are put in capitals so that the search below ignores case. The
    // playlist therefore keeps the name in capitals.
    MakeUpper(text);
    char folder[2400];
    MusicFolder(folder, sizeof folder);
    MakeUpper(folder);
    const char* stored = text;
    if (const char* at = std::strstr(text, folder)) {
        // The 7 skips "\MUSIC\" itself, so a path ending in "\SOUND\MUSIC\A.MP3" is stored as
        // "A.MP3". A path outside the music folder is stored whole.
        if (const char* music = std::strstr(at, "\\MUSIC\\")) stored = music + 7;
    }
    if (!SoundCfgNameWritable(stored)) {
        Box("This file name cannot be kept in the sound configuration: it may hold no comma and no more than 235 "
            "characters.",
            "Error");
        return;
    }
    char phase[32] = {};
    win::GetDlgItemText(page, 1812, phase, sizeof phase);
    MusicTrack& t = SoundCfg.Tracks[SoundCfg.TrackCount];
    // RemoveEntry lowers the count without clearing the last slot, so this one may still hold an
    // old track.
    std::memset(&t, 0, sizeof t);
    scpy(t.Name, sizeof t.Name, stored);
    t.MT = PlaylistPhase(phase);
    // Counted after the slot is filled and before FillPlaylist, which shows just the tracks below
    // the count.
    ++SoundCfg.TrackCount;
    FillPlaylist(page);
}

void RemoveEntry(win::HWND page) {
    const int line = MediaPage.Chosen;
    if (line < 0 || line >= MediaPage.LineCount) return;
    const int slot = MediaPage.LineTrack[line];
    if (slot < 0 || slot >= SoundCfg.TrackCount) return;
    // Later tracks move down one slot to keep the list order without a gap. That makes LineTrack
    // stale, which is why FillPlaylist follows.
    for (int i = slot; i + 1 < SoundCfg.TrackCount; ++i) SoundCfg.Tracks[i] = SoundCfg.Tracks[i + 1];
    --SoundCfg.TrackCount;
    FillPlaylist(page);
}

// The order matters: the file is chosen before it is read, and the copy for Cancel is taken before
// a control can change SoundCfg.
void OpenPage(win::HWND page) {
    ReportWriteFailure();
    MediaPage.Open = 1;
    MediaPage.Playback = 0;
    ChooseSoundFile(MediaPage.SoundFile, sizeof MediaPage.SoundFile);
    ReadSoundCfg(MediaPage.SoundFile);
    MediaPage.AtOpening = SoundCfg;
    win::SetDlgItemText(page, 1390, MediaPage.SoundFile);
    for (const FlagRow& f : FlagRows)
        win::CheckDlgButton(page, f.id, SoundCfg.*f.value ? win::BST_CHECKED : win::BST_UNCHECKED);
    for (int i = 0; i < 5; ++i) {
        const SliderRow& s = SliderRows[i];
        win::HWND h = win::CreateWindowEx(0, win::TRACKBAR_CLASS, s.name,
                                          win::WS_CHILD | win::WS_VISIBLE | win::TBS_NOTICKS | win::TBS_ENABLESELRANGE,
                                          s.x, s.y, s.w, s.h, page,
                                          reinterpret_cast<win::HMENU>(static_cast<intptr_t>(SliderId)), nullptr,
                                          nullptr);
        MediaPage.Sliders[i] = h;
        // A slider that could not be created is passed over; SliderMoved then leaves its value as
        // it was read.
        if (!h) continue;
        // The range goes in before the position, because a trackbar cuts the position to its
        // current range. A value outside low..high is shown at the nearer end, and the next slider
        // move stores that end.
        win::SendMessage(h, win::TBM_SETRANGE, 1, win::MAKELPARAM(s.low, s.high));
        win::SendMessage(h, win::TBM_SETPAGESIZE, 0, 4);
        win::SendMessage(h, win::TBM_SETPOS, 1, SoundCfg.*s.value);
    }
    for (const SampleRow& r : SampleRows) win::SetDlgItemText(page, r.id, "Listen");
    win::SetDlgItemText(page, PlaylistListenId, "Listen");
    win::SendDlgItemMessage(page, 1812, win::CB_RESETCONTENT, 0, 0);
    for (const char* p : Phases)
        win::SendDlgItemMessage(page, 1812, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(p));
    win::SendDlgItemMessage(page, 1812, win::CB_SETCURSEL, 0, 0);
    FillPlaylist(page);
}

// Reads back the sliders together, since the page does not ask which one moved. The old values are
// kept to tell whether the sound now playing is affected.
void SliderMoved(win::HWND page) {
    (void)page;
    const SoundConfig before = SoundCfg;
    for (int i = 0; i < 5; ++i)
        if (MediaPage.Sliders[i])
            SoundCfg.*SliderRows[i].value =
                static_cast<int32_t>(win::SendMessage(MediaPage.Sliders[i], win::TBM_GETPOS, 0, 0));
    const int state = MediaPage.Playback;
    if (state == 0) return;
    int32_t SoundConfig::*value = state == 6 ? &SoundConfig::Volume : nullptr;
    for (const SampleRow& r : SampleRows)
        if (r.state == state) value = r.value;
    // With state 3 playing, a move of "FO On Comm Volume" changes the voice channel at once, while
    // a move of the music slider is just stored.
    if (value && before.*value != SoundCfg.*value) SoundVolume(ChannelOf(state), VolumeOf(state));
}

// Looks at both channels, whatever Playback says, because it remembers one state while music and
// voice can be open together.
void CloseChannels() {
    for (const char* channel : {"music", "voice"})
        if (SoundStatus(channel)) SoundClose(channel);
    MediaPage.Playback = 0;
}

// The channels close first, for either result. Slider values and tracks are already in SoundCfg,
// so Done has just the flags to collect before writing.
void Close(win::HWND page, int result) {
    CloseChannels();
    if (result == win::IDOK) {
        for (const FlagRow& f : FlagRows)
            SoundCfg.*f.value = win::IsDlgButtonChecked(page, f.id) == win::BST_CHECKED ? 1 : 0;
        // A failed write is reported but does not hold the page open; the new values stay in force
        // in memory.
        if (WriteSoundCfg(MediaPage.SoundFile) < 0) {
            char text[2600];
            std::snprintf(text, sizeof text, "The sound configuration could not be written:\n%s",
                          MediaPage.SoundFile);
            Box(text, "Error");
        }
    } else {
        // What was read at the opening is in force again.
        SoundCfg = MediaPage.AtOpening;
    }
    MediaPage.Open = 0;
    // The sliders are children of the dialog and go with it, so their handles must not outlive it.
    for (win::HWND& h : MediaPage.Sliders) h = nullptr;
    win::EndDialog(page, result);
}

} // namespace

int PlaylistPhase(const char* text) {
    if (!text) return 0;
    // Stops before "Any", which falls through to 0 like unknown text. "Taxi" at index 1 gives 2.
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(text, Phases[i]) == 0) return i + 1;
    return 0;
}

void BuildPlaylistLines() {
    static const char* const Keys[4] = {"BOARD=", "TAXI=", "UNBOARD=", "ANY="};
    // The phase numbers in display order, parallel to Keys: any-phase tracks have number 0 but
    // come last. A track with a number outside 0..3 gets no line.
    static const int Order[4] = {1, 2, 3, 0};
    MediaPage.LineCount = 0;
    const int count = SoundCfg.TrackCount < MusicTrackMax ? SoundCfg.TrackCount : MusicTrackMax;
    for (int g = 0; g < 4; ++g)
        for (int i = 0; i < count && MediaPage.LineCount < MusicTrackMax; ++i) {
            const MusicTrack& t = SoundCfg.Tracks[i];
            if (t.MT != Order[g]) continue;
            const int n = MediaPage.LineCount++;
            // The precision bounds the read of the name even if it lacks its terminator.
            std::snprintf(MediaPage.Lines[n], PlaylistLineSize, "%s%.*s", Keys[g], static_cast<int>(sizeof t.Name - 1),
                          t.Name);
            MediaPage.LineTrack[n] = i;
        }
}

void ChooseSoundFile(char* out, int size) {
    // The airline's own file is the one the engine's music reader prefers,
    // named after the airline's code: the page edits what the flight plays.
    if (Profile.CurrentAirline[0] && !Airline.Loaded) LoadAirline();
    // The airline's code becomes part of a file name, so it must pass SafePathPart. Without a
    // loaded airline, a usable code or an existing file, the common Sound.cfg is taken.
    if (Airline.Loaded && SafePathPart(Airline.Code)) {
        std::snprintf(out, static_cast<size_t>(size), "%sSkyhollow\\Airlines\\%s_sound.cfg", Folders.RootFolder,
                      Airline.Code);
        if (win::FileExists(out)) return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%sSkyhollow\\Config\\Sound.cfg", Folders.RootFolder);
}

win::INT_PTR MediaControlProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    switch (message) {
    case win::WM_INITDIALOG:
        OpenPage(page);
        return 1;
    case win::WM_HSCROLL:
        // Volumes are taken over when a slider movement ends, not at each step of a drag.
        if (win::LOWORD(wParam) == win::TB_ENDTRACK) SliderMoved(page);
        return 1;
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        const unsigned code = win::HIWORD(wParam);
        // The list box is handled before the test for clicks, because its selection notice has a
        // code other than BN_CLICKED.
        if (id == 1811) {
            if (code == win::LBN_SELCHANGE)
                ChooseLine(page, static_cast<int>(win::SendDlgItemMessage(page, 1811, win::LB_GETCURSEL, 0, 0)));
            return 1;
        }
        if (code != win::BN_CLICKED) return 1;
        for (const SampleRow& r : SampleRows)
            if (r.id == id) {
                Sample(page, r);
                return 1;
            }
        switch (id) {
        case PlaylistListenId: ListenToEntry(page); break;
        case 1814: BrowseMusic(page); break;
        case 1815: AddToList(page); break;
        case 1820: RemoveEntry(page); break;
        case win::IDOK: Close(page, win::IDOK); break;
        // The dialog manager also sends IDCANCEL for the Escape key, so that way out restores the
        // old values too.
        case win::IDCANCEL: Close(page, win::IDCANCEL); break;
        default: break;
        }
        return 1;
    }
    default: return 0;
    }
}
