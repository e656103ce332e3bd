// The older gauge's channels, sound files, voice queue and clip players.
#include "legacy/gauge/sounds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "legacy/common/timetext.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/screen/sim.h"
#include "legacy/gauge/screenlink.h"
#include "legacy/gauge/shell.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"

namespace legacy {

// The loaders below fill the settings, the music, the voice sets and the catalogues, Queue appends
// to VoiceQueue, and the players read them when a clip starts. ResetSounds returns them all to
// their defaults.
SoundSettings SoundCfg;
MusicTable Music;
VoiceSetTable Voices;
ClipCatalogue GroundClips, FoClips, FaClips, LoadingClips;
VoiceQueueTable VoiceQueue;
VoicePlayerState VoicePlayer;

namespace {

// A relative path, put before crew clips, PAS effects and Comments.log. The files.cfg catalogues
// are found through Folders.Product instead, so both must lead to the same tree for variant counts
// and clip files to agree.
constexpr char SoundFolder[] = "Skyhollow\\Sound\\";

// Passes no answer buffer, so it suits commands judged by their error code alone. ModeIs needs the
// answer text and calls MciSendString itself.
int Send(const char* command) { return sound::MciSendString(command, nullptr, 0); }

// Appends behind the entries already waiting, so clips keep the order of the calls. A null clip or
// text is stored as an empty string, and both are cut to 31 characters.
void Queue(int speaker, const char* clip, const char* text, int value, int offset) {
    VoiceQueueTable& q = VoiceQueue;
    if (q.Count >= VoiceQueueMax) return;
    VoiceEntry& e = q.Entries[q.Count++];
    // The slot may still hold an older entry, so it is cleared first; this also sets Played to 0.
    e = VoiceEntry{};
    e.Speaker = speaker;
    std::snprintf(e.Clip, sizeof e.Clip, "%s", clip ? clip : "");
    std::snprintf(e.Text, sizeof e.Text, "%s", text ? text : "");
    e.Value = value;
    e.Offset = offset;
}

// The variant count of the last catalogue entry named code, else 1.
int Variants(const ClipCatalogue& c, const char* code) {
    // A code the catalogue does not list counts as one variant, so a player still tries the file
    // whose name ends in 1.
    int count = 1;
    for (int i = 0; i < c.Count && i < ClipMax; ++i)
        if (std::strcmp(c.Clips[i].Name, code) == 0) count = c.Clips[i].Variants;
    return count;
}

// Turns a variant count into a variant number from 1 to count. With count 4, a Random result of 2
// gives 3; a sum outside the range falls back to 1. Counts below 2 give 1 without a draw.
int Draw(int count) {
    if (count < 2) return 1;
    const int v = 1 + Random(count);
    return v < 1 || v > count ? 1 : v;
}

// Opens and plays the clip file on "voice" at the speaker's volume.
int PlayVoice(const char* folder, const char* code, int variant, int volume) {
    char path[512];
    // Folder "Ground\", code "ABCDEF" and variant 2 give "Skyhollow\Sound\Ground\ABCDEF2.wav".
    std::snprintf(path, sizeof path, "%s%s%s%d.wav", SoundFolder, folder, code, variant);
    if (win::FileExists(path) != 1) return 0;
    // All crew clips share the alias "voice", and MCI refuses an alias that is still open.
    // PlayVoice leaves the channel open after a successful start, so it has to be closed before
    // the next clip.
    if (!SoundOpen(path, "voice")) return 0;
    if (!SoundPlay("voice")) return 0;
    // Running engines raise the volume, and by more on engine types other than 1. With the default
    // settings a first officer clip goes from 55 to 65 on type 1 and to 85 on the others.
    if (EnginesRunning() > 0) {
        volume += SoundCfg.VolAdjEngine;
        if (Aircraft.EngineType != 1) volume += SoundCfg.VolVoicePropAdj;
    }
    // Sent after the clip has started, and its result is ignored: a refused volume still counts as
    // a started clip.
    SoundVolume("voice", volume);
    return 1;
}

// The first six characters of a clip name.
void CodeOf(const char* clip, char* code) { std::snprintf(code, 7, "%.6s", clip ? clip : ""); }

} // namespace

// Resets the tables in memory and sends no MCI command, so a channel that is open stays open.
void ResetSounds() {
    SoundCfg = SoundSettings{};
    Music = MusicTable{};
    Voices = VoiceSetTable{};
    GroundClips = FoClips = FaClips = LoadingClips = ClipCatalogue{};
    VoiceQueue = VoiceQueueTable{};
    VoicePlayer = VoicePlayerState{};
}

// ---------------------------------------------------------------- channels

int SoundOpen(const char* path, const char* alias) {
    char command[384];
    // A command cut short would name another file or another alias.
    const int n = std::snprintf(command, sizeof command, "open %s alias %s", path, alias);
    if (n < 0 || n >= static_cast<int>(sizeof command)) return 0;
    const int error = Send(command);
    if (error != sound::MCIERR_OK) {
        char text[128];
        sound::MciGetErrorString(error, text, sizeof text);
        return 0;
    }
    // Later positions and lengths on this alias are in milliseconds. The result is ignored, so a
    // device that refuses the format does not fail the open.
    std::snprintf(command, sizeof command, "set %s time format ms", alias);
    Send(command);
    return 1;
}

// The play command does not wait for the end of the sound; SoundPlaying and SoundStopped tell how
// far it is. A failed start closes the alias here, so the caller need not, and the name is free
// for the next SoundOpen.
int SoundPlay(const char* alias) {
    char command[128];
    std::snprintf(command, sizeof command, "play %s ", alias);
    if (Send(command) == sound::MCIERR_OK) return 1;
    std::snprintf(command, sizeof command, "close %s", alias);
    Send(command);
    return 0;
}

int SoundPause(const char* alias) {
    char command[384];
    std::snprintf(command, sizeof command, "pause %s", alias);
    return Send(command) == sound::MCIERR_OK ? 1 : 0;
}

// The number is sent as it stands; callers that add offsets, as FAR does, must keep the sum in
// range.
int SoundVolume(const char* alias, int volume) {
    char command[384];
    std::snprintf(command, sizeof command, "setaudio %s volume to %d", alias, volume);
    return Send(command) == sound::MCIERR_OK ? 1 : 0;
}

int SoundResume(const char* alias) {
    char command[384];
    std::snprintf(command, sizeof command, "resume %s", alias);
    return Send(command) == sound::MCIERR_OK ? 1 : 0;
}

namespace {
// Asks MCI for the channel's mode and compares the whole word. An alias that is not open makes the
// command fail and gives 0, so SoundPlaying and SoundStopped can both be 0; one is not the
// opposite of the other.
int ModeIs(const char* alias, const char* mode) {
    char command[384], answer[64] = {};
    std::snprintf(command, sizeof command, "status %s mode", alias);
    if (sound::MciSendString(command, answer, sizeof answer) != sound::MCIERR_OK) return 0;
    return std::strcmp(answer, mode) == 0 ? 1 : 0;
}
} // namespace

int SoundPlaying(const char* alias) { return ModeIs(alias, "playing"); }
int SoundStopped(const char* alias) { return ModeIs(alias, "stopped"); }

int SoundClose(const char* alias) {
    char command[128];
    std::snprintf(command, sizeof command, "close %s", alias);
    return Send(command) == sound::MCIERR_OK ? 1 : 0;
}

// ---------------------------------------------------------------- effects

int PAS(const char* name, int, int flags) {
    // The second argument has no effect. Once the checks pass, the result is whatever the
    // library's PlaySound returns.
    char path[512];
    std::snprintf(path, sizeof path, "%s%s", SoundFolder, name ? name : "");
    if (win::FileExists(path) != 1) return 0;
    // The channel is the sound's own name, so SS (name) stops it.
    if (!Mon.SoundLibrary || !Mon.PlaySound) return 0;
    return Mon.PlaySound(path, name, flags);
}

// Needs the same string that PAS was given, subfolder and extension included, such as
// "Loading\CAR1LD2.wav". Without the library it does nothing.
void SS(const char* name) {
    if (Mon.SoundLibrary && Mon.StopSound) Mon.StopSound(name ? name : "");
}

// ---------------------------------------------------------------- files

int ReadSoundCfg(const char* path) {
    // The list is emptied before the file is opened, so a failed open leaves no music; LoadMusic
    // keeps a copy for that case. The numeric settings are not reset, and keys missing from the
    // file keep their former values.
    Music.Count = 0;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    const struct {
        const char* key;
        int32_t* field;
    } numbers[] = {{"SEQUENCE", &SoundCfg.Sequence},
                   {"VOLUME", &SoundCfg.Volume},
                   {"VOLADJENGINE", &SoundCfg.VolAdjEngine},
                   {"VOLADJPROP", &SoundCfg.VolAdjProp},
                   {"VOLVOICEPROPADJ", &SoundCfg.VolVoicePropAdj},
                   {"VOLUMEFO", &SoundCfg.VolumeFo},
                   {"VOLADJCLOSED", &SoundCfg.VolAdjClosed},
                   {"VOLUMEFA", &SoundCfg.VolumeFa}};
    const struct {
        const char* key;
        int32_t kind;
    } kinds[] = {{"BOARD", MusicBoard}, {"TAXI", MusicTaxi}, {"UNBOARD", MusicUnboard}, {"ANY", MusicAny}};
    while (ReadLine(fp)) {
        if (!ReadKey()) continue;
        // ReadToken overwrites Reader.Token, so the key is copied out before the value is read.
        char key[TokenBufferSize];
        std::memcpy(key, Reader.Token, sizeof key);
        SkipSeparator();
        ReadToken(1);
        if (!Reader.Token[0]) continue;
        for (const auto& n : numbers)
            if (std::strcmp(key, n.key) == 0) *n.field = TokenNumber();
        for (const auto& k : kinds) {
            // A music line holds the kind, the file and an optional number, which stays 0 when
            // left out. MusicMax is 127, the highest value the table's int8_t Count can hold, so a
            // longer list needs a wider Count too.
            if (std::strcmp(key, k.key) != 0 || Music.Count >= MusicMax) continue;
            MusicEntry& e = Music.Entries[Music.Count++];
            e = MusicEntry{};
            CopyToken(e.File, sizeof e.File);
            e.Kind = k.kind;
            SkipSeparator();
            ReadToken(1);
            if (Reader.Token[0]) e.Number = TokenNumber();
        }
    }
    std::fclose(fp);
    return 1;
}

// The order of the two reads matters. Numeric keys in the airline's file overwrite those of
// Sound.cfg: VOLUME 30 followed by the airline's 40 leaves 40. An airline file that opens but
// lists no music leaves the list empty.
int LoadMusic() {
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%sSound.cfg", Folders.Config);
    // The result is Sound.cfg's; the airline's file is read either way.
    const int first = ReadSoundCfg(path);
    const int result = first == 1 ? 1 : first;
    char code[AirlineCodeSize];
    CurrentAirlineCode(code, sizeof code);
    if (!PlainFileName(code)) return result;
    std::snprintf(path, sizeof path, "%s%s_music.cfg", Folders.Airlines, code);
    if (win::FileExists(path) != 1) return result;
    // The airline's list replaces the music; a failed read keeps the first.
    const MusicTable kept = Music;
    if (ReadSoundCfg(path) != 1) Music = kept;
    return result;
}

int LoadVoices() {
    Voices.Count = 0;
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%svoices.cfg", Folders.Config);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    while (ReadLine(fp)) {
        if (Voices.Count >= VoiceSetMax || !ReadKey()) continue;
        char role[3];
        if (std::strcmp(Reader.Token, "FO") != 0 && std::strcmp(Reader.Token, "FA") != 0) continue;
        // The role is copied with its terminator, three bytes, because the next ReadToken
        // overwrites the token.
        std::memcpy(role, Reader.Token, sizeof role);
        SkipSeparator();
        ReadToken(1);
        if (!Reader.Token[0]) continue;
        char name[VoiceSetNameSize];
        CopyToken(name, sizeof name);
        SkipSeparator();
        ReadToken(1);
        if (!Reader.Token[0]) continue;
        // The entry is taken only when role, name and folder have all been read, so Count does not
        // cover a half-filled set.
        VoiceSet& v = Voices.Sets[Voices.Count++];
        v = VoiceSet{};
        std::memcpy(v.Name, name, sizeof v.Name);
        CopyToken(v.Folder, sizeof v.Folder);
        std::memcpy(v.Role, role, sizeof v.Role);
    }
    std::fclose(fp);
    return 1;
}

int ReadClipCatalogue(const char* path, ClipCatalogue* out, int countRequired) {
    out->Count = 0;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int index = 0;
    while (ReadLine(fp)) {
        if (index >= ClipMax || !ReadKey()) continue;
        // Each line is read straight into the next free slot, and index moves on only if the clip
        // is kept. With countRequired 1, the lines "A 3", "B" and "C 2" put B into slot 1, where C
        // then overwrites it, and Count becomes 2.
        ClipEntry& c = out->Clips[index];
        // The players look clips up by a code of at most six characters with an exact comparison,
        // so a seven-character name is stored but not matched.
        CopyToken(c.Name, sizeof c.Name);
        c.Variants = 0;
        SkipSeparator();
        ReadToken(1);
        const bool counted = Reader.Token[0] != '\0';
        c.Variants = TokenNumber();
        if (counted || !countRequired) ++index;
    }
    out->Count = index;
    std::fclose(fp);
    return 1;
}

namespace {
int LoadSet(const char* prefix, const char* set, ClipCatalogue* out) {
    // Cleared before the name is checked: a refused set leaves an empty catalogue, not the counts
    // of the set loaded before.
    out->Count = 0;
    // The set name becomes a folder name: only a plain name will do.
    if (!PlainFileName(set)) {
        LogF("Voice set '%s' is no folder name", set ? set : "");
        return -1;
    }
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%ssound\\%s%s\\files.cfg", Folders.Product, prefix, set);
    return ReadClipCatalogue(path, out, 1);
}
} // namespace

int LoadGC() {
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%ssound\\Ground\\files.cfg", Folders.Product);
    return ReadClipCatalogue(path, &GroundClips, 1);
}
int LoadFO(const char* set) { return LoadSet("FO_", set, &FoClips); }
int LoadFA(const char* set) { return LoadSet("FA_", set, &FaClips); }
int LoadCAR() {
    char path[FolderSize + 64];
    std::snprintf(path, sizeof path, "%ssound\\Loading\\files.cfg", Folders.Product);
    // Passing 0 keeps clips listed without a variant count, unlike the three crew catalogues.
    return ReadClipCatalogue(path, &LoadingClips, 0);
}

// ---------------------------------------------------------------- queue

int PlayFO(const char* clip, const char* text, int value, int offset) {
    Queue(SpeakerFo, clip, text, value, offset);
    return value;
}
void PlayFA(const char* clip, const char* text, int value, int offset) { Queue(SpeakerFa, clip, text, value, offset); }
void PlayFAI(const char* clip, const char* text, int value, int offset) {
    // DINGER is an entry of its own ahead of the clip, so on engine type 1 the call takes two
    // slots. With 30 of the 31 slots in use, DINGER gets the last one and the clip is dropped.
    if (CalcNumber("(A:ENGINE TYPE,enum)") == 1) Queue(SpeakerFa, "DINGER", "", 0, 0);
    Queue(SpeakerFa, clip, text, value, offset);
}
void PlayGC(const char* clip, const char* text, int value, int offset) {
    Queue(SpeakerGround, clip, text, value, offset);
}

// ---------------------------------------------------------------- players

int GCR(const char* clip) {
    char code[7];
    CodeOf(clip, code);
    // Just the first six characters of the clip name choose the file: "ABCDEF9" is played as
    // "ABCDEF" plus the drawn variant.
    return PlayVoice("Ground\\", code, Draw(Variants(GroundClips, code)), GroundCrewVolume);
}

int FOR(const char* clip) {
    if (Aircraft.Copilot <= 0) return 0;
    // The folder follows the set chosen now, while the counts come from the FoClips that LoadFO
    // last read. LoadFO must therefore run after a change of set, or a variant may be drawn that
    // the new folder lacks.
    const char* set = FirstOfficerSet();
    if (!PlainFileName(set)) return 0;
    char code[7], folder[64];
    CodeOf(clip, code);
    std::snprintf(folder, sizeof folder, "FO_%s\\", set);
    return PlayVoice(folder, code, Draw(Variants(FoClips, code)), SoundCfg.VolumeFo);
}

int FAR(const char* clip) {
    if (Aircraft.Attendants <= 0 || Aircraft.ServiceKind != 2) return 0;
    const char* set = AttendantSet();
    if (!PlainFileName(set)) return 0;
    char code[7], folder[64];
    CodeOf(clip, code);
    int v = Draw(Variants(FaClips, code));
    // A draw equal to the last AMB variant becomes 1, or 2 if it was 1. Otherwise a variant above
    // 4 is lowered by 3 when Random(10) exceeds 4, so 5 becomes 2 and 7 becomes 4, which favours
    // the low numbers.
    if (std::strncmp(code, "AMB", 3) == 0) {
        // The cabin ambience does not repeat the variant just heard.
        if (v == VoicePlayer.LastAmb) v = v == 1 ? 2 : 1;
        else if (v > 4 && Random(10) > 4) v -= 3;
        VoicePlayer.LastAmb = v;
    }
    std::snprintf(folder, sizeof folder, "FA_%s\\", set);
    // With the defaults, an offset of 10 and a closed cabin this gives 45 + 10 - 15 = 40, before
    // PlayVoice adds its engine adjustments.
    int volume = SoundCfg.VolumeFa + VoicePlayer.CurrentOffset;
    if (CabinIsClosed()) volume -= SoundCfg.VolAdjClosed;
    return PlayVoice(folder, code, v, volume);
}

int PlayRandomCargoSound() {
    char name[64];
    // Goes through the sound library and not the "voice" channel, so it needs no closed crew
    // channel.
    std::snprintf(name, sizeof name, "Loading\\CAR1LD%d.wav", Draw(Variants(LoadingClips, "CAR1LD")));
    return PAS(name, 0, 0);
}

// ---------------------------------------------------------------- birthday

int IsPilotBirthday() {
    const int i = FindPilot(Pilots.CurrentNumber);
    if (i < 0) return 0;
    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    // Sets TimeMonth and TimeDay, which the comparison at the end reads, so it has to run first.
    GetTimeText(year, day, hour, minute);
    // yyyymmdd: the month and day are its fifth to eighth digits.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", Pilots.Pilots[i].Date);
    // A date that is not eight characters long, such as 0, counts as no birthday. From 19800214
    // the code takes month 2 and day 14.
    if (std::strlen(digits) != 8) return 0;
    const int month = (digits[4] - '0') * 10 + (digits[5] - '0');
    const int dayOfMonth = (digits[6] - '0') * 10 + (digits[7] - '0');
    return month == TimeMonth && dayOfMonth == TimeDay ? 1 : 0;
}

// ---------------------------------------------------------------- cabin

int PlayPaxSound(int kind) {
    static const char* const clips[3] = {"PXV2RS", "PXV2EX", "PXEVAC"};
    if (kind < 0 || kind > 2) return 0;
    // PaxPlays has room for ClipVariantMax variants of each kind, so a larger count in the
    // catalogue is cut to that.
    const int variants = std::clamp(Variants(LoadingClips, clips[kind]), 1, ClipVariantMax);
    int32_t* plays = VoicePlayer.PaxPlays[kind];
    // Finds the lowest play count, gathers the variants that share it and draws one of them.
    // Counts of 2, 1, 1 leave indexes 1 and 2; a Random result of 1 picks index 2, the file ending
    // in 3. There is at least one candidate, so n - 1 is not negative.
    int least = plays[0];
    for (int v = 1; v < variants; ++v) least = std::min(least, plays[v]);
    int candidates[ClipVariantMax], n = 0;
    for (int v = 0; v < variants; ++v)
        if (plays[v] == least) candidates[n++] = v;
    const int pick = candidates[std::clamp(Random(n), 0, n - 1)];
    // Counted whether or not PAS can play the file, so a missing variant does not stay the least
    // played one.
    ++plays[pick];
    char name[64];
    std::snprintf(name, sizeof name, "Loading\\%s%d.wav", clips[kind], pick + 1);
    PAS(name, 0, 0);
    return pick + 1;
}

namespace {
// The Comments.log of the role's voice set; false when the set name is no
// plain folder name.
bool CommentsPath(int role, char* path, int size) {
    const char* set = role == 1 ? AttendantSet() : FirstOfficerSet();
    if (!PlainFileName(set)) return false;
    std::snprintf(path, static_cast<size_t>(size), "%s%s%s\\Comments.log", SoundFolder, role == 1 ? "FA_" : "FO_",
                  set);
    return true;
}
} // namespace

void LogComment(int role, const char* code) {
    char path[512];
    if (!code || !CommentsPath(role, path, sizeof path)) return;
    // Append mode keeps the lines in order of time, and DaysSinceComment relies on that order.
    FILE* fp = win::OpenFile(path, "a");
    if (!fp) return;
    int year = 0, day = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&year, &day, &hour, &minute, &fifth);
    std::fprintf(fp, "%s,%d,%d\n", code, year, day);
    std::fclose(fp);
}

int DaysSinceComment(int role, const char* code) {
    char path[512];
    if (!code || !CommentsPath(role, path, sizeof path)) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int year = -1, day = -1;
    while (ReadLine(fp)) {
        if (Reader.Length == 0 || Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n') continue;
        ReadToken(0);
        // The loop goes on after a match, so the last line with this code, the newest one,
        // decides.
        if (std::strcmp(Reader.Token, code) != 0) continue;
        SkipSeparator();
        ReadToken(0);
        year = TokenNumber();
        SkipSeparator();
        ReadToken(0);
        day = TokenNumber();
    }
    std::fclose(fp);
    if (year < 0) return -1;
    int nowYear = 0, nowDay = 0, hour = 0, minute = 0, fifth = 0;
    GetDateTime(&nowYear, &nowDay, &hour, &minute, &fifth);
    // Both stamps are taken at 00:00, which makes the difference whole days: day 100 to day 103 of
    // one year is 4320 minutes, or 3. A logged date later than now gives -1, the same as no entry.
    const int minutes = SubtractStamps(nowYear, nowDay, 0, 0, year, day, 0, 0);
    return minutes < 0 ? -1 : minutes / 1440;
}

void Greet() {
    if (Aircraft.Copilot <= 0 || VoicePlayer.GreetPeriod != 0) return;
    // 52200 seconds are hour 14, period 3. The remainder turns 86400 into hour 0, which falls to
    // period 5. The function plays nothing itself; the nonzero period it stores also blocks
    // further calls until it is reset.
    const int hour = (CalcInt("(E:LOCAL TIME,seconds)") / 3600) % 24;
    VoicePlayer.GreetPeriod = hour >= 3 && hour <= 5    ? 1
                              : hour >= 6 && hour <= 11  ? 2
                              : hour >= 12 && hour <= 18 ? 3
                              : hour >= 19 && hour <= 22 ? 4
                                                         : 5;
}

} // namespace legacy
