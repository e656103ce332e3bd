// Contracts on the Flight Dispatch page: the offer before an assignment
// search (dialog 1831), the booking into the profile, and the stage
// question when a flight is selected, which shapes the flight's payload to
// what the stage still needs.
#include "engine/admin/contracts.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/groundops/dispatch.h"
#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/missions/offers.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/schedule.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"

// Offers a contract, books it when the pilot accepts, and later ties a selected flight to the
// contract's current stage. The contract id travels in Profile.Msid[0], where a positive value is
// an active contract and -1 drops it. ContractOffer carries the rest between the offer, its dialog
// procedure and the stage match, above all the origin airport, which decides where the contract is
// looked up. That origin and the id must therefore be set before ValidateContract or
// CurrentContractStage is called.
ContractOfferState ContractOffer;

// Zeroing also empties Origin, after which lookups fall back to the current airport.
void ResetContractOffer() { std::memset(&ContractOffer, 0, sizeof ContractOffer); }

namespace {

constexpr char Caption[] = "Contracts";
// Used both to reserve take-off weight for passengers and to cap the payload, so the two sums
// agree: 50 passengers count as 5500 pounds.
constexpr int PoundsPerContractPax = 110;

void Tell(const char* text) { win::MessageBox(AdminShell.MainWindow, text, Caption, win::MB_OK); }

// The airport whose contract file holds the current contract.
const char* Origin() {
    if (ContractOffer.Origin[0]) return ContractOffer.Origin;
    return CurrentAirport.Icao;
}

// The profile lookup runs first and the id is tested only when it returns 1; an id of 0 or -1
// counts as no contract.
bool HasMission() { return FindMissionInProfile("Profile.cfg") == 1 && Profile.Msid[0] > 0; }

// A stage place names an airport as "$" and its code.
bool IsPlace(const char* place, const char* icao) {
    // "$KSEA" matches "KSEA" exactly, including case. A null or empty code matches nothing, so a
    // bare "$" cannot pass.
    if (place[0] != '$' || !icao || !icao[0]) return false;
    return std::strcmp(place + 1, icao) == 0;
}

// The description as the edit shows it: every line feed a carriage return
// and line feed, cut at a whole line end to the edit's 16000 characters.
void ExpandLineEnds(const char* text, char* out, int size) {
    int n = 0;
    for (const char* p = text; *p; ++p) {
        const int need = *p == '\n' ? 2 : 1;
        // One byte is kept for the terminator and a line-end pair is never split. With a size of
        // 5, "ab", a line feed and "cd" come out as "ab" and the pair, 4 characters.
        if (n + need > size - 1) break;
        if (*p == '\n') out[n++] = '\r';
        out[n++] = *p;
    }
    out[n] = '\0';
}

void SetRowText(win::HWND list, int row, int column, const char* text) {
    if (!list || row < 0) return;
    win::LVITEM item{};
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text);
    win::SendMessage(list, win::LVM_SETITEMTEXT, static_cast<win::WPARAM>(row), reinterpret_cast<win::LPARAM>(&item));
}

// The passengers and cargo the stage still needs, put on the flight.
// 1 shaped, -1 the aircraft cannot take the load or no manifest came.
int ShapeStagePayload(int contract, int stage) {
    const int pax = ContractStage.Pax - GetDeliveredPax(contract, stage);
    const int cargoLeft = ContractStage.Cargo - GetDeliveredWeight(contract, stage);
    const PlaneRecord& a = Plane;
    // The plane record's own limit wins; the simulator's weight is used only when the record has
    // none.
    const int weightLimit = a.PlaneMaxTakeoffWeight > 0 ? a.PlaneMaxTakeoffWeight : SimAircraft.SimMaxGrossWeight;
    int trip = EstimateTrip(CurrentFlight.Departure, CurrentFlight.Destination, a.PlaneCruiseBurn,
                            a.PlaneFuelCapacity, a.PlaneFuelReserve);
    // A negative estimate would raise the cargo limit when subtracted below, so it counts as no
    // fuel.
    if (trip < 0) trip = 0;
    const int paxToCarry = pax > 0 ? pax : 0;
    // A limit of 60000 less 5500 for 50 passengers, 35000 empty and 9000 for the trip leaves
    // 10500. If the stage still needs 14000 pounds, 10500 is carried.
    const int cargoLimit = weightLimit - PoundsPerContractPax * paxToCarry - a.PlaneEmptyWeight - trip;
    const int cargo = cargoLeft < cargoLimit ? cargoLeft : cargoLimit;
    if (ContractStage.Type >= 1 && ContractStage.Type <= 3) FlightType = ContractStage.Type;
    Plan.CargoFlags = ContractStage.Special;
    if (MakePayload(paxToCarry) < 0) {
        Tell("Your selected aircraft cannot handle the load requirements for this stage of the contract.");
        // An aircraft that cannot take the load drops the contract, while the manifest failure
        // below keeps the id so that the flight can be selected again.
        Profile.Msid[0] = -1;
        return -1;
    }
    // The stage's flags, whatever the plan drew.
    Plan.CargoFlags = ContractStage.Special;
    if (cargo > 0 && Plan.PlannedPayload > cargo + paxToCarry * PoundsPerContractPax)
        Plan.PlannedPayload = cargo + paxToCarry * PoundsPerContractPax;
    // Rounds down to whole tens, 9505 becoming 9500, before the copy to CurrentFlight so that plan
    // and flight hold the same figure.
    Plan.PlannedPayload = Plan.PlannedPayload / 10 * 10;
    CurrentFlight.Payload = Plan.PlannedPayload;
    CurrentFlight.Passengers = Plan.PaxCount;
    for (int i = 0; i < ContractManifestTries; ++i)
        if (BMa(0) > 0 && Manifest.LineCount[0] > 0) return 1;
    LogF("Contract %d stage %d: no manifest after %d tries.", contract, stage, ContractManifestTries);
    Tell("The manifest for this stage of the contract could not be built, so the flight was not booked for the "
         "contract.  Please select it again.");
    return -1;
}

} // namespace

// Looks up the id in Profile.Msid[0] at the origin airport; callers take only a positive result as
// valid.
int ValidateContract() {
    ContractOffer.Description[0] = '\0';
    const int r = LookUpContract(Origin(), Profile.Msid[0]);
    return r;
}

int CurrentContractStage() {
    // The stages are read from the contract's own file.
    scpy(Contract.Offered, sizeof Contract.Offered, Origin());
    // Calls the overload that takes a contract id, not this function again.
    return CurrentContractStage(Profile.Msid[0]);
}

// Returns 1 when there was nothing to offer or the pilot declined, and -1 after a message about a
// booking, a failed booking or offers being turned off.
int OfferContract(const char* departure, int volumeClass) {
    if (HasMission()) return 1;
    // The pilot turned offers off.
    if (Options.DisableContracts) return 1;
    ContractOffer.Description[0] = '\0';
    ContractOffer.Title[0] = '\0';
    const int id = PickContractOffer(departure ? departure : "", volumeClass);
    ContractOffer.OfferedId = id;
    if (id <= 0) return 1;
    scpy(ContractOffer.Title, sizeof ContractOffer.Title, Contract.Name);
    scpy(ContractOffer.Origin, sizeof ContractOffer.Origin, departure);
    // A contract without a description text is dropped here, before any dialog appears.
    if (GetMissionText(id, 0) < 0 || !ContractState.MissionText[0]) return 1;
    scpy(ContractOffer.Description, sizeof ContractOffer.Description, ContractState.MissionText);

    // Stays -1 when the dialog is cancelled, since only the other buttons write 0 or 1. DialogBox
    // is modal, so the answer is ready when it returns.
    ContractOffer.Accepted = -1;
    win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(IDD_CONTRACT_OFFER), AdminShell.MainWindow,
                   ContractOfferProc);
    if (ContractOffer.Accepted == 1 && Profile.Msid[0] == id) {
        // The contract must be found and its first stage must load before the booking is stamped;
        // if either fails, the id is withdrawn below.
        if (ValidateContract() > 0 && GetMission(id, 1) > 0) {
            const struct tm now = win::UtcTm();
            // tm_year counts from 1900 and tm_yday from 0, so 1 January is passed as day 1.
            StampContractBooking(now.tm_year + 1900, now.tm_yday + 1, now.tm_hour, now.tm_min);
            Tell("You must schedule the flight(s) by the normal process.  Your progress will be tracked.");
            return -1;
        }
        Profile.Msid[0] = -1;
        char text[160];
        std::snprintf(text, sizeof text,
                      "Unable to book the contract.  Check the syntax for contract %d in Contracts.cfg.", id);
        Tell(text);
        return -1;
    }
    // The option was off on entry, or the function would have returned early, so finding it set
    // means the pilot chose it in this dialog.
    if (Options.DisableContracts) {
        Tell("You will not be offered any further contracts or missions.");
        return -1;
    }
    return 1;
}

win::INT_PTR ContractOfferProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        char text[96];
        std::snprintf(text, sizeof text, "Contract ID %d is available for your consideration", ContractOffer.OfferedId);
        win::SetDlgItemText(dialog, IDC_CONTRACT_ID_TEXT, text);
        win::SetDlgItemText(dialog, IDC_CONTRACT_TITLE, ContractOffer.Title);
        // As large as the description itself, so a full-length text with many lines loses its tail
        // when each line feed grows to two characters.
        static char expanded[sizeof ContractOffer.Description];
        ExpandLineEnds(ContractOffer.Description, expanded, sizeof expanded);
        win::SetDlgItemText(dialog, IDC_CONTRACT_TEXT, expanded);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(static_cast<unsigned long>(wParam))) {
    case win::IDOK:
        Profile.Msid[0] = ContractOffer.OfferedId;
        ContractOffer.Accepted = 1;
        break;
    case win::IDCANCEL:
        break;
    case IDC_CONTRACT_NO_OFFERS:
        // Set before UpdateProfile so that the update already sees the new choice.
        Options.DisableContracts = 1;
        UpdateProfile();
        Profile.Msid[0] = -1;
        ContractOffer.Accepted = 0;
        break;
    case IDC_CONTRACT_DECLINE:
        Profile.Msid[0] = -1;
        ContractOffer.Accepted = 0;
        break;
    default:
        // Commands from other controls must leave here, or they would reach EndDialog and close
        // the offer.
        return 0;
    }
    win::EndDialog(dialog, static_cast<win::INT_PTR>(win::LOWORD(static_cast<unsigned long>(wParam))));
    return 1;
}

// Returns -1 only when the payload could not be shaped. No contract, no match and a No from the
// pilot all return 1, with ContractLeg and Stage left at 0.
int MatchContractStage(win::HWND list, int row, int volumeClass) {
    ContractOffer.ContractLeg = 0;
    ContractOffer.Stage = 0;
    if (!HasMission()) return 1;
    // Without a remembered origin the flight's departure stands in, and it has to be set before
    // ValidateContract uses it.
    if (!ContractOffer.Origin[0]) scpy(ContractOffer.Origin, sizeof ContractOffer.Origin, CurrentFlight.Departure);
    if (ValidateContract() <= 0) return 1;
    const int contract = Profile.Msid[0];
    const int stage = CurrentContractStage();
    if (GetMission(contract, stage) <= 0) return 1;
    if (volumeClass < Contract.VolMin || volumeClass > Contract.VolMax) return 1;
    const ContractStageRecord& s = ContractStage;
    const char* from = CurrentFlight.Departure;
    const char* to = CurrentFlight.Destination;
    // With Start KSEA, Dest KDEN and End KSFO, the flights KSEA-KDEN, KDEN-KSEA, KSEA-KSFO and
    // KDEN-KSFO fit; one leaving KSFO does not.
    const bool fits = (IsPlace(s.Start, from) && IsPlace(s.Dest, to)) || (IsPlace(s.Dest, from) && IsPlace(s.Start, to)) ||
                      (IsPlace(s.Start, from) && IsPlace(s.End, to)) || (IsPlace(s.Dest, from) && IsPlace(s.End, to));
    if (!fits) return 1;
    char question[160];
    std::snprintf(question, sizeof question,
                  "Does flight belong to contract %d Stage %d?  (If yes, Payload will be modified.)", contract, stage);
    if (win::MessageBox(AdminShell.MainWindow, question, Caption, win::MB_YESNO) != win::IDYES) {
        Profile.Msid[0] = -1;
        return 1;
    }
    // The stage is loaded at its START airport.
    const bool loadTargets = MissionItemCount() > 0 || s.Pax > 0 || s.Cargo > 0;
    // A leg leaving Dest, or a stage with nothing to load, keeps its payload but is still marked
    // as a contract leg.
    if (loadTargets && IsPlace(s.Start, from)) {
        if (ShapeStagePayload(contract, stage) < 0) return -1;
    }
    ContractOffer.ContractLeg = 1;
    ContractOffer.Stage = stage;
    char weight[32];
    // Rewrites the weight and flags cells of the selected row, since shaping may have changed both
    // after the list was filled.
    DisplayWeightPadded(Plan.PlannedPayload, Profile.Weight, 0, 0, weight, sizeof weight);
    SetRowText(list, row, 6, weight);
    GetFlagsText(Plan.CargoFlags, Plan.PaxCount);
    SetRowText(list, row, 8, ManifestWeights.FlagsText);
    return 1;
}
