/*
 * Corrects and extends the loaded airport table with text files from the configuration folder.
 * LoadExceptions patches rows of AirportTable and records each applied entry in ExceptionsTable,
 * so the airport rows must be in place before it runs. LoadNotams rebuilds NotamList from two
 * files through ReadNotamFile and may add a bird entry by chance. LoadTransitions and
 * GetTransitionLevel answer from AirportTable, the first falling back on identifier patterns in a
 * file. The readers work on the single shared Reader line, field by field in file order, so two of
 * them must not be interleaved.
 */
#include "engine/world/exceptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/vars.h"
#include "engine/state/airports.h"
#include "engine/state/exceptions.h"
#include "engine/state/folders.h"
#include "engine/state/monitor.h"
#include "engine/state/profile.h"
#include "engine/weather/metarcache.h"
#include "engine/world/airports.h"
#include "platform/win/files.h"

namespace {

constexpr int ExceptionLineMax = 256;
constexpr int NotamLineMax = 700;
constexpr int TransitionLineMax = 256;
constexpr char ColdText[] =
    "COLD TEMPERATURE RESTRICTED AIRPORT. ALTITUDE CORRECTION REQUIRED AT OR BELOW %dC.";
constexpr char BirdText[] = "PIREPS OF INCREASED BIRD ACTVITY NEAR APT";

// BoundedCat appends, so the buffer has to start empty. No separator is put between the parts: the
// folder texts must bring their own trailing backslash.
void ConfigFilePath(char* out, int size, const char* name) {
    out[0] = '\0';
    BoundedCat(out, size, Folders.RootFolder);
    BoundedCat(out, size, Folders.ConfigFolder);
    BoundedCat(out, size, name);
}

// The line in the reader without its line end, length measured again.
void CutLineEnd() {
    StripCrLf(Reader.Line);
    Reader.Length = static_cast<int>(std::strlen(Reader.Line));
    Reader.Position = 0;
}

// Steps over the separator the last field read stopped on.
void NextField() {
    if (Reader.Position < Reader.Length) ++Reader.Position;
}

// Copies at most size - 1 characters; longer identifiers cannot match a row.
void CopyCut(char* dest, int size, const char* src) {
    int n = 0;
    while (n < size - 1 && src[n]) {
        dest[n] = src[n];
        ++n;
    }
    dest[n] = '\0';
}

// ---------------------------------------------------------------- exceptions

void ApplyException(int row, int flags, char* words, int size) {
    // The flags are independent bits, so one entry can make several corrections. A bit that is not
    // set leaves its columns alone. The words are appended for the log, so the caller passes an
    // empty string.
    AirportColumns& t = AirportTable;
    if (flags & EXC_SURFACE) {
        t.Hard[row] = 1;
        // The hard-runway value is only raised: with Rwy 9000, a HardRwy of 6000 becomes 9000,
        // while one of 9500 stays.
        if (t.HardRwy[row] < t.Rwy[row]) t.HardRwy[row] = t.Rwy[row];
        BoundedCat(words, size, " -surface");
    }
    if (flags & EXC_TOWER) {
        t.Tower[row] = 1;
        BoundedCat(words, size, " -ct");
    }
    if (flags & EXC_GROUND) {
        t.Ground[row] = 1;
        BoundedCat(words, size, " -ground");
    }
    if (flags & EXC_ILS) {
        t.Ils[row] = 3;
        BoundedCat(words, size, " -ils");
    }
    if (flags & EXC_SLICK) {
        t.Status[row] = static_cast<uint16_t>(t.Status[row] | AirportStatusSlick);
        BoundedCat(words, size, " -slick");
    }
}

// ---------------------------------------------------------------- NOTAMs

bool PhaseMatches(const char* linePhase, const char* requested) {
    // A code in the file may cover two requests: APDP serves APCH and DEPT, ARDP serves ARRV and
    // DEPT. The match runs one way, from the line's code to the requested phase.
    if (std::strcmp(linePhase, requested) == 0) return true;
    if (std::strcmp(linePhase, "APDP") == 0)
        return std::strcmp(requested, "APCH") == 0 || std::strcmp(requested, "DEPT") == 0;
    if (std::strcmp(linePhase, "ARDP") == 0)
        return std::strcmp(requested, "ARRV") == 0 || std::strcmp(requested, "DEPT") == 0;
    return false;
}

void StoreMarked(char* dest, int size, const char* src, const char* marker) {
    if (scpy(dest, size, src) == 0) LogMessage(marker);
}

// The rest of the line from the read position, upper-cased, bounded.
void ReadNotamText(char* out, int size) {
    int n = 0;
    for (int p = Reader.Position; p < Reader.Length && n < size - 1; ++p) {
        const char c = Reader.Line[p];
        if (c == '\0' || c == '\r' || c == '\n') break;
        out[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    out[n] = '\0';
}

// Reads one NOTAM file into the list; returns at end of file or once the
// list is full.
void ReadNotamFile(FILE* fp, bool productFile, const char* icao, const char* phase, const char* runway,
                   int temperature) {
    NotamListState& list = NotamList;
    while (ReadLine(fp, NotamLineMax)) {
        CutLineEnd();
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        if (list.Count >= NotamEntryMax) break;

        ReadToken(0);
        // A positive result means the line's identifier sorts after the wanted one. In the sorted
        // file nothing further can match, so reading ends; the user's file may be in any order and
        // is read through.
        const int order = std::strcmp(Reader.Token, icao);
        if (order != 0) {
            // The product's file is sorted by identifier.
            if (productFile && order > 0) break;
            continue;
        }
        // The list's identifier and phase are set as soon as a line matches them, even if a later
        // test drops that line. The phase kept is the line's own code, so it can read APDP when
        // APCH was asked for.
        StoreMarked(list.Icao, sizeof list.Icao, icao, "SSF N107");

        NextField();
        ReadToken(RT_UPPER);
        if (!PhaseMatches(Reader.Token, phase)) continue;
        StoreMarked(list.Phase, sizeof list.Phase, Reader.Token, "SSF N106");

        NextField();
        ReadToken(RT_UPPER);
        if (std::strcmp(runway, "*") != 0 && std::strcmp(Reader.Token, runway) != 0) continue;
        // The record is built in place in the first free slot and joins the list only at the
        // ++Count below. Each continue in between abandons it, and the memset clears what an
        // abandoned line left behind.
        NotamRecord& e = list.Entries[list.Count];
        std::memset(&e, 0, sizeof e);
        StoreMarked(e.Runway, sizeof e.Runway, Reader.Token, "SSF N105");

        NextField();
        ReadToken(RT_UPPER);
        StoreMarked(e.Code, sizeof e.Code, Reader.Token, "SSF N104");

        // A one-character fifth field is the flag; anything else starts the text.
        NextField();
        const int fieldStart = Reader.Position;
        int fieldEnd = fieldStart;
        while (fieldEnd < Reader.Length && Reader.Line[fieldEnd] != ',')
            ++fieldEnd;
        // A rest of "A,RWY CLOSED" gives flag A and text RWY CLOSED. With "RWY CLOSED" the field
        // is longer than one character, so the flag is '*' and the position stays where it was for
        // ReadNotamText.
        if (fieldEnd - fieldStart == 1) {
            e.Flag[0] = Reader.Line[fieldStart];
            Reader.Position = fieldEnd;
            NextField();
        } else {
            e.Flag[0] = '*';
        }
        e.Flag[1] = '\0';
        // Read whole so that an over-long text is cut (and reported) by the store.
        char text[NotamLineMax + 1];
        ReadNotamText(text, sizeof text);

        int coldLimit = -1;
        // A C code with fewer than seven characters of text carries a temperature limit instead of
        // prose. The limit is forced into -51 to -1: "12" and "-12" both give -12, "-60" gives
        // -51, and "0" or a word gives -1. The finished sentence then replaces the text, and the
        // line's own flag and runway are replaced too.
        if (std::strchr(e.Code, 'C') && std::strlen(text) < 7) {
            coldLimit = std::atoi(text);
            if (coldLimit == 0) coldLimit = -1;
            if (coldLimit > 0) coldLimit = -coldLimit;
            if (coldLimit < -51) coldLimit = -51;
            std::snprintf(text, sizeof text, ColdText, coldLimit);
            std::strcpy(e.Flag, "*");
            std::strcpy(e.Runway, "W");
        }
        StoreMarked(e.Text, sizeof e.Text, text, "SSF N103");

        // Cold NOTAMs are kept up to 15 degrees above their limit, but not above 10. A limit of
        // -12 gives 3, so 4 degrees drops the line and 3 keeps it. Cold texts written out in the
        // file leave coldLimit at -1, where 14 is capped to 10.
        const int warmest = coldLimit + 15 < 10 ? coldLimit + 15 : 10;
        if (temperature > warmest && std::strstr(e.Text, "COLD TEMPERATURE RESTRICTED")) continue;

        // Wildlife lines are dropped while bird strikes are switched off or one has already
        // happened. A kept one sets the mark that raises the bird chance in LoadNotams.
        if (std::strchr(e.Code, 'W')) {
            if (Profile.BirdStrikePct == 0 || Monitor.BirdStrikeHappened) continue;
            list.Wildlife = 1;
        }
        ++list.Count;
    }
}

// ---------------------------------------------------------------- transitions

// The match texts of one pattern: the literal characters and '?' for each
// repeated character. Returns how many (1 or 2); badForm is set for a
// repetition other than .{1}, .{2}, .{3} and .{2,3}.
int BuildMatchTexts(const char* pattern, char texts[2][64], bool* badForm) {
    *badForm = false;
    const char* rep = std::strstr(pattern, ".{");
    if (!rep) {
        CopyCut(texts[0], 64, pattern);
        return 1;
    }
    char prefix[64];
    const int prefixLength = static_cast<int>(rep - pattern);
    CopyCut(prefix, prefixLength < 63 ? prefixLength + 1 : 64, pattern);
    struct Form {
        const char* text;
        int first, second;
    };
    static const Form forms[] = {{".{2,3}", 2, 3}, {".{1}", 1, 0}, {".{2}", 2, 0}, {".{3}", 3, 0}};
    for (const Form& f : forms) {
        const size_t n = std::strlen(f.text);
        if (std::strncmp(rep, f.text, n) != 0) continue;
        const char* rest = rep + n;
        int count = 0;
        for (int q : {f.first, f.second}) {
            if (q == 0) continue;
            char* out = texts[count++];
            out[0] = '\0';
            BoundedCat(out, 64, prefix);
            BoundedCat(out, 64, q == 1 ? "?" : q == 2 ? "??" : "???");
            BoundedCat(out, 64, rest);
        }
        return count;
    }
    *badForm = true;
    CopyCut(texts[0], 64, pattern);
    return 1;
}

} // namespace

int LoadExceptions() {
    // Emptied before the file is opened, so a missing file leaves no entries of an earlier load.
    ExceptionsTable.Count = 0;
    char path[2400];
    ConfigFilePath(path, sizeof path, "exceptions.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Exceptions.cfg not found (%s)", path);
        return 0;
    }
    LogMessage("Reading Airport Exception data.");
    while (ExceptionsTable.Count < ExceptionMax && ReadLine(fp, ExceptionLineMax)) {
        CutLineEnd();
        if (Reader.Length < 2) continue;
        TrimBlanks(Reader.Line);
        Reader.Length = static_cast<int>(std::strlen(Reader.Line));
        if (Reader.Line[0] == ';') continue;

        char icao[8];
        ReadToken(RT_UPPER);
        CopyCut(icao, sizeof icao, Reader.Token);
        NextField();
        ReadToken(RT_UPPER);
        const int flags = std::atoi(Reader.Token);

        const int row = FindIcaoLoad(icao, 0);
        if (row < 0) {
            std::snprintf(LogBuffer, sizeof LogBuffer, "%s not needed", icao);
            FlushLogBuf();
            continue;
        }
        char words[128] = "";
        ApplyException(row, flags, words, sizeof words);
        std::snprintf(LogBuffer, sizeof LogBuffer, "%s%s", icao, words);
        FlushLogBuf();
        const int k = ExceptionsTable.Count++;
        scpy(ExceptionsTable.Icao[k], sizeof ExceptionsTable.Icao[k], icao);
        ExceptionsTable.Flags[k] = flags;
    }
    std::fclose(fp);
    LogF("Exceptions Loaded from exceptions.cfg: %d", ExceptionsTable.Count);
    return 1;
}

int GetExceptionCount() {
    return ExceptionsTable.Count;
}

// With two lines for the same airport both are applied to the airport table, but the flags of the
// first are returned. An entry whose flags are 0 looks the same as no entry.
int FindIcaoException(const char* icao) {
    if (!icao) return 0;
    for (int k = 0; k < ExceptionsTable.Count && k < ExceptionMax; ++k)
        if (std::strcmp(ExceptionsTable.Icao[k], icao) == 0) return ExceptionsTable.Flags[k];
    return 0;
}

int LoadNotams(const char* icao, const char* phase, const char* runway, int temperature) {
    NotamListState& list = NotamList;
    // The list is emptied before the arguments are checked, so a null argument leaves no NOTAMs of
    // an earlier call.
    list.Icao[0] = '\0';
    list.Phase[0] = '\0';
    list.Count = 0;
    list.Wildlife = 0;
    if (!icao || !phase || !runway) return 0;

    static const char* const files[2] = {"Notams_user.txt", "Notams_skh.txt"};
    for (int i = 0; i < 2; ++i) {
        list.Icao[0] = '\0';
        list.Phase[0] = '\0';
        char path[2400];
        ConfigFilePath(path, sizeof path, files[i]);
        FILE* fp = win::OpenFile(path, "r");
        if (!fp) {
            LogF("ERROR: Open of NOTAM pathname (%s) failed", path);
            continue;
        }
        ReadNotamFile(fp, i == 1, icao, phase, runway, temperature);
        std::fclose(fp);
    }
    int result = list.Count > 0 ? 1 : 0;
    // Arrivals end here: the random bird entry is made for the other phases only.
    if (std::strcmp(phase, "ARRV") == 0) return result;

    // The chance starts at 5. Rain that ended (RAE in the METAR) adds 60, a time of day of 2 adds
    // 15 and a wildlife NOTAM kept above adds 30; time of day and wildlife together give 50.
    int chance = 5;
    if (GetMetar(9895, icao) >= 0 && MetarTextSource) {
        const char* metar = MetarTextSource;
        if (std::strstr(metar, " RAE") || (std::strstr(metar, " RAB") && std::strstr(metar, "RAE")))
            chance += 60;
    }
    int timeOfDay = 0;
    GetEVar("(E:TIME OF DAY,enum)", nullptr, &timeOfDay, nullptr);
    if (timeOfDay == 2) chance += 15;
    if (list.Wildlife) chance += 30;

    if (Profile.BirdStrikePct == 0 || Monitor.BirdStrikeHappened) return result;
    if (Random(1001) < Profile.BirdStrikePct || Random(101) < chance) {
        StoreMarked(list.Icao, sizeof list.Icao, icao, "SSF N102");
        StoreMarked(list.Phase, sizeof list.Phase, phase, "SSF N101");
        // A full list takes no bird entry; the result is 1 all the same.
        if (list.Count < NotamEntryMax) {
            NotamRecord& e = list.Entries[list.Count++];
            std::memset(&e, 0, sizeof e);
            std::strcpy(e.Runway, "W");
            std::strcpy(e.Code, "W");
            std::strcpy(e.Flag, "*");
            scpy(e.Text, sizeof e.Text, BirdText);
        }
        result = 1;
    }
    return result;
}

int LoadTransitions(const char* icao) {
    if (!icao || std::strlen(icao) < 3) return -1;
    const int row = FindIcao(icao);
    if (row >= 0 && AirportTable.Ta[row] > 0) {
        std::snprintf(LogBuffer, sizeof LogBuffer, "TA for %s is noted as (%d)", icao, AirportTable.Ta[row]);
        FlushLogBuf();
        return AirportTable.Ta[row];
    }
    char path[2400];
    ConfigFilePath(path, sizeof path, "Transitions.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Transitions file %s not found or could not be opened.", path);
        return -1;
    }
    // Starts from the table's value or -1, which is what comes back when no line matches. A match
    // worth 0 does not end the loop, so a later line can still supply the altitude.
    int result = row >= 0 ? AirportTable.Ta[row] : -1;
    LogBuffer[0] = '\0';
    while (result <= 0 && ReadLine(fp, TransitionLineMax)) {
        CutLineEnd();
        if (Reader.Length == 0 || Reader.Line[0] == ';') continue;
        const char* equals = std::strchr(Reader.Line, '=');
        for (;;) {
            ReadTokenColon(1);
            char texts[2][64];
            bool badForm = false;
            const int n = BuildMatchTexts(Reader.Token, texts, &badForm);
            if (badForm) result = 0;
            bool matched = false;
            for (int k = 0; k < n && !matched; ++k) {
                if (MatchWildcard(icao, texts[k]) != 1) continue;
                char value[16] = "";
                if (equals) CopyCut(value, sizeof value, equals + 1);
                result = std::atoi(value);
                std::snprintf(LogBuffer, sizeof LogBuffer, "TA for %s is noted as %d", icao, result);
                matched = true;
            }
            // The line's value is taken; its later patterns change nothing.
            if (matched || Reader.Line[Reader.Position] != '|') break;
            NextField();
        }
    }
    std::fclose(fp);
    FlushLogBuf();
    return result;
}

int GetTransitionLevel(const char* icao, char* text, int size) {
    if (text && size > 0) text[0] = '\0';
    if (!icao || std::strlen(icao) < 3) return 0;
    const int row = FindIcao(icao);
    if (row < 0) return -1;
    auto levelText = [&](int feet, const char* tail) {
        char digits[16];
        // The leading zeros matter because the first three digits are taken: 18000 gives FL180,
        // and 5000 becomes 05000 and gives FL050. Without the padding it would read FL500.
        std::snprintf(digits, sizeof digits, "%05d", feet);
        if (text && size > 0) std::snprintf(text, static_cast<size_t>(size), "FL%.3s%s", digits, tail);
    };
    const int tl = AirportTable.Tl[row];
    levelText(tl, "");
    std::snprintf(LogBuffer, sizeof LogBuffer, "TL for %s is noted as (%d)", icao, tl);
    FlushLogBuf();
    if (tl != 0) return tl;
    // The TA stands in when the table has no TL, marked by the '+'. When both are 0 the text is
    // FL000+ and the result 0.
    const int ta = AirportTable.Ta[row];
    levelText(ta, "+");
    if (ta != 0) {
        std::snprintf(LogBuffer, sizeof LogBuffer, "TL for %s is noted as (%d) (from TA)", icao, ta);
        FlushLogBuf();
    }
    return ta;
}
