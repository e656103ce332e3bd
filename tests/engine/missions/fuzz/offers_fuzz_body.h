#pragma once
// One contract file from outside as the offer scans read it: the lists of
// page 10, the single choice, the nearby combat choice and the stage
// progress of every contract it names; and the same bytes as a campaign
// file. Whatever the bytes, the lists stay within their bounds, every
// listed contract is in the array and the texts stay terminated. Used by
// the libFuzzer target (clang) and by a test in every build.
#include <cassert>
#include <cstring>
#include <filesystem>
#include <string>

#include "contract_fuzz_body.h"
#include "engine/core/strings.h"
#include "engine/missions/offers.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/missions.h"

namespace offersfuzz {

using contractfuzz::CheckText;
using contractfuzz::PrepareTree;
using contractfuzz::Root;
using contractfuzz::WriteBytes;

inline void CheckLists() {
    assert(MissionArray.Count >= 0 && MissionArray.Count <= MissionArrayMax);
    assert(OfferedList.Count >= 0 && OfferedList.Count <= MissionArrayMax);
    assert(RejectedList.Count >= 0 && RejectedList.Count <= MissionArrayMax);
    for (int i = 0; i < MissionArray.Count; ++i) {
        CheckText(MissionArray.Entries[i].Name);
        CheckText(MissionArray.Entries[i].Reason);
    }
    assert(ContractReader.Include == nullptr);
}

inline void RunOffersInput(const uint8_t* data, size_t size) {
    PrepareTree();
    WriteBytes(Root() / "FSX/Skyhollow/Contracts/KSEA/KSEA.asl", data, size);
    WriteBytes(Root() / "FSX/Skyhollow/Contracts/KSEA/INC.ASL", data, size);
    std::filesystem::remove(Root() / "FSX/Skyhollow/Contracts/Messages.txt");
    ResetMissionState();
    ResetAirportState();
    AirportTable.FileFailed = 1;
    AirportTable.Count = 1;
    scpy(AirportTable.Icao[0], sizeof AirportTable.Icao[0], "KSEA");
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
    scpy(Plane.PlaneModel, sizeof Plane.PlaneModel, "C172");

    for (int combat = 0; combat <= 1; ++combat) {
        AcConfig.Combat = combat;
        const int offered = BuildMissionArray("KSEA", 2);
        assert(offered == OfferedList.Count);
        (void)offered;
        CheckLists();
        for (int i = 0; i < OfferedList.Count; ++i) assert(FindMissionEntry(OfferedList.Entries[i].Number) >= 0);
        for (int i = 0; i < RejectedList.Count; ++i) assert(FindMissionEntry(RejectedList.Entries[i].Number) >= 0);
        const int chosen = FindMission("KSEA", 2);
        assert(chosen >= 0);
        (void)chosen;
        CheckLists();
        assert(FindMissionAt("KSEA", 2) >= 0);
        CheckLists();
    }
    for (int i = 0; i < MissionArray.Count && i < 4; ++i) {
        scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
        const int stage = CurrentContractStage(MissionArray.Entries[i].Number);
        assert(stage <= 100);
        (void)stage;
        CheckLists();
    }

    WriteBytes(Root() / "FSX/Skyhollow/Contracts/Common/FUZZ.cpn", data, size);
    LoadCampaign("FUZZ");
    assert(CampaignList.Count >= 0 && CampaignList.Count <= CampaignListMax);
    for (int i = 0; i < CampaignList.Count; ++i) CheckText(CampaignList.Entries[i].Name);
}

} // namespace offersfuzz
