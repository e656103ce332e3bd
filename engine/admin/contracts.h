#pragma once
// Contracts on the Flight Dispatch page: the offer before an assignment
// search, its dialog, the stage question when a flight is selected, and
// the checks of the current contract (Profile.Msid).
#include "platform/win/dialog.h"
#include "platform/win/types.h"

// Dialog 1831 "Contract Offer" and its controls.
enum : int {
    IDD_CONTRACT_OFFER = 1831,
    IDC_CONTRACT_ID_TEXT = 1832,
    IDC_CONTRACT_TITLE = 1833,
    IDC_CONTRACT_TEXT = 1834,
    IDC_CONTRACT_NO_OFFERS = 1835,
    IDC_CONTRACT_DECLINE = 1836,
};

// Before an assignment search from departure for an aircraft of the
// volume class: 1 go on with the search, -1 stop it (a contract was
// booked, could not be booked, or offers were switched off).
int OfferContract(const char* departure, int volumeClass);
win::INT_PTR ContractOfferProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// After the pilot selected a flight (CurrentFlight, from departure to
// destination, for an aircraft of the volume class) in the result list:
// asks whether it belongs to the current stage and shapes its payload.
// 1 go on, -1 stop the selection.
int MatchContractStage(win::HWND list, int row, int volumeClass);
// The first unfinished stage of the current contract, 100 when none.
int CurrentContractStage();
// Re-reads the current contract's statement: 1, the statement's result
// (0 or below), or -1 when its contract file cannot be opened.
int ValidateContract();

// The offered contract: -1 no contract file, 0 nothing offered.
struct ContractOfferState {
    int OfferedId;
    char Title[264];
    char Description[16001];
    int Accepted;        // the dialog's answer: 1 accept, 0 decline, -1 cancel
    char Origin[8];      // the airport whose contract file holds the current contract
    // Set by MatchContractStage when the selected flight flies the current
    // stage (its payload shaped to the stage), with that stage; cleared
    // when it does not.
    int ContractLeg;
    int Stage;
};
extern ContractOfferState ContractOffer;
void ResetContractOffer();

// Tries of the stage's manifest build before the pilot is told.
constexpr int ContractManifestTries = 3;
