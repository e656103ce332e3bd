// The departure spot the Administrator gives a flight it dispatches: the
// airline's or its code-share partner's reserved spots first, weighted so
// one airline's flights spread over them, then any spot that fits.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/parking.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/parking.h"

namespace {

constexpr int HelicopterTurbine = 3;

// A code and its other form: three letters gain an "X", four ending in "X"
// lose it.
struct CodeForms {
    char code[8];
    char alt[8];
};

// "ABC" gets the other form "ABCX", and "ABCX" gets "ABC". For other lengths alt stays empty,
// which Matches takes as having no other form.
CodeForms Forms(const char* code) {
    CodeForms f{};
    scpy(f.code, sizeof f.code, code);
    const size_t len = std::strlen(f.code);
    if (len == 3 || (len == 4 && f.code[3] == 'X')) {
        std::memcpy(f.alt, f.code, 3);
        f.alt[3] = len == 3 ? 'X' : '\0';
    }
    return f;
}

bool Matches(const char* spotCode, const CodeForms& f) {
    // Unused code slots are empty, so an empty code must not match; otherwise a flight without an
    // airline code would seem to own them.
    if (!spotCode[0] || !f.code[0]) return false;
    return std::strcmp(spotCode, f.code) == 0 || (f.alt[0] && std::strcmp(spotCode, f.alt) == 0);
}

// 1 when the spot is reserved for the airline or the partner and big
// enough; the spot's first matching code decides.
int Reserved(const ParkingSpot& s, int span, const CodeForms& airline, const CodeForms& partner, bool withPartner) {
    for (int k = 0; k < ParkingCodeMax; ++k) {
        const char* c = s.Codes[k];
        bool matched = false;
        if (withPartner && Matches(c, partner)) {
            if (s.Radius >= span) return 1;
            LogMessage("Missed a Codeshare spot because of Wingspan.");
            // Not returned at once, so that the same code is still tested against the airline.
            matched = true;
        }
        if (Matches(c, airline)) {
            if (s.Radius >= span) return 1;
            LogMessage("Missed a Code spot because of Wingspan.");
            return 0;
        }
        if (matched) return 0;
    }
    return 0;
}

} // namespace

// Returns the index of the spot found, or -1 when gates are not assigned, the aircraft is a
// helicopter or nothing fits. Reserved spots are counted first, because their number sets the
// chance handed to FindParkingSpot.
int PAG() {
    if (!Airline.AssignGates || !Profile.RequireGate) return -1;
    if (Aircraft.EngineType == HelicopterTurbine || Aircraft.Rotorcraft) return -1;

    const CodeForms airline = Forms(Airline.Code);
    const CodeForms partner = Forms(ParkingIn.Codeshare);
    // A partner code shorter than two characters counts as no partner.
    const bool withPartner = std::strlen(partner.code) >= 2;
    const int span = TypicalSpan(Aircraft.SizeClass);
    LogF("AC:%s, ACS:%s.", airline.code, partner.code);

    int reserved = 0;
    int fitting = 0;
    // HighestIndex is itself a spot, hence the inclusive test; the second test keeps the loop
    // inside the table.
    for (int i = 0; i <= ParkingTable.HighestIndex && i < ParkingSpotMax; ++i) {
        const ParkingSpot& s = ParkingTable.Spots[i];
        reserved += Reserved(s, span, airline, partner, withPartner);
        if (s.Radius >= span) ++fitting;
    }
    // Four reserved spots give 100 / 5 = 20. From 100 spots on this is 0, and the tries at 100
    // that follow each weighted one still cover that case.
    const int chance = reserved > 0 ? 100 / (reserved + 1) : 100;
    int type = ParkingIn.FlightType;
    // Small or light aircraft are sent to general aviation spots whatever the flight type says.
    if ((Aircraft.EngineType < 4 && Aircraft.SizeClass < 2) || ParkingIn.AircraftWeight < 10000) type = SPOT_CLASS_GA;
    LogF("PAG(2 %d %d %d %d)", type, chance, span, reserved);

    struct Try {
        const char* marker;
        int type;
        const char* code;
        int chance;
    };
    int spot = -1;
    // Stops at the first spot found. Since spot is shared, a later run does nothing once an
    // earlier one has succeeded.
    auto run = [&](const Try* tries, int n) {
        for (int i = 0; i < n && spot == -1; ++i) {
            LogMessage(tries[i].marker);
            spot = FindParkingSpot(tries[i].type, tries[i].code, tries[i].chance, span, 1);
        }
    };
    if (reserved > 0) {
        // Skipped when partner and airline have the same code, as the airline's tries below would
        // only repeat these.
        if (withPartner && std::strcmp(partner.code, airline.code) != 0) {
            const Try tries[] = {{"PAG(3)", type, partner.code, chance},
                                 {"PAG(4)", type, partner.code, 100},
                                 {"PAG(5)", SPOT_CLASS_ANY, partner.code, chance},
                                 {"PAG(6)", SPOT_CLASS_ANY, partner.code, 100}};
            run(tries, 4);
        }
        // From narrow to wide: the flight's own type at the reduced chance, then at 100, then any
        // type in the same two steps.
        const Try tries[] = {{"PAG(3.1)", type, airline.code, chance},
                             {"PAG(4.1)", type, airline.code, 100},
                             {"PAG(5.1)", SPOT_CLASS_ANY, airline.code, chance},
                             {"PAG(6.1)", SPOT_CLASS_ANY, airline.code, 100}};
        run(tries, 4);
    }
    LogF("PAG(7 %d %d %d %d)", type, chance, span, reserved);

    if (spot == -1) {
        // The chance is now spread over all spots large enough: 5 of them give 20. The empty code
        // replaces the airline's, and the tries widen from the flight's type to general aviation
        // and then to any class.
        const int open = fitting > 0 ? 100 / fitting : 100;
        LogMessage(fitting > 0 ? "PAG(8.1)" : "PAG(8.2)");
        const struct {
            const char* format;
            int type;
            int chance;
        } tries[] = {{"PAG(9.1 %d %d %d %d)", type, open},
                     {"PAG(9.2 %d %d %d %d)", type, 100},
                     {"PAG(9.3 %d %d %d %d)", SPOT_CLASS_GA, 100},
                     {"PAG(9.4 %d %d %d %d)", SPOT_CLASS_ANY, 100}};
        for (const auto& t : tries) {
            LogF(t.format, t.type, t.chance, span, fitting);
            spot = FindParkingSpot(t.type, "", t.chance, span, 1);
            if (spot != -1) break;
        }
        if (spot == -1) return -1;
    }
    LogF("PAG(10) (%d)", spot);
    return spot;
}
