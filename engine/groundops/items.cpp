// The manifest item catalogue: Items.cfg read twice (the first two lines,
// the special and local items, then the plain ones), with the built-in mail
// and group-equipment entries after them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/fields.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/folders.h"
#include "engine/state/loadmap.h"
#include "engine/state/missions.h"
#include "platform/win/files.h"

namespace {

// Room kept for the mail and group-equipment entries appended after the file.
constexpr int BuiltInEntries = 2;
// The file loop in LoadItems stops at this count, so both AppendBuiltIn calls still find a free
// slot after a file that fills the catalogue.
constexpr int FileEntryLimit = ItemCatalogueMax - BuiltInEntries;

// Looks at the next unread character without moving on. ParseItemLine asks this before each
// optional field, so a line may stop early and leave the later fields at their ResetEntry values.
bool AtLineEnd() {
    const char c = Reader.Line[Reader.Position];
    return c == '\0' || c == '\n' || c == '\r';
}

// Seasons and Zones start at the same values ParseItemLine puts in place of a zero, so a field
// left out and a field given as 0 come to the same thing.
void ResetEntry(ManifestItem& e) {
    std::memset(&e, 0, sizeof e);
    e.Seasons = 15;
    e.Zones = 7;
}

// "3-7" gives 3 and 7. A single figure such as "5" gives 5 for both ends, because atoi stops at
// the first character that is not a digit.
void ReadRange(const char* text, int32_t* low, int32_t* high) {
    *low = std::atoi(text);
    const char* hyphen = std::strchr(text, '-');
    *high = hyphen ? std::atoi(hyphen + 1) : *low;
}

// An item weight in pounds, read as atoi does. Figures beyond any load are
// held at 99,999 so that the manifest's products and sums stay in range.
int32_t ItemWeight(const char* text) {
    constexpr long Limit = 99999;
    // strtol holds an overlong figure at the limit of long, where atoi has no defined result, so
    // even a very long run of digits ends at 99999. The clamp comes before the cast, so the value
    // fits 32 bits.
    const long v = std::strtol(text, nullptr, 10);
    return static_cast<int32_t>(v > Limit ? Limit : v < -Limit ? -Limit : v);
}

void ReadWeights(const char* text, int32_t* low, int32_t* high) {
    *low = ItemWeight(text);
    const char* hyphen = std::strchr(text, '-');
    *high = hyphen ? ItemWeight(hyphen + 1) : *low;
}

// The file's texts are cut to their widths quietly; only an added entry
// reports a cut.
void CutText(char* dest, int size, const char* text) { FormatCut(dest, size, "%s", text); }

// Reads the line into e; false when the line makes no entry.
bool ParseItemLine(ManifestItem& e) {
    // LoadItems offers the same slot again after a rejected line, so whatever that line left
    // behind must be cleared before anything is read.
    ResetEntry(e);
    if (ReadToken(0) == 0) return false;
    ReadWeights(Reader.Token, &e.MinWeight, &e.MaxWeight);
    NextField(0);
    e.Chance = std::atoi(Reader.Token);
    NextField(0);
    ReadRange(Reader.Token, &e.MinClass, &e.MaxClass);
    // A C anywhere in the class field turns both bounds negative. "1-4C" is stored as -1 and -4,
    // so the minimum is then numerically the larger of the two.
    if (std::strchr(Reader.Token, 'C')) {
        e.MinClass = -e.MinClass;
        e.MaxClass = -e.MaxClass;
    }
    NextField(0);
    e.Handling = std::atoi(Reader.Token);
    // A short result here ends the line but still makes an entry, with Code, Plural and
    // Description left empty.
    if (NextField(0) <= 2) return true;
    CutText(e.Code, sizeof e.Code, Reader.Token);
    NextField(0);
    CutText(e.Plural, sizeof e.Plural, Reader.Token);
    if (NextField(0) <= 2) return true;
    CutText(e.Description, sizeof e.Description, Reader.Token);
    NextField(0);
    e.MinRunway = std::atoi(Reader.Token);
    if (AtLineEnd()) return true;
    NextField(0);
    // Read with strtoll, unlike the other figures, so a value beyond 32 bits is not lost in the
    // parsing.
    e.Extra = std::strtoll(Reader.Token, nullptr, 10);
    if (AtLineEnd()) return true;
    NextField(0);
    e.Specialization = std::atoi(Reader.Token);
    if (AtLineEnd()) return true;
    NextField(0);
    e.Seasons = std::atoi(Reader.Token);
    if (e.Seasons == 0) e.Seasons = 15;
    if (AtLineEnd()) return true;
    NextField(0);
    e.Zones = std::atoi(Reader.Token);
    if (e.Zones == 0) e.Zones = 7;
    if (AtLineEnd()) return true;
    const char c = Reader.Line[Reader.Position];
    // The origins are read by ReadTokenMax and not by NextField, so the character at the current
    // position is stepped over by hand first.
    if (c != '\0' && c != '\r' && c != '\n') ++Reader.Position;
    ReadTokenMax(RT_UPPER, sizeof e.Origins);
    CutText(e.Origins, sizeof e.Origins, Reader.Token);
    if (AtLineEnd()) return true;
    NextField(0);
    e.Radius = std::atoi(Reader.Token);
    if (AtLineEnd()) return true;
    NextField(0);
    CutText(e.Text1, sizeof e.Text1, Reader.Token);
    if (AtLineEnd()) return true;
    NextField(0);
    CutText(e.Text2, sizeof e.Text2, Reader.Token);
    return true;
}

// The index is the number of entries kept so far, not a line number, so comment lines do not use
// up the first two places. After those, a line needs origins, or VIP or GROUP somewhere in its
// code.
bool KeptFirst(const ManifestItem& e, int index) {
    if (index < 2) return true;
    return e.Origins[0] || std::strstr(e.Code, "VIP") || std::strstr(e.Code, "GROUP");
}

// Turns away what KeptFirst takes by content. The PAX and Baggage tests keep opening lines with
// those texts, already taken by position, from being added twice. A later PAX or Baggage line
// without origins, VIP or GROUP is kept by neither pass.
bool KeptSecond(const ManifestItem& e) {
    return !(e.Origins[0] || std::strstr(e.Code, "VIP") || std::strstr(e.Code, "GROUP") || std::strstr(e.Code, "PAX") ||
             std::strstr(e.Description, "Baggage"));
}

// Adds at the current Count, so LoadItems must set Count first. A full catalogue is left as it is,
// without a message. Handling stays 0, so the entry does not belong to the special ones.
void AppendBuiltIn(int low, int high, int chance, int maxClass, int runway, const char* code, const char* description) {
    ItemCatalogue& c = ManifestItems;
    if (c.Count >= ItemCatalogueMax) return;
    ManifestItem& e = c.Items[c.Count++];
    ResetEntry(e);
    e.MinWeight = low;
    e.MaxWeight = high;
    e.Chance = chance;
    e.MaxClass = maxClass;
    e.MinRunway = runway;
    scpy(e.Code, sizeof e.Code, code);
    scpy(e.Plural, sizeof e.Plural, "s");
    scpy(e.Description, sizeof e.Description, description);
}

}  // namespace

// Returns 1 when the file was read and -1 when it cannot be opened, in which case the catalogue is
// untouched. Special and local items come first in the catalogue because the first pass places
// them before any plain item is considered.
int LoadItems() {
    char path[2048];
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Config\\Items.cfg");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    ItemCatalogue& c = ManifestItems;
    int count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        std::rewind(fp);
        while (count < FileEntryLimit && ReadLine(fp, 255)) {
            if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
            ManifestItem& e = c.Items[count];
            // A rejected or filtered line does not advance count, so the next line overwrites this
            // slot.
            if (!ParseItemLine(e)) continue;
            const bool kept = pass == 0 ? KeptFirst(e, count) : KeptSecond(e);
            if (!kept) continue;
            if (e.Handling != 0) ++c.SpecialCount;
            ++count;
        }
    }
    std::fclose(fp);
    c.Count = count;
    bool mail = false;
    // Only an entry described exactly as "Mail" with a minimum class of 0 counts as mail. One with
    // a higher minimum class does not stop the built-in entry from being added.
    for (int i = 0; i < count; ++i) mail = mail || (!std::strcmp(c.Items[i].Description, "Mail") && c.Items[i].MinClass == 0);
    if (count >= 1 && !mail) AppendBuiltIn(25, 100, 1000, 1, 0, "Bag", "Mail");
    AppendBuiltIn(500, 5000, 0, 0, 20000, "Crate", "Group Equipment");
    // Entry 0 sets the passenger weight. If it still has 170 pounds and the aircraft's mapping
    // says, for example, 190, the PAX and VIP entries change to 190. A file whose first weight is
    // not 170 keeps its own figures. Count must already be set, as SetPaxWeights walks up to it.
    if (Mapping.Pounds_Per_PAX != 170 && c.Items[0].MinWeight == 170) SetPaxWeights();
    return 1;
}

int ItemCount() { return ManifestItems.Count; }

// Returns the new entry's index, or -1 when the catalogue is full. Null texts are stored as empty
// ones, and fields without a parameter stay zero.
int AddCatalogueItem(int lowerWeight, int upperWeight, const char* plural, const char* code, const char* description) {
    ItemCatalogue& c = ManifestItems;
    if (c.Count >= ItemCatalogueMax) return -1;
    const int index = c.Count++;
    ManifestItem& e = c.Items[index];
    std::memset(&e, 0, sizeof e);
    e.MinWeight = lowerWeight;
    e.MaxWeight = upperWeight;
    if (!scpy(e.Plural, sizeof e.Plural, plural ? plural : "")) LogMessage("SSF P103");
    if (!scpy(e.Code, sizeof e.Code, code ? code : "")) LogMessage("SSF P102");
    if (!scpy(e.Description, sizeof e.Description, description ? description : "")) LogMessage("SSF P101");
    // The first entry added is taken as the passenger, so its lower weight becomes the weight per
    // passenger in the mapping.
    if (index == 0) {
        Mapping.Pounds_Per_PAX = lowerWeight;
        LogF("The weight of humans is %d pounds.", lowerWeight);
    }
    return index;
}

// Matches the whole code, unlike the substring tests used on the file's lines. Setting both ends
// to one figure leaves these items no weight range.
void SetPaxWeights() {
    ItemCatalogue& c = ManifestItems;
    for (int i = 0; i < c.Count && i < ItemCatalogueMax; ++i) {
        ManifestItem& e = c.Items[i];
        if (!std::strcmp(e.Code, "PAX") || !std::strcmp(e.Code, "VIP")) e.MinWeight = e.MaxWeight = Mapping.Pounds_Per_PAX;
    }
}

// Writes the mission's items over the catalogue from slot 0, without adding the built-in entries.
// Slots beyond the new Count keep their old contents but are no longer part of the catalogue.
int UseMissionItems() {
    ItemCatalogue& c = ManifestItems;
    const MissionItemList& list = StageItems;
    // Held between 0 and the catalogue size, so a count of -3 gives an empty catalogue and one too
    // large is cut.
    const int count = list.Count < 0 ? 0 : list.Count > ItemCatalogueMax ? ItemCatalogueMax : list.Count;
    for (int i = 0; i < count; ++i) {
        const MissionItem& m = list.Items[i];
        ManifestItem& e = c.Items[i];
        // Clears fields a mission item does not carry, such as Origins and Radius, which would
        // otherwise remain from the entry that held the slot before.
        ResetEntry(e);
        e.MinWeight = m.MinWeight;
        e.MaxWeight = m.MaxWeight;
        e.Handling = m.Handling;
        scpy(e.Code, sizeof e.Code, m.Code);
        scpy(e.Plural, sizeof e.Plural, m.Plural);
        scpy(e.Description, sizeof e.Description, m.Description);
        e.Chance = 1000;
        e.MinClass = 0;
        e.MaxClass = 4;
        if (e.Handling != 0) ++c.SpecialCount;
    }
    c.Count = count;
    return 1;
}
