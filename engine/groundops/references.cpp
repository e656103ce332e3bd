// The reference lists of the product's Config, Airlines and sound folders,
// and the release reader that takes the flight back out of a release text.
#include "engine/groundops/references.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/fields.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "platform/win/files.h"

// Stays at -1 until a release gives a number other than 0.
int ReleaseFlightNumber = -1;

namespace {

bool EchoOn() { return Options.DontDisplayOptions + Options.OptionLoadCount == 0; }

// root + "Skyhollow\" + rest
void ProductFile(char* out, int size, const char* rest) {
    scpy(out, size, Folders.RootFolder);
    BoundedCat(out, size, "Skyhollow\\");
    BoundedCat(out, size, rest);
}

// root + "Skyhollow\Airlines\" + the airline's short name + suffix
void AirlineFile(char* out, int size, const char* suffix) {
    // The upper-case form is made in a copy, so the profile keeps its own spelling.
    char name[sizeof Profile.CurrentAirline];
    scpy(name, sizeof name, Profile.CurrentAirline);
    MakeUpper(name);
    ProductFile(out, size, "Airlines\\");
    BoundedCat(out, size, name);
    BoundedCat(out, size, suffix);
}

// Fills either customs table: the caller passes the first byte and the row size, and row n starts
// at n * entrySize. The count goes to 0 before the file is opened, so a missing file leaves an
// empty list and not the old one. The format must take the count first and then the path.
int LoadCustomsList(const char* rest, int readMax, char* entries, int entrySize, int32_t* count,
                    const char* loadedFormat, const char* overrunTag) {
    *count = 0;
    char path[2400];
    ProductFile(path, sizeof path, rest);
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("%s not loaded.", path);
        return 0;
    }
    while (*count < CustomsEntryMax && ReadLine(fp, readMax)) {
        const char* line = Reader.Line;
        // Only lines with an equals sign are entries; comments and nearly empty lines do not use
        // up a row.
        if (Reader.Length < 2 || line[0] == ';' || !std::strchr(line, '=')) continue;
        // Cleared before the copy, so a flag found up afterwards belongs to this line and not to
        // an earlier one.
        if (overrunTag) OverrunFlag = 0;
        scpy(entries + static_cast<size_t>(*count) * static_cast<size_t>(entrySize), entrySize, line);
        ++*count;
        if (overrunTag && OverrunFlag) {
            OverrunFlag = 0;
            LogMessage(overrunTag);
        }
    }
    std::fclose(fp);
    LogF(loadedFormat, *count, path);
    return 1;
}

}  // namespace

// Returns 1 if an entry of the list begins a word in the name. The entry NAVY matches "US NAVY"
// and "NAVY ONE" but not "OLDNAVY". The comparison minds upper and lower case and the name is not
// converted here, so it has to arrive in the case of the stored entries.
int IsMilitary(const char* name) {
    ReferenceListState& r = References;
    if (!r.MilitaryLoaded) {
        // Read once a run: a list missing now stays empty.
        r.MilitaryLoaded = 1;
        r.MilitaryCount = 0;
        char path[2400];
        ProductFile(path, sizeof path, "Config\\military.cfg");
        if (FILE* fp = win::OpenFile(path, "r")) {
            while (r.MilitaryCount < MilitaryEntryMax && ReadLine(fp, 255)) {
                if (Reader.Line[0] == ';') continue;
                // The whole first field, blanks and all.
                if (ReadToken(RT_UPPER) == 0) continue;
                // The blank in front is part of the stored entry and ties a match to the start of
                // a word; up to 30 characters of the field follow it.
                std::snprintf(r.Military[r.MilitaryCount], MilitaryEntrySize, " %.30s", Reader.Token);
                ++r.MilitaryCount;
            }
            std::fclose(fp);
        }
    }
    // Tested after the loading, so even a call without a name reads the list.
    if (!name) return 0;
    // The blank in front lets an entry match a name's first word.
    char padded[1024];
    std::snprintf(padded, sizeof padded, " %s", name);
    for (int i = 0; i < r.MilitaryCount && i < MilitaryEntryMax; ++i)
        if (std::strstr(padded, r.Military[i])) return 1;
    return 0;
}

int LoadCustomsExceptions(const char* overrunTag) {
    return LoadCustomsList("Config\\customs_exceptions.txt", 127, &References.CustomsExceptions[0][0],
                           CustomsExceptionSize, &References.CustomsExceptionCount, "%d exceptions loaded from %s.",
                           overrunTag);
}

int LoadCustomsPreclearance(const char* overrunTag) {
    return LoadCustomsList("Config\\customs_preclearance.txt", 255, &References.Preclearance[0][0], PreclearanceSize,
                           &References.PreclearanceCount, "%d preclearance items loaded from %s.", overrunTag);
}

// Returns 1 once the file was opened, even if it held no lines, and -1 if it was not. The count is
// cleared first, so the text of another airline never remains. Unlike the other lists, blank lines
// and those with a semicolon are kept.
int LoadAirlineWelcome() {
    ReferenceListState& r = References;
    r.WelcomeCount = 0;
    char path[2400];
    AirlineFile(path, sizeof path, "_Welcome.txt");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    while (r.WelcomeCount < WelcomeLineMax && ReadLine(fp, 255)) {
        scpy(r.Welcome[r.WelcomeCount], WelcomeLineSize, Reader.Line);
        ++r.WelcomeCount;
    }
    std::fclose(fp);
    return 1;
}

int LoadDeIceVoices() {
    ReferenceListState& r = References;
    char path[2400];
    ProductFile(path, sizeof path, "sound\\DeIce\\files.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("ERROR: sound files for Ground Deicing not found (%s)", path);
        return -1;
    }
    if (EchoOn()) LogMessage("Loading sound files for Ground Deicing");
    // Cleared only after the file is open, so a failed load keeps the clips that were there
    // before.
    r.DeIceCount = 0;
    while (ReadLine(fp, 255)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        // A full table takes no more clips, but the rest of the file is still read through.
        if (r.DeIceCount >= DeIceClipMax) continue;
        VoiceClipType e;
        std::memset(&e, 0, sizeof e);
        if (ReadTokenMax(RT_UPPER, 8) == 0) continue;
        scpy(e.Code, sizeof e.Code, Reader.Token);
        if (NextField(0) > 0) {
            int count = std::atoi(Reader.Token);
            // CapInt takes a low bound of 0 as none: a negative count is
            // held at 0 here.
            CapInt(count, 0, PaxSoundCounters - 1);
            if (count < 0) count = 0;
            e.Count = count;
            // A count of n is followed by n + 1 delays, because the loop includes the count
            // itself. A count of 2 with the fields 5, 30 and 7 stores 5, 25 and 7, as long as
            // there are slots for them.
            for (int i = 0; i <= e.Count; ++i) {
                const char c = Reader.Line[Reader.Position];
                if (c == '\0' || c == '\r' || c == '\n') break;
                // An empty field still uses up its index, so that delay stays 0 from the memset
                // and the later ones keep their places.
                if (NextField(RT_KEY | RT_SEMIENDS) == 0) continue;
                // Fields beyond the last slot are read and dropped, so a long line cannot write
                // past the array.
                if (i >= VoiceDelaySlots) continue;
                int seconds = std::atoi(Reader.Token);
                CapInt(seconds, 1, 25);
                e.Delay[i] = seconds;
            }
        }
        r.DeIce[r.DeIceCount++] = e;
    }
    std::fclose(fp);
    if (EchoOn()) LogF("%d Ground deicing voice files loaded", r.DeIceCount);
    return 1;
}

namespace {

constexpr int ReleaseLineMax = 1023;

// One complete line of a release: its "FLIGHT " line gives the flight and
// the two airports.
void ReleaseLine(const char* line) {
    if (std::strncmp(line, "FLIGHT ", 7) != 0) return;
    char digits[6] = {};
    // At most five characters are copied, so the zeroed sixth ends the string, and strnlen keeps a
    // short line from being read past its end.
    std::memcpy(digits, line + 7, strnlen(line + 7, 5));
    const int number = std::atoi(digits);
    // The first number found stays; the airports are taken again from each later line that has
    // them.
    if (number != 0 && ReleaseFlightNumber == -1) ReleaseFlightNumber = number;
    const char* dash = std::strchr(line, '-');
    if (!dash) return;
    ReferenceListState& r = References;
    const char* from = dash - line >= 4 ? dash - 4 : line;
    std::snprintf(r.ReleaseDeparture, sizeof r.ReleaseDeparture, "%.*s", static_cast<int>(dash - from), from);
    const char* blank = std::strchr(dash + 1, ' ');
    if (blank)
        std::snprintf(r.ReleaseArrival, sizeof r.ReleaseArrival, "%.*s", static_cast<int>(blank - dash - 1),
                      dash + 1);
}

}  // namespace

// Copies the text to the caller and picks the flight out of it in the same pass. Without a path or
// a readable file it returns -1 and leaves the earlier results alone, since they are cleared only
// after the open.
int ReadRelease(const char* winPath, char* out, int outSize) {
    FILE* fp = winPath ? win::OpenFile(winPath, "r") : nullptr;
    if (!fp) return -1;
    ReferenceListState& r = References;
    r.ReleaseDeparture[0] = '\0';
    r.ReleaseArrival[0] = '\0';
    ReleaseFlightNumber = -1;
    // One byte is held back for the closing zero: a buffer of 100 keeps 99 characters. With no
    // buffer it is 0, and the lines are still searched.
    const int keep = out && outSize > 0 ? (outSize - 1 < ReleaseTextMax ? outSize - 1 : ReleaseTextMax) : 0;
    if (out && outSize > 0) out[0] = '\0';
    char line[ReleaseLineMax + 1];
    int lineLength = 0;
    int stored = 0;
    for (int total = 0; total < ReleaseTextMax; ++total) {
        const int c = std::fgetc(fp);
        if (c == EOF) break;
        if (stored < keep) out[stored++] = static_cast<char>(c);
        // A line is looked at only when its newline arrives; anything beyond 1023 characters has
        // been dropped by then.
        if (c == '\n') {
            line[lineLength] = '\0';
            ReleaseLine(line);
            lineLength = 0;
        } else if (lineLength < ReleaseLineMax) {
            line[lineLength++] = static_cast<char>(c);
        }
    }
    if (out && outSize > 0) out[stored] = '\0';
    std::fclose(fp);
    return 1;
}
