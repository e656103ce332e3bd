// The status list of the main window.
#include "combat/program/statuslist.h"

#include <cstring>

#include "combat/program/combatstate.h"
#include "combat/program/helpers.h"
#include "combat/program/services.h"
#include "platform/win/controls.h"

namespace korivx {

// Builds the rows of a report list from the combat object table and derives the Status text for
// each. A refresh clears the control, sets its columns again and writes one row per record in use,
// while StatusText works out the last cell from the record's flags, its first weapon slot and its
// target. The refresh then clears every Fired flag, so "Firing" covers only the time since the
// previous refresh. With no window set, the texts, the count and the clearing still happen, and
// only the control is left alone.
win::HWND StatusListWindow = nullptr;

namespace {

const char* const SkillNames[10] = {"Recruit", "Rookie",        "Training", "Below Average", "Average",
                                    "Above Average", "Good",     "Very good", "Excellent",   "Ace"};

// An index outside the vehicle table gives an empty text, so the callers can format the result
// without a check.
const char* FirstWeapon(const CombatObject& c) {
    return c.VehicleIndex >= 0 && c.VehicleIndex < VehicleTable.Count ? VehicleTable.Entries[c.VehicleIndex].Weapons[0]
                                                                       : "";
}

// Column 0 inserts the row and the other columns only fill it, so a row's cells must be written
// from column 0 upwards.
void SetCell(int row, int column, const char* text) {
    win::LVITEM item{};
    item.mask = win::LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    if (column == 0)
        win::SendMessage(StatusListWindow, win::LVM_INSERTITEM, 0, reinterpret_cast<win::LPARAM>(&item));
    else
        win::SendMessage(StatusListWindow, win::LVM_SETITEMTEXT, static_cast<win::WPARAM>(row),
                         reinterpret_cast<win::LPARAM>(&item));
}

}  // namespace

// The tests run from weakest to strongest and each later match overwrites the text, so their order
// is the priority. The result lives in one static buffer that the next call overwrites; copy it
// before asking for another record.
const char* StatusText(int record) {
    static char text[512];
    CombatObject& c = CombatObjects.Entries[record];
    const WeaponSlot& slot = c.Slots[0];
    BoundedCopy(text, sizeof text, "Ready");
    // A shot outranks the ammunition state. With Rounds 0, ReloadCountdown 0 and Reloads 2 the
    // text is "Resupply"; with Reloads 0 it is "Out of Ammo".
    if (c.Fired)
        BoundedCopy(text, sizeof text, Format("Firing %s", FirstWeapon(c)));
    else if (slot.Rounds <= 0)
        BoundedCopy(text, sizeof text,
                    slot.ReloadCountdown > 0 ? "Loading" : (slot.Reloads <= 0 ? "Out of Ammo" : "Resupply"));
    if (c.Hold > 0) BoundedCopy(text, sizeof text, "Heads Down");
    // A running burst delay replaces even "Firing" with the target. Target -1 means the user
    // aircraft, a positive value is an object id, and anything else reads as "Searching".
    if (c.BurstDelay > 0) {
        if (c.Target == -1) {
            BoundedCopy(text, sizeof text, "Targeted User Aircraft");
        } else if (c.Target > 0) {
            const int ai = FindAiObject(c.Target);
            if (ai >= 0) {
                BoundedCopy(text, sizeof text, Format("Targeting %s", AiObjectList.Entries[ai].Title));
            } else {
                // The id is no longer in the AI list; zeroing it changes the record itself, not
                // just the text shown.
                c.Target = 0;
                BoundedCopy(text, sizeof text, "Searching");
            }
        } else {
            BoundedCopy(text, sizeof text, "Searching");
        }
    }
    if (c.Friendly) BoundedCopy(text, sizeof text, "Friendly");
    if (Cycle.ProgramPaused) BoundedCopy(text, sizeof text, "Paused");
    if (c.Removed) BoundedCopy(text, sizeof text, "INOP");
    return text;
}

int RefreshStatusList() {
    int firing = 0;
    if (StatusListWindow) {
        win::EnableWindow(StatusListWindow, 1);
        win::SendMessage(StatusListWindow, win::LVM_DELETEALLITEMS, 0, 0);
        // Deleting column 0 moves the others down, so the loop ends when the message fails on an
        // empty header.
        while (win::SendMessage(StatusListWindow, win::LVM_DELETECOLUMN, 0, 0)) {
        }
        const struct {
            const char* Title;
            int Width;
        } columns[] = {{"Vehicle", 128}, {"Skill", 100}, {"Heading", 60}, {"Distance", 60},
                       {"Weapon", 80},   {"Ammo", 50},   {"Status", 400}};
        for (int k = 0; k < 7; ++k) {
            win::LVCOLUMN col{};
            col.mask = win::LVCF_FMT | win::LVCF_WIDTH | win::LVCF_TEXT | win::LVCF_SUBITEM;
            col.fmt = win::LVCFMT_LEFT;
            col.cx = columns[k].Width;
            col.pszText = const_cast<char*>(columns[k].Title);
            col.iSubItem = k;
            win::SendMessage(StatusListWindow, win::LVM_INSERTCOLUMN, static_cast<win::WPARAM>(k),
                             reinterpret_cast<win::LPARAM>(&col));
        }
    }
    const double userLat = UserValue("PLANE LATITUDE"), userLon = UserValue("PLANE LONGITUDE");
    // Counts rows apart from records: if record 1 of three has Mode 0, records 0 and 2 land in
    // rows 0 and 1.
    int row = 0;
    for (int i = 0; i < CombatObjects.Count; ++i) {
        const CombatObject& c = CombatObjects.Entries[i];
        if (c.Mode == 0) continue;
        const int nm = RangeBearing(userLat, userLon, c.Latitude, c.Longitude, MagVar());
        // Read straight after RangeBearing, before another bearing can replace it; the cast drops
        // the fraction, so 359.9 shows as 359.
        const int heading = static_cast<int>(LastMagneticBearing);
        char cells[7][512];
        BoundedCopy(cells[0], sizeof cells[0],
                    c.VehicleIndex >= 0 && c.VehicleIndex < VehicleTable.Count ? VehicleTable.Entries[c.VehicleIndex].Name
                                                                               : "");
        BoundedCopy(cells[1], sizeof cells[1], c.Skill >= 1 && c.Skill <= 10 ? SkillNames[c.Skill - 1] : "");
        BoundedCopy(cells[2], sizeof cells[2], Format("%d", heading));
        BoundedCopy(cells[3], sizeof cells[3], Format("%d", nm));
        BoundedCopy(cells[4], sizeof cells[4], FirstWeapon(c));
        BoundedCopy(cells[5], sizeof cells[5], Format("%d", c.Slots[0].Rounds));
        BoundedCopy(cells[6], sizeof cells[6], StatusText(i));
        // Counts what is displayed, so a record that fired but reads "Paused" or "Friendly" is not
        // included.
        firing += std::strncmp(cells[6], "Firing", 6) == 0;
        if (StatusListWindow)
            for (int k = 0; k < 7; ++k) SetCell(row, k, cells[k]);
        ++row;
    }
    // Must follow the row loop, because StatusText reads Fired. Records skipped for Mode 0 are
    // cleared too.
    for (int i = 0; i < CombatObjects.Count; ++i) CombatObjects.Entries[i].Fired = 0;
    return firing;
}

}  // namespace korivx
