// Page 10 as the mission list: the page counts of both views, paging with
// NEXT and PREV, the empty views and the briefing of a chosen contract.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/departure.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/missions/offers.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/missions.h"

namespace {

// Opens page 10 as the mission list for a C172 at KSEA and fills the offered and rejected lists
// directly, without contract files. The tests then call PreflightMenuAction with the key codes and
// read the redrawn rows.
class MissionSelectTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        ResetMissionState();
        // This has to come before MissionSelectActive is set, since it would wipe the flag.
        std::memset(&DeparturePages, 0, sizeof DeparturePages);
        Pages.DeviceOn = 1;
        std::strcpy(Plane.PlaneModel, "C172");
        std::strcpy(CurrentAirport.Icao, "KSEA");
        DeparturePages.MissionSelectActive = 1;
    }
    void TearDown() override {
        ResetMissionState();
        DeviceEnv::TearDown();
    }
    // Offered contracts 1..offered, rejected ones 101.. with a reason.
    static void Lists(int offered, int rejected) {
        // One loop fills both lists, the offered contracts first. With Lists(6, 9), i = 6 gives
        // 101 + 6 - 6 = 101 and the last, i = 14, gives 109.
        for (int i = 0; i < offered + rejected; ++i) {
            const bool off = i < offered;
            const int n = off ? i + 1 : 101 + i - offered;
            MissionArrayEntry& e = MissionArray.Entries[MissionArray.Count++];
            e.Number = n;
            scpy(e.Name, sizeof e.Name, ("CONTRACT " + std::to_string(n)).c_str());
            scpy(e.Reason, sizeof e.Reason, off ? "" : "Need Larger A/C");
            OfferListState& l = off ? OfferedList : RejectedList;
            // The list entry carries only the contract number. Name and reason stand in the
            // MissionArray entry with the same number, so both must be written.
            l.Entries[l.Count++] = {n, 0, 100};
        }
    }
    static void Show() {
        SetPage(10);
        RenderPage();
    }
    static bool Has(int row, const std::string& text) { return Row(row).find(text) != std::string::npos; }
};

} // namespace

TEST_F(MissionSelectTest, PagesOfFiveOfferedAndFourRejected) {
    // Six offered at five to a page make 2 pages. Nine rejected at four to a page make 3.
    Lists(6, 9);
    Show();
    EXPECT_TRUE(Has(0, "Select Mission"));
    EXPECT_TRUE(Has(0, "1/2"));
    EXPECT_EQ(Row(2), "C172/KSEA");
    EXPECT_TRUE(Has(4, "CONTRACT 1"));
    EXPECT_TRUE(Has(12, "CONTRACT 5"));
    // The contracts stand on every second row from 4 to 12, beside keys R2 to R6, and a key's code
    // equals its row: 4 for the first contract, 12 for the fifth.
    EXPECT_EQ(Pages.LskActionMap.lsk[7], 4);
    EXPECT_EQ(Pages.LskActionMap.lsk[11], 12);
    EXPECT_EQ(Pages.LskActionMap.lsk[5], 40);

    PreflightMenuAction(42);   // NEXT: the sixth alone on page 2 of 2
    EXPECT_TRUE(Has(0, "2/2"));
    EXPECT_TRUE(Has(4, "CONTRACT 6"));
    EXPECT_EQ(Row(6), "");
    // A row without a contract has code 0, so a key left over from the fuller page before cannot
    // choose anything.
    EXPECT_EQ(Pages.LskActionMap.lsk[8], 0);
    PreflightMenuAction(42);   // nothing further
    EXPECT_TRUE(Has(0, "2/2"));

    PreflightMenuAction(40);   // the rejected view: 4, 4 and 1
    EXPECT_TRUE(Has(0, "1/3"));
    EXPECT_TRUE(Has(4, "CONTRACT 101"));
    EXPECT_EQ(Row(5), "Need Larger A/C");
    EXPECT_EQ(Pages.LskActionMap.lsk[7], 0);   // rejected rows take no key
    PreflightMenuAction(42);
    PreflightMenuAction(42);
    EXPECT_TRUE(Has(0, "3/3"));
    EXPECT_TRUE(Has(4, "CONTRACT 109"));
    PreflightMenuAction(41);
    EXPECT_TRUE(Has(0, "2/3"));
    PreflightMenuAction(41);
    PreflightMenuAction(41);   // below the first page: the top and page number stay
    EXPECT_TRUE(Has(0, "1/3"));
    EXPECT_TRUE(Has(4, "CONTRACT 101"));
}

TEST_F(MissionSelectTest, FiveOfferedAreOnePage) {
    // A list that fills its page exactly must not open an empty second one, so NEXT stays on 1/1.
    Lists(5, 0);
    Show();
    EXPECT_TRUE(Has(0, "1/1"));
    PreflightMenuAction(42);
    EXPECT_TRUE(Has(0, "1/1"));
    EXPECT_TRUE(Has(4, "CONTRACT 1"));
}

TEST_F(MissionSelectTest, EmptyViewsSaySoAndSwitch) {
    Show();
    // With nothing to list the page count is 0 while the page number stays at 1.
    EXPECT_TRUE(Has(0, "1/0"));
    EXPECT_EQ(Row(4), "NO MISSIONS AVAILABLE");
    EXPECT_EQ(Row(5), "For 'C172' at 'KSEA'");
    EXPECT_EQ(Row(12), "<REVIEW REJECTS");
    PreflightMenuAction(40);
    EXPECT_EQ(Row(4), "NO MISSIONS REJECTED");
    EXPECT_EQ(Row(12), "<REVIEW MISSIONS");
}

TEST_F(MissionSelectTest, ChoosingAContractShowsItsBriefingOrTheError) {
    Lists(2, 0);
    Show();
    // No contract file: the briefing cannot be read.
    PreflightMenuAction(6);
    EXPECT_EQ(Pages.PageId, 10);
    EXPECT_STREQ(DelayedReply.line1, "MISSION 2 SYNTAX ERROR");
    // The chosen number is kept even though the briefing failed and page 10 is still showing.
    EXPECT_EQ(MissionRun.MissionNumber, 2);

    // The contract file is written only now, because the first attempt had to fail without it. The
    // same code 6, the second row, then opens the briefing on page 50.
    std::filesystem::create_directories(root / "Skyhollow" / "Contracts");
    std::ofstream(root / "Skyhollow" / "Contracts" / "Default.asl") << "MISSION=2,OFFERED=*\nTEXT=Fly it.\n";
    PreflightMenuAction(6);
    EXPECT_EQ(Pages.PageId, 50);
    EXPECT_EQ(DeparturePages.CheckMission, 2);
    // The text is everything after TEXT= with its line end kept.
    EXPECT_STREQ(ContractState.MissionText, "Fly it.\n");
}
