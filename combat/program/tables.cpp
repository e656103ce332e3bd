// The weapon, vehicle and friends files.
#include "combat/program/tables.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "combat/program/combatstate.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"
#include "engine/state/folders.h"
#include "platform/win/files.h"

namespace korivx {

namespace {

// One line of at most 255 characters; false at the end of the file. The
// rest of a longer line is read and dropped.
bool ReadCfgLine(FILE* fp, char* line, size_t size) {
    char buffer[1024];
    if (!std::fgets(buffer, sizeof buffer, fp)) return false;
    size_t n = std::strlen(buffer);
    bool whole = n > 0 && buffer[n - 1] == '\n';
    // Without this the tail of a long line would come back as a line of its own. For 1,500
    // characters the first read takes 1,023 and this loop swallows the rest. A last line without a
    // newline leaves through the break and is still returned.
    while (!whole) {
        char rest[1024];
        if (!std::fgets(rest, sizeof rest, fp)) break;
        const size_t k = std::strlen(rest);
        whole = k > 0 && rest[k - 1] == '\n';
    }
    // The cut comes before the line end is stripped, so a line of exactly 255 characters loses
    // only its newline.
    if (n > 255) n = 255;
    buffer[n] = '\0';
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r')) buffer[--n] = '\0';
    BoundedCopy(line, size, buffer);
    return true;
}

// The next field, trimmed; a field still holding a blank counts as empty.
// False when the field is empty.
bool TextField(char* out, size_t size, int flags) {
    // Works on the shared Fields cursor that SetFieldLine sets up, so each call consumes one field
    // and columns must be asked for in file order.
    NextField(flags, 513);
    StepField();
    TrimLeading(Fields.Field);
    TrimTrailing(Fields.Field);
    BoundedCopy(out, size, Fields.Field);
    return out[0] != '\0';
}

// Only an empty field fails. Text without leading digits passes as 0, and "12abc" gives 12.
bool IntField(int* out) {
    char text[64];
    if (!TextField(text, sizeof text, 0)) return false;
    *out = std::atoi(text);
    return true;
}

// Columns 25 and 26: a ";" after the first character ends the text.
void CutAtSemicolon(char* text) {
    // Both characters are checked so that the search from text + 1 stays inside the text.
    // "AB;note" becomes "AB", while a leading ";" is kept.
    if (text[0] && text[1]) {
        if (char* semi = std::strchr(text + 1, ';')) *semi = '\0';
    }
}

// Columns 1 to 7 are required; the weapon names follow until an empty
// field, one holding ";", or the line end.
bool ParseVehicle(Vehicle& v) {
    // The || chain runs left to right and stops at the first missing column, which keeps the reads
    // in step with the file.
    int fixed = 0;
    if (!TextField(v.Name, sizeof v.Name, 0) || !TextField(v.Text2, sizeof v.Text2, 0) ||
        !TextField(v.Text3, sizeof v.Text3, 0) || !IntField(&fixed) || !IntField(&v.Value5) ||
        !IntField(&v.Value6) || !TextField(v.Title, sizeof v.Title, 0))
        return false;
    v.FixedChance = fixed == 1;
    // Names fill the slots without gaps. Slots after the stop keep the empty text of the caller's
    // zeroed Vehicle, which LoadVehicles turns into index -1.
    for (int k = 0; k < CombatVehicleWeapons; ++k) {
        char name[64];
        if (!TextField(name, sizeof name, 0) || std::strchr(name, ';')) break;
        BoundedCopy(v.Weapons[k], sizeof v.Weapons[k], name);
    }
    return true;
}

bool ParseWeapon(Weapon& w) {
    if (!IntField(&w.Number) || !TextField(w.Code, sizeof w.Code, 0) || !TextField(w.Name, sizeof w.Name, 0) ||
        !IntField(&w.Value4) || !TextField(w.Kind, sizeof w.Kind, 1) || !TextField(w.Caps, sizeof w.Caps, 1))
        return false;
    // These are columns 7 to 24, so the array order is the file order; moving an entry would load
    // every number between into the wrong member.
    int* numbers[] = {&w.Range,  &w.MinHeight, &w.MaxHeight, &w.Value10, &w.Value11,  &w.Burst,
                      &w.Rounds, &w.ReloadTime, &w.Reloads,  &w.Arc,     &w.Speed,    &w.Potency,
                      &w.Accuracy, &w.Value20, &w.Class,     &w.Guidance, &w.Pacing,  &w.Value24};
    for (int* n : numbers)
        if (!IntField(n)) return false;
    if (!TextField(w.Projectile, sizeof w.Projectile, 1)) return false;
    CutAtSemicolon(w.Projectile);
    if (w.Projectile[0] == '\0') return false;
    // The last column is optional, so its result is ignored and a missing one leaves Extra empty.
    TextField(w.Extra, sizeof w.Extra, 1);
    CutAtSemicolon(w.Extra);
    return true;
}

}  // namespace

bool KorivConfigFile(char* out, size_t size, const char* file) {
    // The folder is joined without a separator, so RootFolder has to end in one. snprintf returns
    // the full length wanted, so a result equal to size already means a cut path and counts as
    // failure.
    const int n = std::snprintf(out, size, "%sSkyhollow\\KORIV\\Config\\%s", Folders.RootFolder, file);
    return n >= 0 && static_cast<size_t>(n) < size;
}

// The table is emptied first, so a failed open returns -1 with no weapons held. Rows that don't
// parse are skipped and the result is still 1.
int LoadWeapons() {
    WeaponTable.Count = 0;
    char path[2400];
    if (!KorivConfigFile(path, sizeof path, "Weapons.cfg")) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    char line[256];
    while (ReadCfgLine(fp, line, sizeof line)) {
        if (line[0] == ';') continue;
        SetFieldLine(line);
        // Zeroed for each line, so nothing carries over from the row before.
        Weapon w{};
        if (!ParseWeapon(w)) continue;
        if (WeaponTable.Count >= WeaponMax) {
            LogMessage("==> WeaponNext Reached! (A)");
            continue;
        }
        WeaponTable.Entries[WeaponTable.Count++] = w;
    }
    std::fclose(fp);
    return 1;
}

// Run after LoadWeapons: weapon names are turned into indices here, and loading the weapons again
// later would leave those indices pointing at the old order.
int LoadVehicles() {
    VehicleTable.Count = 0;
    char path[2400];
    if (!KorivConfigFile(path, sizeof path, "Vehicles.cfg")) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    char line[256];
    while (ReadCfgLine(fp, line, sizeof line)) {
        if (line[0] == ';') continue;
        SetFieldLine(line);
        Vehicle v{};
        if (!ParseVehicle(v)) continue;
        if (VehicleTable.Count >= CombatVehicleMax) {
            LogMessage("==> VehicleNext Reached! (B)");
            continue;
        }
        for (int k = 0; k < CombatVehicleWeapons; ++k) {
            // -1 marks both an empty slot and an unknown name; only the unknown name is logged,
            // and the vehicle is kept either way.
            v.WeaponIndex[k] = v.Weapons[k][0] ? FindWeapon(v.Weapons[k]) : -1;
            if (v.Weapons[k][0] && v.WeaponIndex[k] < 0)
                LogMessage(Format("Vehicle %s - Undefined Weapon %s", v.Name, v.Weapons[k]));
        }
        VehicleTable.Entries[VehicleTable.Count++] = v;
    }
    std::fclose(fp);
    IndexVehicleTitles();
    return 1;
}

// Tags records already in the combat table, so that table and the AI list must be filled
// beforehand. The file is deleted after one pass: entries that matched nothing are not tried
// again, and the next call returns -1 until a new file exists.
int LoadFriends() {
    char path[2400];
    if (!KorivConfigFile(path, sizeof path, "FOL.txt")) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    LogMessage("Processing FOL.txt");
    int entries = 0, tagged = 0;
    char line[256];
    while (ReadCfgLine(fp, line, sizeof line)) {
        if (std::strlen(line) < 2 || line[0] == ';') continue;
        SetFieldLine(line);
        NextField(0, 64);
        TrimLeading(Fields.Field);
        TrimTrailing(Fields.Field);
        if (Fields.Field[0] == '\0') continue;
        ++entries;
        const int id = std::atoi(Fields.Field);
        // The title is the rest of the line (titles may hold ":" or ","),
        // tabs dropped and blanks trimmed at both ends.
        char title[256] = {};
        size_t n = 0;
        // Position still rests on the separator after the id, hence the + 1; the test keeps a line
        // holding only an id from being read past its end.
        if (Fields.Line[Fields.Position])
            for (const char* p = Fields.Line + Fields.Position + 1; *p && n + 1 < sizeof title; ++p)
                if (*p != '\t') title[n++] = *p;
        title[n] = '\0';
        while (n > 0 && title[n - 1] == ' ') title[--n] = '\0';
        const char* start = title;
        while (*start == ' ') ++start;
        const int record = FindCombatObject(id);
        const int ai = FindAiObject(id);
        // Text that is no number gives id 0 and stops here. The title must then match as well,
        // ignoring case, so an id now held by a different object is not tagged.
        if (id <= 0 || record < 0 || ai < 0) continue;
        if (strcasecmp(AiObjectList.Entries[ai].Title, start) != 0) continue;
        CombatObjects.Entries[record].Friendly = 1;
        ++tagged;
    }
    std::fclose(fp);
    LogMessage(Format("Entries in file: %d Friends tagged: %d", entries, tagged));
    win::DeleteFile(path);
    return 1;
}

// The flag is set only once the option is 2, so earlier calls with another setting don't use up
// the single run.
void ApplyGunSwitch() {
    if (Cycle.GunSwitchDone || KorivOptions().csWeapon != 2) return;
    Cycle.GunSwitchDone = 1;
    for (int v = 0; v < VehicleTable.Count; ++v) {
        // Only each vehicle's first weapon is looked at, but the change goes into the shared
        // weapon entry and so reaches every vehicle that carries it, in any slot.
        const int w = VehicleWeaponIndex(v, 0);
        if (w >= 0 && std::strcmp(WeaponTable.Entries[w].Kind, "GUN") == 0)
            BoundedCopy(WeaponTable.Entries[w].Projectile, sizeof WeaponTable.Entries[w].Projectile, "*");
    }
}

}  // namespace korivx
