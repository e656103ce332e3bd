// The load map checks: the visible station rows read and checked as the
// page pages through them, and the whole map checked before it is stored.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/loadmaps.h"
#include "engine/admin/shell.h"
#include "engine/core/strings.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/aircraft.h"
#include "engine/state/options.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

namespace {

// Moves the visible station rows from the dialog into the map being edited and decides whether
// that map may be stored. ValidateLoadMap copies the rows into their slots before it judges them,
// so the slots hold the typed values even after a refusal. CollectLoadMapChecks runs it first,
// then totals seats and cargo over the whole map, reads the tanks and the maximum payload and ends
// with CheckStationDefinitions. Both work on Mapping and the page's slots, and both fill in or
// correct values on the way, some of them after a question.
constexpr const char* Caption = "Load Map Error";
// Pounds, both ends allowed: 130 and 250 pass, 129 and 251 are refused.
constexpr int SeatSizeLow = 130;
constexpr int SeatSizeHigh = 250;

void Refuse(const char* text) { win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK); }
bool Ask(win::HWND owner, const char* text, const char* caption = Caption) {
    return win::MessageBox(owner, text, caption, win::MB_YESNO) == win::IDYES;
}

// The buffer needs width + 1 bytes, since GetDlgItemText counts the terminator. It is emptied
// first so that a failed read gives an empty text.
void ReadText(win::HWND page, int id, char* out, int width, bool trim) {
    out[0] = '\0';
    win::GetDlgItemText(page, id, out, width + 1);
    if (trim) TrimBlanks(out);
}
// A blank or non-numeric field reads as 0. The width must stay below 32 to fit the buffer, and a
// minus sign uses up one of the characters.
int ReadNumber(win::HWND page, int id, int width) {
    char text[32];
    ReadText(page, id, text, width, false);
    return std::atoi(text);
}

bool SeatClass(char c) { return c == 'F' || c == 'J' || c == 'W' || c == 'Y'; }

// Brings a 64-bit sum back into int range. 320 slots at the SlotPounds limit of 99,999,999 would
// come to about 32 billion, far beyond an int.
int Within(long long v) { return v > 99999999 ? 99999999 : v < -99999999 ? -99999999 : static_cast<int>(v); }

void ReadRow(win::HWND page, int row, StationSlot& s) {
    const MapRowIds& ids = MapRow(row);
    s.Declared = win::IsDlgButtonChecked(page, ids.Active) == win::BST_CHECKED ? 1 : 0;
    s.Priority = ReadNumber(page, ids.Priority, 7);
    s.WeightLimit = ReadNumber(page, ids.Limit, 7);
    char letter[8];
    // One character is read, so a blank typed first trims away to nothing and the slot gets class
    // 0, which the checks take as no type.
    ReadText(page, ids.Type, letter, 1, true);
    s.LoadClass = letter[0] >= 'a' && letter[0] <= 'z' ? static_cast<char>(letter[0] - 'a' + 'A') : letter[0];
    s.Units = ReadNumber(page, ids.Units, 3);
    s.UnitWeight = ReadNumber(page, ids.Size, 5);
    // Only the first visible row is trimmed; the others are kept as typed.
    ReadText(page, ids.Name, s.StationCode, 7, row == 0);
    ReadText(page, ids.Description, s.StationName, 199, row == 0);
    // With the option off the slot keeps its own station number. The field can't stand in for it,
    // as it may show the number cut at the last aircraft station, or nothing for an inactive slot.
    if (Options.EnableLsMappingEdits) s.AcStation = ReadNumber(page, ids.AcStation, 5);
}

}  // namespace

int ValidateLoadMap(win::HWND page) {
    LoadMap& m = Mapping;
    const int first = LoadMapsPage.FirstSlot;
    // All rows are read before any is judged. A Yes to the limit question below redraws every
    // visible row from the slots, which would wipe out typed values not yet read.
    for (int r = 0; r < MapPageRows && first + r < MapPageSlotCount; ++r) ReadRow(page, r, MapSlot(first + r));

    bool accepted = true;
    // The size of the first seat row within the limits; later visible rows must match it. It
    // covers only the rows in view.
    int seatSize = 0;
    char text[400];
    for (int r = 0; r < MapPageRows && first + r < MapPageSlotCount; ++r) {
        const int n = first + r;
        StationSlot& s = MapSlot(n);
        // A refusal does not end the loop, so one pass reports the faults of every visible row,
        // and one row can raise several boxes.
        if (!s.Declared && s.LoadClass) {
            std::snprintf(text, sizeof text, "Stn #%d: A type code was placed on an inactive station", n);
            Refuse(text);
            accepted = false;
        }
        if (!s.Declared && s.Units > 0) {
            std::snprintf(text, sizeof text, "Stn #%d: A load maximum was placed on an inactive station", n);
            Refuse(text);
            accepted = false;
        }
        // Rows without units need no type, name or size here. CollectLoadMapChecks deals with
        // active slots left at 0 units.
        if (s.Units <= 0) continue;
        const char c = s.LoadClass;
        // The test for 0 comes first because strchr would find the string's own terminator and
        // take an empty type as valid.
        if (!c || !std::strchr("CFGJWY", c)) {
            std::snprintf(text, sizeof text,
                          "Stn #%d: Station Type must be (C) for Fixed Weight, (F/J/W/Y) for passenger classes, or (G) "
                          "for General Cargo.",
                          n);
            Refuse(text);
            accepted = false;
        }
        // A blank code gets a default by type: a C row becomes "Seat" with a unit weight and
        // "Rsvd" without one. A code already typed is kept.
        if (!s.StationCode[0]) {
            const char* name = nullptr;
            if (c == 'C') name = s.UnitWeight > 0 ? "Seat" : "Rsvd";
            else if (c == 'G') name = (Plane.PlaneBaggageOnly == 1 || m.Baggage_Only == 1) ? "Bags" : "Pallet";
            else if (SeatClass(c)) name = "Seat";
            if (name) scpy(s.StationCode, sizeof s.StationCode, name);
        }
        // The default size has to be set before the size checks. A blank seat size takes
        // Pounds_Per_PAX and is then tested like a typed one; cargo gets no default, and C may
        // stay without a size.
        if (s.UnitWeight < 1 && c != 'G' && c != 'C') s.UnitWeight = m.Pounds_Per_PAX;
        if (s.UnitWeight < 1 && c != 'C') {
            std::snprintf(text, sizeof text, "Stn #%d: Unit size is missing or invalid", n);
            Refuse(text);
            accepted = false;
        }
        bool askLimit = true;
        // Every type but G and C is held to a seat's size, an unknown one too.
        if (c != 'G' && c != 'C') {
            if (s.UnitWeight < SeatSizeLow || s.UnitWeight > SeatSizeHigh) {
                std::snprintf(text, sizeof text,
                              "Stn #%d: Unit size for passenger seats must be no less\nthan %d and no greater than %d "
                              "pounds.",
                              n, SeatSizeLow, SeatSizeHigh);
                Refuse(text);
                accepted = false;
            } else if (seatSize == 0) {
                seatSize = s.UnitWeight;
            } else if (s.UnitWeight != seatSize) {
                std::snprintf(text, sizeof text,
                              "Stn #%d: Unit size for passenger seats must be equal.  The current Station Passenger "
                              "size is %d",
                              n, seatSize);
                Refuse(text);
                accepted = false;
                askLimit = false;
            }
        }
        const int product = SlotPounds(s.Units, s.UnitWeight);
        // No limit question is asked once this row or an earlier one was refused. With 20 units of
        // 170 the product is 3400: against a limit of 3000, No refuses the map; against 4000, No
        // keeps the limit.
        if (askLimit && accepted && product != s.WeightLimit) {
            const bool greater = product > s.WeightLimit;
            std::snprintf(text, sizeof text,
                          "Stn #%d: (Units * size) is %s than (limit). Adjust limit?\nClicking 'No' will "
                          "%sinvalidate the load map.",
                          n, greater ? "greater" : "less", greater ? "" : "not ");
            if (Ask(AdminShell.MainWindow, text)) {
                s.WeightLimit = product;
                FillStationList(page, 1);
            } else if (greater) {
                accepted = false;
            }
        }
    }
    // Only a fully accepted page sets the passenger weight, which then serves as the default for
    // blank seat sizes on other pages.
    if (accepted && seatSize > 0) m.Pounds_Per_PAX = seatSize;
    return accepted ? 1 : 0;
}

int CollectLoadMapChecks(win::HWND page) {
    if (!ValidateLoadMap(page)) return 0;
    LoadMap& m = Mapping;
    // Sums in 64 bits: a loaded map file may carry any numbers.
    long long seatSum = 0, cargoSum = 0, constantSum = 0;
    bool loaded = false;
    for (int i = 0; i < MapPageSlotCount; ++i) {
        const StationSlot& s = MapSlot(i);
        // A single active slot with units makes the map a detailed one, which switches on the
        // checks under loaded below.
        if (!s.Declared || s.Units <= 0) continue;
        loaded = true;
        if (SeatClass(s.LoadClass)) seatSum += s.Units;
        if (s.LoadClass == 'G') cargoSum += SlotPounds(s.Units, s.UnitWeight);
    }
    // The constant load over every page slot (the engine's own sum covers
    // only the slots it loads).
    if (!Options.Nodetailload)
        for (int i = 0; i < MapPageSlotCount; ++i)
            if (MapSlot(i).LoadClass == 'C') constantSum += SlotPounds(MapSlot(i).Units, MapSlot(i).UnitWeight);
    const int seats = Within(seatSum), cargo = Within(cargoSum), constant = Within(constantSum);
    // In a detailed map every active slot needs units: with 12 active slots and 11 filled, unset
    // is 1 and the map is refused. A map with no units at all passes.
    int unset = 0;
    if (loaded)
        for (int i = 0; i < MapPageSlotCount; ++i) unset += MapSlot(i).Declared && MapSlot(i).Units == 0 ? 1 : 0;
    const int allowance = GetAvgBaggage(seats);
    char text[400];
    if (unset > 0) {
        Refuse("If you define any precision (type not blank) slots you must define all active slots as precise.");
        return 0;
    }
    if (loaded) {
        // Seats are counted in units, cargo in pounds. With 100 seats and an allowance of 30,
        // cargo must hold at least 3000. The product is 64-bit because seats can reach 99,999,999.
        if (cargo < static_cast<long long>(seats) * allowance) {
            std::snprintf(text, sizeof text,
                          "Cargo capacity must at least allow for an average %d pounds of baggage per PAX when fully "
                          "loaded for this size of aircraft.",
                          allowance);
            Refuse(text);
            return 0;
        }
        // No keeps the override and the checks go on; the payload minimum below still uses the
        // seats counted on the stations.
        if (seats != m.PAXSeats) {
            std::snprintf(text, sizeof text,
                          "You have defined %d seats on the stations but your override says you have %d "
                          "seats.\nSelect 'Yes' to auto-correct this.",
                          seats, m.PAXSeats);
            if (Ask(AdminShell.MainWindow, text)) {
                m.PAXSeats = seats;
                std::snprintf(text, sizeof text, "%d", seats);
                win::SetDlgItemText(page, 1255, text);
            }
        }
    }
    // Entry t of both tables belongs to m.Tanks[t], and each field id is its box id plus 11. The
    // page's TankBoxes and TankFields hold the same order and must change with these.
    static const int tankBoxes[FuelTankCount] = {1229, 1232, 1233, 1231, 1235, 1239, 1230, 1234, 1238, 1236, 1237};
    static const int tankFields[FuelTankCount] = {1240, 1243, 1244, 1242, 1246, 1250, 1241, 1245, 1249, 1247, 1248};
    for (int t = 0; t < FuelTankCount; ++t) {
        if (win::IsDlgButtonChecked(page, tankBoxes[t]) == win::BST_CHECKED) {
            m.Tanks[t].MapFlag = 1;
            m.Tanks[t].FillPriority = ReadNumber(page, tankFields[t], 7);
        } else {
            // The fill priority of an unchecked tank stays as it was.
            m.Tanks[t].MapFlag = 0;
        }
    }
    int field = ReadNumber(page, 1056, 7);
    if (field > 9999999) field = 9999999;
    // A map without a maximum payload takes the field unasked; replacing an existing value needs a
    // Yes.
    if (m.Max_Payload == 0) {
        m.Max_Payload = field;
    } else if (field != m.Max_Payload) {
        std::snprintf(text, sizeof text, "Really change Max Payload from %d lbs to %d lbs?", m.Max_Payload, field);
        if (Ask(page, text, "Payload Change?")) m.Max_Payload = field;
    }
    const int copilot = Plane.PlaneCopilot > 0 ? Plane.PlaneCopilot : 0;
    const int extra = Plane.PlaneExtraCockpitCrew > 0 ? Plane.PlaneExtraCockpitCrew : 0;
    const int attendants = m.Attendants > 0 ? m.Attendants : 0;
    // Negative counts were taken as 0 above, and one person is added to them. One copilot and four
    // attendants at 170 pounds give 6 * 170 = 1020.
    long long crew = (static_cast<long long>(copilot) + extra + attendants + 1) * m.Pounds_Per_PAX;
    // The larger of the two counts, not their sum.
    if (constant > crew) crew = constant;
    // A quarter is added in whole pounds: 30 becomes 37. With 100 seats at 170 and a crew of 1020,
    // the minimum is 100 * 207 + 1020 = 21720.
    const int padded = allowance + allowance / 4;
    const long long minimum = static_cast<long long>(seats) * (padded + m.Pounds_Per_PAX) + crew;
    if (m.Max_Payload > 0 && m.Max_Payload < minimum) {
        // Held to seven digits, as many as ReadNumber takes from this field.
        const int least = minimum > 9999999 ? 9999999 : static_cast<int>(minimum);
        std::snprintf(text, sizeof text,
                      "You have defined a Max Payload that cannot account for crew and a full PAX load together with "
                      "an max %d lbs of baggage per PAX for this size of aircraft.\nThe minimum Max Payload is %d "
                      "lbs.  Adjust Max Payload??",
                      padded, least);
        if (!Ask(AdminShell.MainWindow, text)) return 0;
        m.Max_Payload = least;
        std::snprintf(text, sizeof text, "%d", least);
        win::SetDlgItemText(page, 1056, text);
    }
    return CheckStationDefinitions();
}
