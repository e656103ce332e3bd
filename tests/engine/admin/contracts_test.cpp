// Contract offers and booking on the dispatch page, driven through the
// offer dialog, and the stage question when a flight is selected.
#include "engine/admin/contracts.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/shell.h"
#include "engine/core/contract_env.h"
#include "engine/core/profile.h"
#include "engine/state/aircraft.h"
#include "engine/state/dispatch.h"
#include "engine/state/worldinputs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

const char* const Scheduled = "Contracts | You must schedule the flight(s) by the normal process.  Your progress will be tracked.";

// Plays the pilot's side of a contract offer. Offer queues the steps for the dialog and calls
// OfferContract, whose result is -1 when the search for contracts stops and 1 when it may go on;
// the tests then look at the message boxes, at Profile in memory and at the profile file. SetUp
// leaves a profile with one pilot and no contract, so a test that needs a booking makes it by
// accepting an offer.
class ContractOfferTest : public ContractEnv {
protected:
    void SetUp() override {
        ContractEnv::SetUp();
        ResetAdminShell();
        ResetContractOffer();
        win::ResetWindows();
        win::ResetUiScript();
        Options.DisableContracts = 0;
        WriteText(ProfileFile, "PILOT=1,Ann Able,1,0,19800101,15,3,3\n");
    }
    void TearDown() override {
        win::ResetUiScript();
        win::ResetWindows();
        ContractEnv::TearDown();
    }
    // Offers under the dialog steps (none: no dialog may open); the result.
    int Offer(const std::string& steps, int volumeClass = 2) {
        std::string why;
        if (!steps.empty()) {
            EXPECT_TRUE(win::AddUiScript(steps, true, 1, &why)) << why;
        }
        // The class is checked against the last of the contract's Terms: the default 2 passes a
        // limit of 4, while 3 against a limit of 2 brings no offer.
        const int r = OfferContract("KSEA", volumeClass);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        return r;
    }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    int Dialogs() const {
        int n = 0;
        for (const win::DialogRecord& r : win::DialogLog())
            if (r.kind != "messagebox") ++n;
        return n;
    }
};

} // namespace

TEST_F(ContractOfferTest, AcceptingBooksTheContractAndStopsTheSearch) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    // Stages flown for this contract earlier do not prevent the offer, and the new booking still
    // begins at stage 1.
    Flown(5, 1);
    Flown(5, 2);
    EXPECT_EQ(Offer("dialog \"Contract Offer\"; expect 1832 \"Contract ID 5 is available for your consideration\"; "
                    "expect 1833 \"PARTS RUN\"; click Accept"),
              -1);
    EXPECT_EQ(ProfileMsid(), "MSID=5,3,1,2022062,1405");
    EXPECT_EQ(Boxes(), std::vector<std::string>{Scheduled});
    EXPECT_EQ(CurrentContractStage(), 1);

    // With the contract in the profile nothing more is offered.
    win::ClearDialogLog();
    EXPECT_EQ(Offer(""), 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ContractOfferTest, AnAcceptedContractWhoseProfileCannotBeWrittenIsNotBooked) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    const std::string before = ReadText(ProfileFile);
    int r = 0;
    {
        // The profile with a booking added is longer than the file is now, so holding the size at
        // its present length makes the write fail. The limit covers just this block.
        FileSizeLimit limit(before.size());
        r = Offer("dialog \"Contract Offer\"; click Accept");
    }
    EXPECT_EQ(r, -1);
    EXPECT_EQ(ReadText(ProfileFile), before);
    // The booking is absent from memory as well, so the contract does not count as held without a
    // line in the file. The search still ends with -1.
    EXPECT_EQ(Profile.Msid[0], -1);
    EXPECT_EQ(Profile.Msid[2], 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Contracts | profile.cfg could not be written, so the contract was not "
                                                "booked."});
}

TEST_F(ContractOfferTest, ContractsOutsideTheirTermsAreNeverOffered) {
    const struct {
        std::string terms;
        int volumeClass;
    } cases[] = {{Terms(0, 3, 0, 4), 2}, {Terms(100, 0, 0, 4), 2}, {Terms(100, 3, 0, 2), 3}};
    for (const auto& c : cases) {
        WriteContracts(Contract(5, c.terms));
        // Ten tries for each case, so that an offer made just some of the time would show up too.
        // The cases are a zero first term, a zero second one and an aircraft class above the
        // limit.
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Offer("", c.volumeClass), 1) << c.terms;
        EXPECT_EQ(ContractOffer.OfferedId, 0);
    }
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(ProfileMsid(), "");
}

TEST_F(ContractOfferTest, DecliningLetsTheSearchRunAndNoMoreOffersStopsIt) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    EXPECT_EQ(Offer("dialog \"Contract Offer\"; click Decline"), 1);
    EXPECT_EQ(Profile.Msid[0], -1);
    EXPECT_EQ(ProfileMsid(), "");

    // A declined contract can come up again at once, which this second offer relies on. The button
    // switches offers off both in Options and in the file, and ends the search.
    EXPECT_EQ(Offer("dialog \"Contract Offer\"; click \"Don't Offer Contracts\""), -1);
    EXPECT_EQ(Options.DisableContracts, 1);
    EXPECT_NE(ReadText(ProfileFile).find("NOMISSIONS=1"), std::string::npos);
    EXPECT_TRUE(Logged("Profile.cfg Updated"));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Contracts | You will not be offered any further contracts or missions."});
    // Offers stay off.
    win::ClearDialogLog();
    EXPECT_EQ(Offer(""), 1);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(ContractOfferTest, NoMoreOffersWithAProfileThatCannotBeWrittenSaysSo) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    const std::string before = ReadText(ProfileFile);
    int r = 0;
    {
        FileSizeLimit limit(before.size());
        r = Offer("dialog \"Contract Offer\"; click \"Don't Offer Contracts\"");
    }
    EXPECT_EQ(r, -1);
    EXPECT_EQ(ReadText(ProfileFile), before);
    // The choice holds in memory although the file could not take it, so the pilot gets two
    // messages: first that the file was not written, then that offers end.
    EXPECT_EQ(Options.DisableContracts, 1);
    EXPECT_FALSE(Logged("Profile.cfg Updated"));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Skyhollow | profile.cfg could not be written; your changes are kept.",
                                                 "Contracts | You will not be offered any further contracts or missions."}));
}

TEST_F(ContractOfferTest, AContractWhoseStageDoesNotReadIsNotBooked) {
    // The offer opens as usual; the stage proves unreadable at Accept, so the search ends with a
    // message and without a booking.
    WriteContracts(Contract(5, Terms(100, 3, 0, 4), "STAGE=1,START=$KSEA,DEST=$KZZZ"));
    EXPECT_EQ(Offer("dialog \"Contract Offer\"; click Accept"), -1);
    EXPECT_EQ(Profile.Msid[0], -1);
    EXPECT_EQ(ProfileMsid(), "");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Contracts | Unable to book the contract.  Check the syntax for "
                                                "contract 5 in Contracts.cfg."});
}

TEST_F(ContractOfferTest, AFlightOfTheStageIsAskedAboutAndANoDropsTheContract) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    ASSERT_EQ(Offer("dialog \"Contract Offer\"; click Accept"), -1);
    const char* question = "Contracts | Does flight belong to contract 5 Stage 1?  (If yes, Payload will be modified.)";
    // The stage joins KSEA and KPDX. A flight in either direction between them is asked about,
    // while a leg to or from KBOI is not and sets ContractLeg back to 0.
    const struct {
        const char* from;
        const char* to;
        bool asked;
    } flights[] = {{"KPDX", "KSEA", true}, {"KSEA", "KBOI", false}, {"KBOI", "KPDX", false}};
    for (const auto& f : flights) {
        win::ClearDialogLog();
        scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, f.from);
        scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, f.to);
        // Pushed for each flight, asked about or not; an unused answer is cleared at the end of
        // the round so that it cannot reach a later question.
        win::PushAnswer("yes");
        EXPECT_EQ(MatchContractStage(nullptr, -1, 2), 1);
        EXPECT_EQ(Boxes(), f.asked ? std::vector<std::string>{question} : std::vector<std::string>{}) << f.from;
        EXPECT_EQ(ContractOffer.ContractLeg, f.asked ? 1 : 0) << f.from;
        win::ClearAnswers();
    }
    // Too large an aircraft for the contract: no question.
    win::ClearDialogLog();
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KSEA");
    scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, "KPDX");
    // Rewriting the contract file takes effect at the next match: class 2 is over the limit of 1
    // here and within the limit of 4 below.
    WriteContracts(Contract(5, Terms(100, 3, 0, 1)));
    EXPECT_EQ(MatchContractStage(nullptr, -1, 2), 1);
    EXPECT_TRUE(Boxes().empty());

    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    win::PushAnswer("no");
    EXPECT_EQ(MatchContractStage(nullptr, -1, 2), 1);
    EXPECT_EQ(Profile.Msid[0], -1);
    EXPECT_EQ(ContractOffer.ContractLeg, 0);
}

TEST_F(ContractOfferTest, AfterARestartAFlightFromAnotherAirportDoesNotLoseTheContract) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\KPDX\\KPDX.asl", "; nothing booked from here\n");
    ASSERT_EQ(Offer("dialog \"Contract Offer\"; click Accept"), -1);
    // The program starts again: only the profile knows the contract.
    ResetContractOffer();
    const char* question = "Contracts | Does flight belong to contract 5 Stage 1?  (If yes, Payload will be modified.)";
    // The first flight leaves from an airport whose file books nothing and must not cost the pilot
    // the contract: the next two are still asked about. The no to the second does not keep the
    // question from the third either.
    const struct {
        const char* from;
        const char* to;
        bool asked;
    } flights[] = {{"KPDX", "KBOI", false}, {"KSEA", "KPDX", true}, {"KPDX", "KSEA", true}};
    for (const auto& f : flights) {
        win::ClearDialogLog();
        scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, f.from);
        scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, f.to);
        win::PushAnswer("no");
        EXPECT_EQ(MatchContractStage(nullptr, -1, 2), 1);
        EXPECT_EQ(Boxes(), f.asked ? std::vector<std::string>{question} : std::vector<std::string>{}) << f.from;
        win::ClearAnswers();
    }
}

TEST_F(ContractOfferTest, AFinishedContractReportsStageOneHundredAndAsksNothing) {
    WriteContracts(Contract(5, Terms(100, 3, 0, 4)));
    ASSERT_EQ(Offer("dialog \"Contract Offer\"; click Accept"), -1);
    EXPECT_EQ(CurrentContractStage(), 1);
    // This flown load of 500 completes the contract, and 100 then stands for finished. The route
    // below fits the stage, so it is the finished state that keeps the question away.
    Flown(5, 1, 1, 0, 500);
    EXPECT_EQ(CurrentContractStage(), 100);
    win::ClearDialogLog();
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KSEA");
    scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, "KPDX");
    EXPECT_EQ(MatchContractStage(nullptr, -1, 2), 1);
    EXPECT_TRUE(Boxes().empty());
}

namespace {

// Starts each test with a booked contract: the stage wants 800 of cargo from KSEA to KPDX, the
// current flight already has that route, and the goods catalogue and aircraft figures for building
// a manifest are in place. A test then changes one condition and answers the question raised by
// MatchContractStage.
class StagePayloadTest : public ContractOfferTest {
protected:
    void SetUp() override {
        ContractOfferTest::SetUp();
        WriteText("C:\\FSX\\Skyhollow\\Config\\Items.cfg",
                  "170,0,0-4,0,PAX,,Passenger,0\n20-40,0,0-4,0,Bag,s,Baggage,0\n"
                  "50-400,900,0-4,0,Crate,s,Commercial Cargo,0\n25-100,900,0-4,0,Bag,s,Mail,0\n");
        PlaneRecord& p = Plane;
        std::strcpy(p.PlaneModel, "B737");
        p.PlaneSeats = 100;
        p.PlaneJumpseats = 1;
        p.PlaneCopilot = 1;
        p.PlaneEmptyWeight = 60000;
        p.PlaneMaxTakeoffWeight = 150000;
        p.PlaneFuelCapacity = 40000;
        p.PlaneFuelReserve = 2000;
        p.PlaneCruiseSpeed = 450;
        p.PlaneCruiseBurn = 80;
        SimAircraft.SimMaxGrossWeight = 150000;
        scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, "KSEA");
        scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, "KPDX");
        WriteContracts(Contract(5, Terms(100, 3, 0, 4),
                                "STAGE=1,START=$KSEA,DEST=$KPDX,END=$KPDX,TYPE=1,PAX=0,CARGO=800,TIME=0,SPECIAL=0"));
        // Books through the offer dialog, so the contract stands in the profile file as well as in
        // memory. The log is then cleared to leave out the boxes of the offer.
        EXPECT_EQ(Offer("dialog \"Contract Offer\"; click Accept"), -1);
        win::ClearDialogLog();
    }
    // The stage's contract with the handling bits asked for.
    void StageFlags(int special) {
        // Replaces the file of a contract that is already booked; SPECIAL is the one field that
        // differs from the stage in SetUp.
        WriteContracts(Contract(5, Terms(100, 3, 0, 4),
                                "STAGE=1,START=$KSEA,DEST=$KPDX,END=$KPDX,TYPE=1,PAX=0,CARGO=800,TIME=0,SPECIAL=" +
                                    std::to_string(special)));
    }
};

} // namespace

TEST_F(StagePayloadTest, AYesShapesTheLoadToWhatTheStageStillNeeds) {
    // 300 of the 800 are already delivered, so the load may be 500 at most. It comes in steps of
    // 10 and may fall short of what is left, hence the range in the checks.
    Flown(5, 1, 1, 0, 300);
    win::PushAnswer("yes");
    EXPECT_EQ(MatchContractStage(nullptr, -1, 2), 1);
    EXPECT_EQ(ContractOffer.ContractLeg, 1);
    EXPECT_EQ(FlightType, 1);
    EXPECT_EQ(Plan.CargoFlags, 0);
    EXPECT_GT(Plan.PlannedPayload, 0);
    EXPECT_LE(Plan.PlannedPayload, 500);
    EXPECT_EQ(Plan.PlannedPayload % 10, 0);
    EXPECT_EQ(CurrentFlight.Payload, Plan.PlannedPayload);
    EXPECT_GT(Manifest.LineCount[0], 0);
    EXPECT_EQ(Profile.Msid[0], 5);
}

TEST_F(StagePayloadTest, AnAircraftThatCannotTakeTheLoadDropsTheContract) {
    // 50 is far below the 800 the stage needs. The contract is dropped in this case, whereas a
    // manifest that fails to build leaves it booked.
    Plane.PlaneMaxPayload = 50;
    win::PushAnswer("yes");
    EXPECT_EQ(MatchContractStage(nullptr, -1, 2), -1);
    EXPECT_EQ(Profile.Msid[0], -1);
    EXPECT_EQ(ContractOffer.ContractLeg, 0);
    EXPECT_EQ(Boxes().back(),
              "Contracts | Your selected aircraft cannot handle the load requirements for this stage of the contract.");
}

TEST_F(StagePayloadTest, AManifestThatWillNotBuildIsTriedAFewTimesThenThePilotIsTold) {
    // Priority goods asked for and none in the catalogue: every build fails.
    StageFlags(4);
    win::PushAnswer("yes");
    EXPECT_EQ(MatchContractStage(nullptr, -1, 2), -1);
    EXPECT_EQ(ContractOffer.ContractLeg, 0);
    EXPECT_EQ(Profile.Msid[0], 5);   // the contract stays booked for another flight
    const std::vector<std::string> lines = LogTexts();
    // The log gets one such line for each attempt, so the count shows that the tries end. The next
    // check names 3 tries in its text, so a new value of ContractManifestTries needs that text
    // changed as well.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BMa() encountered condition 1"), ContractManifestTries);
    EXPECT_TRUE(Logged("Contract 5 stage 1: no manifest after 3 tries."));
    EXPECT_EQ(Boxes().back(), "Contracts | The manifest for this stage of the contract could not be built, so the "
                              "flight was not booked for the contract.  Please select it again.");
}
