#pragma once
// One contract file from outside, read every way the engine reads it: the
// bytes become an airport's contract file (and a file it may include), and
// every contract and stage they name is read, with its texts, stage count
// and route actions; then they are read as the carrier list and as a list
// of named simulator objects and as the combat add-on's vehicle list. Whatever the bytes, the tables stay within their
// bounds, their texts stay terminated and no include is left open. Used by
// the libFuzzer target (clang) and by a test in every build.
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/linereader.h"
#include "engine/core/strings.h"
#include "engine/missions/contracts.h"
#include "engine/missions/programs.h"
#include "engine/missions/routeactions.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "platform/win/paths.h"

namespace contractfuzz {

inline std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

// A product tree under a scratch folder mapped as drive C:.
inline void PrepareTree() {
    if (Root().empty()) {
        char tmpl[] = "/tmp/skh_contract_fuzz_XXXXXX";
        const char* p = mkdtemp(tmpl);
        if (!p) std::abort();
        Root() = p;
        std::filesystem::create_directories(Root() / "FSX/Skyhollow/Contracts/KSEA");
        std::filesystem::create_directories(Root() / "FSX/Skyhollow/Contracts/Common");
        std::filesystem::create_directories(Root() / "FSX/Skyhollow/Config");
        std::filesystem::create_directories(Root() / "FSX/Skyhollow/KORIV/Config");
    }
    win::SetDriveMap('C', Root().string());
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
}

inline void WriteBytes(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

template <size_t N> inline void CheckText(const char (&text)[N]) { assert(strnlen(text, N) < N); (void)text; }

inline void CheckRecords() {
    assert(ContractReader.Include == nullptr);
    assert(MissionTargets.Count >= 0 && MissionTargets.Count <= MissionTargetMax);
    assert(MissionPoints.Count >= 0 && MissionPoints.Count <= MissionPointMax);
    assert(MissionRoutes.Count >= 0 && MissionRoutes.Count <= MissionRouteMax);
    assert(MissionObjects.Count >= 0 && MissionObjects.Count <= MissionObjectMax);
    assert(MissionEffects.Count >= 0 && MissionEffects.Count <= MissionEffectMax);
    assert(MissionMessages.Count >= 0 && MissionMessages.Count <= MissionMessageMax);
    assert(SimObjects.Count >= 0 && SimObjects.Count <= SimObjectMax);
    CheckText(Contract.Offered);
    CheckText(Contract.Name);
    CheckText(Contract.Model);
    CheckText(ContractStage.Start);
    CheckText(ContractStage.Dest);
    CheckText(ContractStage.End);
    CheckText(ContractState.BriefingFile);
    CheckText(ContractState.CampaignName);
    CheckText(ContractState.MissionText);
    for (int i = 0; i < MissionRoutes.Count; ++i) {
        const MissionRoute& r = MissionRoutes.Entries[i];
        assert(r.EntryCount >= 0 && r.EntryCount <= RouteEntryMax);
        CheckText(r.Name);
        for (int e = 0; e < r.EntryCount; ++e) {
            CheckText(r.Entries[e]);
            const int result = ParseRouteAction(r.Entries[e]);
            assert(result == 1 || (result < 0 && RouteAction.Keyword[0] == '\0'));
            CheckText(RouteAction.Keyword);
            CheckText(RouteAction.Text);
        }
    }
    for (int i = 0; i < MissionObjects.Count; ++i) {
        CheckText(MissionObjects.Entries[i].Name);
        CheckText(MissionObjects.Entries[i].Title);
        CheckText(MissionObjects.Entries[i].Point);
        CheckText(MissionObjects.Entries[i].Route);
    }
    // Only bare names inside the contract folder are ever kept.
    if (ContractState.BriefingFile[0])
        assert(std::strncmp(ContractState.BriefingFile, "C:\\FSX\\Skyhollow\\Contracts\\KSEA\\", 32) == 0 &&
               IsBareFileName(ContractState.BriefingFile + 32));
    if (ContractState.CampaignName[0]) assert(IsBareFileName(ContractState.CampaignName));
}

inline void RunContractInput(const uint8_t* data, size_t size) {
    PrepareTree();
    const std::filesystem::path folder = Root() / "FSX/Skyhollow/Contracts/KSEA";
    WriteBytes(folder / "KSEA.asl", data, size);
    WriteBytes(folder / "INC.ASL", data, size);
    std::filesystem::remove(Root() / "FSX/Skyhollow/Contracts/Messages.txt");

    ResetMissionState();
    ResetAirportState();
    AirportTable.FileFailed = 1;
    AirportTable.Count = 1;
    scpy(AirportTable.Icao[0], sizeof AirportTable.Icao[0], "KSEA");

    // The contract numbers the input itself names, and a few fixed ones.
    int numbers[8] = {101, 1, 7};
    int count = 3;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = text.find('='); at != std::string::npos && count < 8; at = text.find('=', at + 1))
        numbers[count++] = std::atoi(text.c_str() + at + 1);
    for (int i = 0; i < count; ++i) {
        for (int stage = 1; stage <= 3; ++stage) {
            scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
            const int r = GetMission(numbers[i], stage);
            assert(r >= -3 && r <= 1);
            CheckRecords();
        }
        scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
        GetMissionText(numbers[i], 0);
        StageCount(numbers[i]);
        CheckRecords();
    }

    // The same bytes as the carrier list and a named-object list.
    WriteBytes(Root() / "FSX/Skyhollow/Contracts/carriers.cfg", data, size);
    WriteBytes(Root() / "FSX/Skyhollow/Config/SimObjects_USER.cfg", data, size);
    Carriers.Count = 0;
    LoadCarriers();
    assert(Carriers.Count >= 0 && Carriers.Count <= CarrierMax);
    for (int i = 0; i < Carriers.Count; ++i) CheckText(Carriers.Entries[i].Code);
    LoadSimObjects("SimObjects_USER.cfg");
    for (int i = 0; i < SimObjects.Count; ++i) {
        CheckText(SimObjects.Entries[i].Name);
        CheckText(SimObjects.Entries[i].SimObjectTitle);
    }
    CheckRecords();

    // And as the combat add-on's vehicle list.
    WriteBytes(Root() / "FSX/Skyhollow/KORIV/Config/Vehicles.cfg", data, size);
    const int v = ReadVehicles();
    assert(v == 1);
    (void)v;
    assert(VehicleList.Count >= 0 && VehicleList.Count <= VehicleMax);
    for (int i = 0; i < VehicleList.Count; ++i) {
        const VehicleEntry& e = VehicleList.Entries[i];
        CheckText(e.Name);
        CheckText(e.Title);
        CheckText(e.Type);
        CheckText(e.Description);
        for (const auto& w : e.Weapons) CheckText(w);
    }
}

} // namespace contractfuzz
