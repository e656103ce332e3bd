// Sound effects, the looped named channels, the cargo and passenger
// sounds, the safety announcement, the sound configuration with its music
// list and the choice of the next track. Each build plays them its own
// way (engine/groundops/soundout.h).
#include "engine/groundops/sounds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/fields.h"
#include "engine/groundops/soundout.h"
#include "engine/groundops/voicepacks.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/modulelink.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/sounds.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"

namespace {

// Gates the routine log lines and nothing else: the "not found" errors below are logged whatever
// DisableLogAudio holds.
bool Quiet() { return Options.DisableLogAudio == 1; }
bool EchoOn() { return Options.DontDisplayOptions + Options.OptionLoadCount == 0; }

// No control characters and no ".." step in a name that becomes a path.
bool NoEscape(const char* name) {
    // A ".." is refused only where it stands as a whole path step, so "Loading\..\x.wav" fails
    // while "take..2.wav" passes. The search resumes one character further on, not two, so
    // overlapping dots are looked at too.
    if (!name) return false;
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) return false;
    for (const char* p = std::strstr(name, ".."); p; p = std::strstr(p + 1, ".."))
        if ((p == name || p[-1] == '\\' || p[-1] == '/') && (p[2] == '\0' || p[2] == '\\' || p[2] == '/'))
            return false;
    return true;
}

// Tests that the file can be opened for reading, not just that it exists, and closes it again
// before the sound library is given the path.
bool CanOpen(const char* path) {
    FILE* fp = win::OpenFile(path, "rb");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

// ------------------------------------------------------------ the sound configuration

struct NumericKey {
    const char* key;
    // A format string for LogF that takes the value's text, so an entry needs exactly one %s.
    const char* echo;
    int32_t SoundConfig::*field;
};
const NumericKey NumericKeys[] = {
    {"SEQUENCE", "M_SEQUENCE=%s", &SoundConfig::Sequence},   {"VOLUME", "M_VOLUME=%s", &SoundConfig::Volume},
    {"VOICEFO", "VOICEFO=%s", &SoundConfig::VoiceFo},         {"VOICEFA", "VOICEFA=%s", &SoundConfig::VoiceFa},
    {"VOICEGC", "VOICEGC=%s", &SoundConfig::VoiceGc},         {"VOICEFOENG", "VOICEFOENG=%s", &SoundConfig::VoiceFoEng},
    {"VOICEFAENG", "VOICEFAENG=%s", &SoundConfig::VoiceFaEng}, {"VOICEMONITOR", "VOICEMONITOR=%s", &SoundConfig::VoiceMonitor},
    {"BACKGROUND", "BACKGROUND=%s", &SoundConfig::Background},
};

struct MusicKey {
    const char* key;
    int type;
};
const MusicKey MusicKeys[] = {{"BOARD", 1}, {"TAXI", 2}, {"UNBOARD", 3}, {"ANY", 0}};

// Called by ForEachConfigLine with a line's key; the value is still to be fetched with NextField.
// A key in neither table is ignored. A numeric key without a value leaves the setting as it was.
void OnSoundKey(const char* key, void*) {
    SoundConfig& c = SoundCfg;
    for (const NumericKey& k : NumericKeys) {
        if (std::strcmp(key, k.key) != 0) continue;
        if (NextField(0) == 0) return;
        c.*k.field = std::atoi(Reader.Token);
        if (!Quiet()) LogF(k.echo, Reader.Token);
        return;
    }
    for (const MusicKey& k : MusicKeys) {
        if (std::strcmp(key, k.key) != 0) continue;
        // Entries beyond the table's end are dropped without a log line.
        if (c.TrackCount >= MusicTrackMax) return;
        // A full path keeps its drive's colon; under these flags the reader
        // keeps tabs, and a name drops them as a plain field does.
        NextField(RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS);
        if (!Reader.Token[0]) return;
        MusicTrack& t = c.Tracks[c.TrackCount];
        // The slot is wiped before it is filled, so a new track starts with MS 0, which
        // PickMusicTrack reads as not yet played. TrackCount grows only at the end, so an entry
        // given up halfway leaves its slot to the next one.
        std::memset(&t, 0, sizeof t);
        int kept = 0;
        for (const char* p = Reader.Token; *p && kept < static_cast<int>(sizeof t.Name) - 1; ++p)
            if (*p != '\t') t.Name[kept++] = *p;
        t.Name[kept] = '\0';
        if (!kept) return;
        t.MT = k.type;
        // The number after the comma is optional. "BOARD=song.wav,50" stores MV 50, while
        // "BOARD=song.wav" keeps the 0 from the wipe.
        if (Reader.Line[Reader.Position] == ',') {
            NextField(0);
            t.MV = std::atoi(Reader.Token);
        }
        ++c.TrackCount;
        if (!Quiet()) LogF("%s=%s, MT=%d, MS=%d, MV=%d", k.key, t.Name, t.MT, t.MS, t.MV);
        return;
    }
}

// A track listed under ANY (type 0) suits every request, but a request for type 0 is met only by
// ANY tracks.
bool Fits(const MusicTrack& t, int type) { return t.MT == type || t.MT == 0; }

}  // namespace

// ------------------------------------------------------------ effects

void PAS(const char* file, const char* channel, int loop) {
    if (!file) return;
    if (!channel) channel = "";
    char path[400];
    std::snprintf(path, sizeof path, ".\\Skyhollow\\Sound\\%s", file);
    // The name is judged before the disk is touched, and a refused name gives the same log line as
    // a missing file. A path cut at the buffer's end is tested in its cut form, the same text that
    // PlayEffect would get.
    if (!NoEscape(file) || !CanOpen(path)) {
        LogF("Sound file %s was not found - Audio Library not called.", path);
        return;
    }
    // Clicks, alerts and GPWS sounds are kept out of the log. The match is case-sensitive and
    // looks anywhere in the name.
    if (!Quiet() && !std::strstr(file, "click.wav") && !std::strstr(file, "alert.wav") && !std::strstr(file, "GPWS"))
        LogF("PAS() %s stop:%s type:%d", file, channel, loop);
    // PushbackChannel follows this one channel: set here once the file has been found, cleared in
    // SS. A pushback file that is not found leaves it unchanged.
    if (std::strcmp(channel, "ss_pushback") == 0) SoundRun.PushbackChannel = 1;
    PlayEffect(path, channel, loop);
}

void PlayAlert() {
    if (DeviceShell.EmergencyDeclared == 0) PAS("alert.wav", "", 0);
}

void PlayAlertAlways() { PAS("alert.wav", "", 0); }

void SS(const char* channel) {
    if (!channel) channel = "";
    if (!Quiet()) LogF("SS() stop:%s", channel);
    if (std::strcmp(channel, "ss_pushback") == 0) SoundRun.PushbackChannel = 0;
    StopEffect(channel);
}

// Stops nothing itself, but leaves a request in SoundRun. The count restarts at 0, so a second
// call replaces the delay of a request still waiting.
void StopMusic(int delay) {
    SoundRun.StopDelay = delay;
    SoundRun.StopCount = 0;
    SoundRun.StopRequested = 1;
}

void PlayCargoSound(int pounds) {
    // The file numbers do not follow the weight: 398 pounds plays CAR1LD1, 1500 plays CAR1LD3 and
    // 2001 plays CAR1LD2.
    const char* file = pounds <= 398 ? "Loading\\CAR1LD1.wav" : pounds <= 2000 ? "Loading\\CAR1LD3.wav" : "Loading\\CAR1LD2.wav";
    PAS(file, "", 0);
}

void PlayRandomCargoSound() {
    const int n = CarVariants("CAR1LD");
    int variant = 1;
    // The last variant to pass its draw wins, so higher numbers are favoured. With n = 3 and even
    // draws from 0 to 99, variant 3 comes up 40% of the time, variant 2 24% and variant 1 the
    // remaining 36%. Fewer than two variants gives number 1.
    if (n >= 2)
        for (int v = 1; v <= n; ++v)
            if (Random(100) < 40) variant = v;
    char file[64];
    std::snprintf(file, sizeof file, "Loading\\CAR1LD%d.wav", variant);
    PAS(file, "", 0);
}

void PlayPaxSound(int kind) {
    // The number of variants for kind 2 comes from the PXV2EX count although the file played is a
    // PXEVAC one, so the two sets need matching numbers.
    const char* code = kind == 1 || kind == 2 ? "PXV2EX" : "PXV2RS";
    const char* stem = kind == 1 ? "Loading\\PXV2EX" : kind == 2 ? "Loading\\PXEVAC" : "Loading\\PXV2RS";
    const int n = CarVariants(code);
    int32_t* plays = SoundRun.PaxPlays;
    int m = 0;
    const int k = Clips.CarCount < PaxSoundCounters ? Clips.CarCount : PaxSoundCounters;
    for (int i = 0; i < k; ++i)
        if (plays[i] > m) m = plays[i];
    int v = 1;
    for (int draw = 0; draw < PaxSoundCounters; ++draw) {
        v = Random(n) + 1;
        if (plays[v] <= m) break;
    }
    ++plays[v];
    char file[64];
    std::snprintf(file, sizeof file, "%s%d.wav", stem, v);
    // The same file is not played twice running; the call then stays silent, though its play has
    // already been counted. The counters are shared by all three kinds.
    if (std::strcmp(file, SoundRun.LastPaxFile) == 0) return;
    PAS(file, "", 0);
    scpy(SoundRun.LastPaxFile, sizeof SoundRun.LastPaxFile, file);
}

// ------------------------------------------------------------ safety announcements

bool PlaySafetyVariant(const char* name, const char* variant) {
    char path[400];
    if (variant) std::snprintf(path, sizeof path, "Skyhollow\\Sound\\Safety\\%s_%s.wav", name ? name : "", variant);
    else std::snprintf(path, sizeof path, "Skyhollow\\Sound\\Safety\\%s.wav", name ? name : "");
    const bool safe = SafePathPart(name) && (!variant || SafePathPart(variant));
    if (!safe || !CanOpen(path)) {
        LogF("File %s not found - Audio Library not called.", path);
        return false;
    }
    PSA(path);
    return true;
}

bool PlaySafety(const char* name) { return PlaySafetyVariant(name, nullptr); }

void PSA(const char* path) {
    if (!path) return;
    if (!Quiet()) LogF("PSA() %s", path);
    // The music is asked to stop before the announcement starts: the voice queue is told as well
    // as the monitor, with no delay.
    if (Monitor.MusicPlaying) {
        VoiceQueue.MusicStopRequested = 1;
        StopMusic(0);
    }
    PlaySafetyFile(path);
    ShowSimText("Safety Announcement has started");
}

// ------------------------------------------------------------ configuration and music

int ReadSoundCfg(const char* path) {
    if (EchoOn()) LogF("Loading MusicFile: %s", path ? path : "");
    FILE* fp = path ? win::OpenFile(path, "r") : nullptr;
    if (!fp) {
        LogF("ERROR: music file not found (%s)", path ? path : "");
        return -1;
    }
    // The list is emptied only once the file is open, so a failed read keeps the tracks already
    // loaded. Numeric settings are not reset, and a key absent from the file keeps its earlier
    // value.
    SoundCfg.TrackCount = 0;
    ForEachConfigLine(fp, OnSoundKey, nullptr);
    std::fclose(fp);
    return 1;
}

int LoadMusic(int flag) {
    char path[2400];
    if (flag == 0 && SafePathPart(Airline.Code)) {
        std::snprintf(path, sizeof path, "%sSkyhollow\\Airlines\\%s_sound.cfg", Folders.RootFolder, Airline.Code);
        // An airline file that exists decides the result alone; the shared Sound.cfg is read when
        // there is none, when the code is not usable in a path, or when the flag is not 0.
        if (win::FileExists(path)) return ReadSoundCfg(path);
    }
    std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\Sound.cfg", Folders.RootFolder);
    return ReadSoundCfg(path) == -1 ? -1 : 1;
}

void PickMusicTrack(int type, int delaySeconds) {
    SoundConfig& c = SoundCfg;
    const int count = c.TrackCount < MusicTrackMax ? c.TrackCount : MusicTrackMax;
    int chosen = -1;
    // Each pass p looks for a fitting track played p times, so the least played come first. With
    // plays of 1, 0 and 1 the second track is taken at p = 0; once all stand at 1, the next call
    // finds its track at p = 1.
    for (int p = 0; p <= 9 && chosen < 0; ++p) {
        if (c.Sequence == 1) {
            for (int i = 0; i < count; ++i)
                if (Fits(c.Tracks[i], type) && c.Tracks[i].MS == p) {
                    chosen = i;
                    break;
                }
        } else if (count > 0) {
            // Random order is drawn by trial: up to 255 draws for each play count, then on to the
            // next, so a pass can end without hitting a track that would have fitted.
            for (int d = 0; d < 255; ++d) {
                const int i = Random(count);
                if (Fits(c.Tracks[i], type) && c.Tracks[i].MS == p) {
                    chosen = i;
                    break;
                }
            }
        }
    }
    // Reached when no fitting track has 0 to 9 plays or the draws missed them all; the first
    // fitting one in list order is then taken.
    if (chosen < 0) {
        for (int i = 0; i < count; ++i) {
            if (Fits(c.Tracks[i], type)) {
                chosen = i;
                break;
            }
            c.Tracks[i].MS = 0;
        }
    }
    if (chosen < 0) return;
    MusicTrack& t = c.Tracks[chosen];
    // The play is counted when the track is chosen, even if the conditions below keep it from
    // starting.
    ++t.MS;
    SoundRun.MusicType = type;
    // A leading backslash or a drive colon marks a full path, used as it stands; other names are
    // placed under the Music folder.
    if (t.Name[0] == '\\' || (t.Name[0] && t.Name[1] == ':'))
        scpy(SoundRun.TrackPath, sizeof SoundRun.TrackPath, t.Name);
    else {
        scpy(SoundRun.TrackPath, sizeof SoundRun.TrackPath, Folders.RootFolder);
        BoundedCat(SoundRun.TrackPath, sizeof SoundRun.TrackPath, "Skyhollow\\Sound\\Music\\");
        BoundedCat(SoundRun.TrackPath, sizeof SoundRun.TrackPath, t.Name);
    }
    // MV is an offset to the general volume, not a volume of its own: Volume 500 with MV 50 gives
    // 550.
    SoundRun.TrackVolume = t.MV != 0 ? c.Volume + t.MV : c.Volume;
    if (!NoEscape(t.Name)) return;
    const bool cabin = FlightType == FLIGHT_TYPE_PAX || Options.EnableCombi == 1;
    if (DeviceShell.SoundOk != 99 && !Monitor.MusicPlaying && Monitor.OnGround && Plane.PlaneIFE > 0 && cabin) {
        SoundRun.StartRequested = 1;
        // The delay is held at 18 counts to the second, so 10 seconds becomes 180.
        SoundRun.StartDelay = delaySeconds * 18;
        SoundRun.StartCount = 0;
    }
}

bool IsBackgroundSoundOn() {
    if (SoundCfg.Background == 0 || !GetBattery()) return false;
    // BackgroundAir 1 needs no more than the battery and the Background setting; 2 also waits for
    // a pressurized aircraft; other values mean off.
    return Options.BackgroundAir == 1 || (Options.BackgroundAir == 2 && Plane.PlanePressurized);
}
