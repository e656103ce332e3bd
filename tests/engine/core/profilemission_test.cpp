// The profile's contract record: found, drawn, booked and cleared.
#include "engine/core/contract_env.h"
#include "engine/core/profile.h"

namespace {

class ProfileMissionTest : public ContractEnv {};

} // namespace

// Writing the contract line twice checks that a later one replaces all five numbers of an earlier
// one. The second is indented, in upper case and spaced around the equals sign, so it also pins
// how loosely the key is matched.
TEST_F(ProfileMissionTest, TheLaterMsidLineOfAProfileWins) {
    WriteText("C:\\FSX\\Skyhollow\\Config\\Pilot.cfg",
              "; profile\nmsid=5,2,1,2022001,900\nPILOT=1,Ann\n\n MSID = 7,3,1,2022040,1230\n");
    EXPECT_EQ(FindMissionInProfile("Pilot.cfg"), 1);
    const int want[5] = {7, 3, 1, 2022040, 1230};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Profile.Msid[i], want[i]) << i;

    WriteText("C:\\FSX\\Skyhollow\\Config\\Plain.cfg", "PILOT=1,Ann\n");
    // A readable profile without the line gives 0 and, as the next check shows, keeps the 7 from
    // the file read before.
    EXPECT_EQ(FindMissionInProfile("Plain.cfg"), 0);
    EXPECT_EQ(Profile.Msid[0], 7);

    // A missing file leaves the record as it was.
    EXPECT_EQ(FindMissionInProfile("None.cfg"), -1);
    EXPECT_EQ(Profile.Msid[0], 7);
}

TEST_F(ProfileMissionTest, AContractIsOfferedOnlyWhenItsTermsHold) {
    const struct {
        std::string terms;
        int volumeClass;
        int offered;
    } cases[] = {
        {Terms(100, 3, 0, 4), 2, 5},
        {Terms(0, 3, 0, 4), 2, 0},
        {Terms(100, 0, 0, 4), 2, 0},
        {Terms(100, 3, 0, 2), 3, 0},
        {Terms(100, 3, 3, 4), 2, 0},
        {"KPDX,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=PARTS RUN", 2, 0},
    };
    // Row one is the offer that succeeds, and each later row breaks one term. In the fourth, class
    // 3 lies above the limit of 2.
    for (const auto& c : cases) {
        WriteContracts(Contract(5, c.terms));
        // The draw is repeated so that a result owed to chance would show up.
        for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(PickContractOffer("KSEA", c.volumeClass), c.offered) << c.terms;
    }
    // The first contract offered wins.
    std::vector<std::string> two = Contract(5, Terms(0, 3, 0, 4));
    // Contract 5 has priority 0 and is passed over; 6 and 7 both qualify, so the answer 6 shows
    // that file order decides.
    for (const std::string& l : Contract(6, Terms(100, 3, 0, 4))) two.push_back(l);
    for (const std::string& l : Contract(7, Terms(100, 3, 0, 4))) two.push_back(l);
    WriteContracts(two);
    EXPECT_EQ(PickContractOffer("KSEA", 1), 6);
    // Neither the airport's file nor Default.asl.
    EXPECT_EQ(PickContractOffer("KBOI", 1), -1);
}

TEST_F(ProfileMissionTest, BookingTakesTheNextCounterAndWritesTheProfile) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    // The highest counter flown for contract 5 is 3, so booking gives 4. Neither the last entry,
    // 2, nor the 8 of contract 9 may be used.
    Flown(5, 1);
    Flown(5, 3);
    Flown(9, 8);   // another contract's
    Flown(5, 2);
    Profile.Msid[0] = 5;
    ASSERT_EQ(BookProfileMission(), 1);
    EXPECT_EQ(Profile.Msid[1], 4);
    EXPECT_EQ(Profile.Msid[2], 1);
    EXPECT_EQ(ProfileMsid(), "MSID=5,4,1,2022062,1405");

    // With no entries counted, numbering starts again at 1.
    Logbook.Count = 0;
    ASSERT_EQ(BookProfileMission(), 1);
    EXPECT_EQ(Profile.Msid[1], 1);

    EXPECT_EQ(ClearProfileMission(), 1);
    EXPECT_EQ(Profile.Msid[0], -1);
    EXPECT_EQ(Profile.Msid[2], 0);
    EXPECT_EQ(ProfileMsid(), "");
}

TEST_F(ProfileMissionTest, AContractThatDoesNotParseIsNotBooked) {
    // No stage 1, then a statement without its Priority.
    WriteContracts({"MISSION=5,OFFERED=" + Terms(100, 3, 0, 4)});
    Profile.Msid[0] = 5;
    // Zero and negative results both count as a refusal here.
    EXPECT_LE(BookProfileMission(), 0);
    WriteContracts(Contract(5, "KSEA,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=PARTS RUN"));
    EXPECT_LE(BookProfileMission(), 0);
    EXPECT_EQ(Profile.Msid[2], 0);
    EXPECT_EQ(ProfileMsid(), "");
}

TEST_F(ProfileMissionTest, UpdateProfileWritesAndSaysSo) {
    EXPECT_EQ(UpdateProfile(), 1);
    EXPECT_TRUE(Logged("Profile.cfg Updated"));
    EXPECT_FALSE(ReadText(ProfileFile).empty());
}
