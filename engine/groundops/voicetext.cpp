// Voice transcripts (stored Base64 encoded twice), the texts kept while the
// captain is away, the remarks log of a pack and the birthday test.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/base64.h"
#include "engine/groundops/fields.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "engine/simlink/connect.h"
#include "engine/state/airline.h"
#include "engine/state/dumpstate.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/sounds.h"
#include "engine/state/timeinfo.h"
#include "platform/win/files.h"

namespace {

// Finds the first line beginning with key + "=" and decodes its value.
bool LookUp(const char* path, const char* key, int lineMax, char* text, int size) {
    // An empty key is refused because it would match a line that starts with "=".
    if (!key || !key[0] || !text || size <= 0) return false;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return false;
    // Room for lineMax characters, the line end and the terminator. A longer line arrives in
    // pieces, and each piece is tested like a line of its own.
    std::vector<char> line(static_cast<size_t>(lineMax) + 2);
    const size_t keyLen = std::strlen(key);
    bool found = false;
    while (std::fgets(line.data(), static_cast<int>(line.size()), fp)) {
        const char* l = line.data();
        if (l[0] == '\0' || l[0] == '\n' || l[0] == '\r' || l[0] == ';') continue;
        // The "=" must follow the key directly, so "BIRDS" does not take the line of "BIRDS1".
        if (std::strncmp(l, key, keyLen) != 0 || l[keyLen] != '=') continue;
        Base64DecodeTwice(l + keyLen + 1, text, size);
        found = true;
        break;
    }
    std::fclose(fp);
    return found;
}

// The pack's folder relative to the root folder; role 1 means the flight attendant's pack, any
// other role the first officer's.
void PackFolder(int role, char* out, int size) {
    scpy(out, size, "Skyhollow\\Sound\\");
    BoundedCat(out, size, role == 1 ? "FA_" : "FO_");
    BoundedCat(out, size, role == 1 ? Airline.PreferredFa : Airline.PreferredFo);
}

// A pack name that fails SafePathPart gives false before out is written. LogComment then writes
// nothing and DaysSinceComment returns -1.
bool CommentsPath(int role, char* out, int size) {
    const char* pack = role == 1 ? Airline.PreferredFa : Airline.PreferredFo;
    if (!SafePathPart(pack)) return false;
    char folder[300];
    PackFolder(role, folder, sizeof folder);
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, folder);
    BoundedCat(out, size, "\\Comments.log");
    return true;
}

// The generic text of a kept line: its code is the said text without the
// variant digit. A code of its own ending in a digit ("BIRDS1") is tried
// first as that; a variant of two digits then finds its code one digit on.
bool GenericText(int role, const char* said, char* text, int size) {
    char base[SaidSize];
    scpy(base, sizeof base, said);
    int n = static_cast<int>(std::strlen(base));
    if (n == 0) return false;
    // The last character goes without a test, as it is taken for the variant digit.
    base[--n] = '\0';
    if (GetVoiceText(role, base, text, size)) return true;
    // From here on only digits are cut, so the letters of a code stay whole. "BIRDS12" is looked
    // up as "BIRDS1" and then as "BIRDS".
    for (; n > 0 && base[n - 1] >= '0' && base[n - 1] <= '9';) {
        base[--n] = '\0';
        if (GetVoiceText(role, base, text, size)) return true;
    }
    return false;
}

}  // namespace

// Only the pack named "_DE" has files of its own here; all other packs share one file per role.
// That makes this the generic source beside the pack's own file in GetPackVoiceText.
bool GetVoiceText(int role, const char* clip, char* text, int size) {
    const char* file;
    if (role == 1) file = std::strcmp(Airline.PreferredFa, "_DE") == 0 ? "voicetext_fa_de.txt" : "voicetext_fa.txt";
    else file = std::strcmp(Airline.PreferredFo, "_DE") == 0 ? "voicetext_fo_de.txt" : "voicetext_fo.txt";
    char path[2400];
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Sound\\");
    BoundedCat(path, sizeof path, file);
    return LookUp(path, clip, 1000, text, size);
}

bool GetPackVoiceText(const char* folder, const char* said, char* text, int size) {
    char path[2400];
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, folder ? folder : "");
    BoundedCat(path, sizeof path, "\\VoiceText.txt");
    return LookUp(path, said, 4800, text, size);
}

void AddVoiceText(const char* folder, const char* said, const char* speaker, const char* pack) {
    VoiceTextLine* lines = CrewVoice.Texts;
    int at = 0;
    // The search runs from the end for the last used place, so a new line goes behind all waiting
    // ones and the order of speaking is kept.
    for (int i = VoiceTextLines - 1; i >= 0; --i)
        if (lines[i].Folder[0]) {
            at = i + 1;
            break;
        }
    // With every place taken, the new line replaces the one at the end; the older ones keep their
    // turn.
    if (at >= VoiceTextLines) at = VoiceTextLines - 1;
    VoiceTextLine& l = lines[at];
    std::memset(&l, 0, sizeof l);
    scpy(l.Folder, sizeof l.Folder, folder ? folder : "");
    scpy(l.Said, sizeof l.Said, said ? said : "");
    scpy(l.Pack, sizeof l.Pack, pack ? pack : "");
    char who[64];
    // While the captain is away the text reads like "(@ 07:05Z) FA". The speaker has to stay the
    // last word, since ProcessVoiceText reads the role from there.
    if (DumpIn.CaptainAwayStart != 0) {
        int y = 0, d = 0, h = 0, m = 0;
        GetZuluTime(&y, &d, &h, &m);
        char zulu[16];
        std::snprintf(zulu, sizeof zulu, "%02d:%02dZ", h, m);
        std::snprintf(who, sizeof who, "(@ %s) %s", zulu, speaker ? speaker : "");
    } else {
        scpy(who, sizeof who, speaker ? speaker : "");
    }
    scpy(l.WhoSaidWhatAndWhen, sizeof l.WhoSaidWhatAndWhen, who);
}

// Shows the oldest kept line and removes it, one line per call. An empty Folder in the first place
// means that nothing is waiting.
bool ProcessVoiceText() {
    VoiceTextLine* lines = CrewVoice.Texts;
    if (!lines[0].Folder[0]) return false;
    const VoiceTextLine& l = lines[0];
    // The speaker word follows the away stamp "(@ hh:mmZ) ".
    const char* who = l.WhoSaidWhatAndWhen;
    // The last blank splits off the speaker: "(@ 07:05Z) FA" gives "FA". Without a blank the whole
    // text is the word.
    const char* word = std::strrchr(who, ' ');
    word = word ? word + 1 : who;
    const int role = std::strcmp(word, "FA") == 0 ? 1 : 0;
    char message[VoiceTextMax + 128];
    // This message is built first, so a line without any transcript still shows the code that was
    // said.
    std::snprintf(message, sizeof message, "%s %s said: '%s'", who, l.Pack, l.Said);
    char text[VoiceTextMax];
    bool found;
    // The brief option only swaps the order of the two sources. The second is asked when the first
    // finds nothing.
    if (Options.VoicetextBrief != 1)
        found = GetPackVoiceText(l.Folder, l.Said, text, sizeof text) || GenericText(role, l.Said, text, sizeof text);
    else
        found = GenericText(role, l.Said, text, sizeof text) || GetPackVoiceText(l.Folder, l.Said, text, sizeof text);
    if (found) std::snprintf(message, sizeof message, "%s %s: %s", who, l.Pack, text);
    RemoveLeadingBlanks(message);
    ShowSimText(message);
    // The ranges overlap, hence memmove. The last place is cleared afterwards, or a full list
    // would show its last line twice.
    std::memmove(&lines[0], &lines[1], sizeof(VoiceTextLine) * (VoiceTextLines - 1));
    std::memset(&lines[VoiceTextLines - 1], 0, sizeof(VoiceTextLine));
    return true;
}

// Appends the clip with the year and day from GetDateTime, the same pair that DaysSinceComment
// later hands to SubtractStamps. Without a usable pack name or an open file the remark is dropped.
void LogComment(int role, const char* clip) {
    char path[2400];
    if (!clip || !CommentsPath(role, path, sizeof path)) return;
    FILE* fp = win::OpenFile(path, "a");
    if (!fp) return;
    int y = 0, d = 0, h = 0, m = 0, s = 0;
    GetDateTime(&y, &d, &h, &m, &s);
    std::fprintf(fp, "%s,%d,%d\n", clip, y, d);
    std::fclose(fp);
}

// Returns -1 when the path, the file or a line for the clip is missing, and also when the noted
// date lies ahead of today.
int DaysSinceComment(int role, const char* clip) {
    char path[2400];
    if (!clip || !CommentsPath(role, path, sizeof path)) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    int year = 0, day = 0;
    bool found = false;
    while (ReadLine(fp, 256)) {
        if (Reader.Line[0] == '\0' || Reader.Line[0] == '\n' || Reader.Line[0] == '\r' || Reader.Line[0] == ';')
            continue;
        ReadToken(RT_UPPER);
        if (std::strcmp(Reader.Token, clip) != 0) continue;
        NextField(0);
        const int y = std::atoi(Reader.Token);
        NextField(0);
        // The search goes on after a match: remarks are appended, so the last one found is the
        // latest.
        year = y;
        day = std::atoi(Reader.Token);
        found = true;
    }
    std::fclose(fp);
    if (!found) return -1;
    int y = 0, d = 0, h = 0, m = 0, s = 0;
    GetDateTime(&y, &d, &h, &m, &s);
    // Both stamps are set to 00:00, so days are counted by date and not by elapsed hours: a remark
    // made at 23:00 yesterday is one day old at 01:00 today. A difference of 2880 minutes gives 2.
    const int minutes = SubtractStamps(y, d, 0, 0, year, day, 0, 0);
    return minutes < 0 ? -1 : minutes / 1440;
}

bool IsBirthday() {
    const int i = FindPilot(Pilots.CurrentId);
    if (i < 0) return false;
    char date[16];
    std::snprintf(date, sizeof date, "%d", Pilots.Pilots[i].Birthday);
    // Month and day are read from fixed positions, so a shorter number, such as 0, counts as no
    // birthday.
    if (std::strlen(date) < 8) return false;
    // 19840317 gives month 3 and, from the last two digits, day 17.
    const int month = (date[4] - '0') * 10 + (date[5] - '0');
    const int dom = (date[6] - '0') * 10 + (date[7] - '0');
    int y = 0, d = 0, h = 0, m = 0, s = 0;
    GetDateTime(&y, &d, &h, &m, &s);
    // Month and day of month are taken from Times after GetTimeText has been given today's date.
    GetTimeText(y, d, h, m);
    return month == Times.Month && dom == Times.DayOfMonth;
}
