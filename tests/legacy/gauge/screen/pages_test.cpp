/*
 * Checks the start, configuration, notice and failure pages, and the dispatch messages that take
 * over the screen. Tests script the shared records and the fake simulator, draw with Show or
 * RenderPage, and compare text, place, class and key enables with fixed values. The message tests
 * call the step functions by hand instead of waiting: a queued message or uplink first counts down
 * its delay, and only then reaches the screen.
 */
#include <cstdio>

#include "screen_env.h"

namespace {

using namespace legacy;

// Adds an airline, an aircraft on the ground and the airport EGKK to the base fixture; a test that
// needs the aircraft in the air overrides the ground flag.
class LegacyPages : public ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        std::snprintf(Airline.Name, sizeof Airline.Name, "Skyhollow Air");
        std::snprintf(Airline.Code, sizeof Airline.Code, "SKH");
        std::snprintf(Airline.AtcName, sizeof Airline.AtcName, "SKYHOLLOW");
        fakesim::Sim().numbers["(A:SIM ON GROUND,bool)"] = 1;
        AtAirport("EGKK");
    }
};

TEST_F(LegacyPages, FrameOfEveryRender) {
    // Device off: an empty screen without a number, marked for repainting.
    AddPlainText(1, 1, "left over");
    // Page -1 is also the start page. Here the device is still off, and that is why the render
    // leaves the screen empty.
    Pages.CurrentPage = -1;
    RenderPage();
    EXPECT_EQ(Screen.ItemCount, 0);
    EXPECT_EQ(Screen.PageNumber, -1);
    EXPECT_EQ(Screen.Dirty, 1);
    EXPECT_EQ(PageNumberShown(), 0);

    // A dispatch message on screen: nothing at all changes.
    Pages.DeviceOn = 1;
    AddPlainText(4, 1, "message");
    Screen.Dirty = 0;
    Message.Shown = 1;
    RenderPage();
    EXPECT_EQ(Screen.ItemCount, 1);
    EXPECT_EQ(Screen.Dirty, 0);
    Message.Shown = 0;

    // A number out of the directory draws nothing; the old items stay.
    Pages.CurrentPage = 70;
    RenderPage();
    EXPECT_NE(Find("message"), nullptr);
    EXPECT_EQ(Screen.Dirty, 1);

    // Page 2 only clears: keys and live flag stay.
    SetLskEnables(1, 1, 0, 0, 0, 0, 0, 0, 1, 1, -1);
    Screen.Live = 1;
    Show(2);
    EXPECT_EQ(Screen.ItemCount, 0);
    EXPECT_EQ(Screen.PageNumber, 2);
    EXPECT_EQ(Keys(), "1100000011");
    EXPECT_EQ(Screen.Live, 1);
}

// The cases sit on both edges of the directory, 0 and 61, and just outside them, -1 and 62.
// PageTitle gives nullptr at the same two outside numbers.
TEST_F(LegacyPages, PageNumberOnlyForTheDirectoryPages) {
    Pages.DeviceOn = 1;
    const struct {
        int page, shown;
    } cases[] = {{0, 1}, {61, 1}, {62, 0}, {99, 0}, {-1, 0}, {-3, 0}};
    for (const auto& c : cases) {
        ClearScreen(c.page);
        EXPECT_EQ(PageNumberShown(), c.shown) << c.page;
    }
    EXPECT_STREQ(PageTitle(23), "Flight Status");
    EXPECT_EQ(PageTitle(-1), nullptr);
    EXPECT_EQ(PageTitle(62), nullptr);
}

// SELF-TEST OK needs both read flags. Login by F1 also needs the aircraft on the ground: in the
// second render the ground flag is 0 and F1 goes off, while F2 and F10 stay on.
TEST_F(LegacyPages, StartPageSelfTestAndLoginKeys) {
    Startup.ConfigRead = 1;
    Startup.AirlineRead = 1;
    Profile.DebugMode = 3;   // a passed self-test turns it off
    fakesim::Sim().fsuipc = 1;
    Show(-1);
    EXPECT_EQ(Screen.PageNumber, -1);
    EXPECT_NE(Find("Skyhollow Air"), nullptr);
    EXPECT_NE(Find("S/W Rev. 01.02.00 BETA 6"), nullptr);
    EXPECT_EQ(At(3, 15), "FSX FSUIPC");
    ASSERT_NE(Find("SELF-TEST OK"), nullptr);
    EXPECT_EQ(Find("SELF-TEST OK")->Row, 6);
    EXPECT_EQ(Find("SELF-TEST OK")->Class, ClassWhite);
    EXPECT_EQ(Profile.DebugMode, 0);
    EXPECT_EQ(Find("Debug Mode"), nullptr);
    EXPECT_EQ(Find("F1 to login or F2 for Offline Mode")->Class, ClassBlue);
    EXPECT_EQ(Keys(), "1100000001");
    EXPECT_EQ(Screen.Live, 1);
    EXPECT_EQ(Screen.Dirty, 1);

    // In the air only offline mode is offered.
    fakesim::Sim().numbers["(A:SIM ON GROUND,bool)"] = 0;
    fakesim::Sim().simKind = 9;
    fakesim::Sim().fsuipc = 0;
    Show(-1);
    EXPECT_NE(Find("FS9"), nullptr);
    EXPECT_NE(Find("Press F2 for Offline Mode"), nullptr);
    EXPECT_EQ(Keys(), "0100000001");
}

TEST_F(LegacyPages, FailedSelfTestTurnsDebugModeOn) {
    Startup.ConfigRead = 1;   // no airline file read
    Show(-1);
    EXPECT_NE(Find("SELF-TEST FAIL"), nullptr);
    EXPECT_EQ(Profile.DebugMode, 1);
    ASSERT_NE(Find("Debug Mode"), nullptr);
    EXPECT_EQ(Find("Debug Mode")->Row, 7);
    EXPECT_EQ(Find("Debug Mode")->Class, ClassRed);
    // The seventh digit comes on together with debug mode; after the passed self-test in the test
    // above it is 0.
    EXPECT_EQ(Keys(), "1100001001");
    // The logbook's notice goes over it on the same row.
    std::snprintf(Startup.LogNotice, sizeof Startup.LogNotice, "Text Log NV2");
    Show(-1);
    EXPECT_EQ(Find("Text Log NV2")->Row, 7);
    // Both pointers lie in Screen.Items, so their difference compares drawing order: the later
    // item covers the earlier one, and Debug Mode is still in the list.
    EXPECT_GT(Find("Text Log NV2") - Screen.Items, Find("Debug Mode") - Screen.Items);
}

// Pilots get one key each from F1 up, and F9 and F10 are on in each case, so 2 pilots give
// 1100000011 and 8 give ten ones. Pilot n stands on row n + 1.
TEST_F(LegacyPages, PilotChoiceOffersAKeyPerPilot) {
    const struct {
        int count;
        const char* keys;
    } cases[] = {{2, "1100000011"}, {5, "1111100011"}, {8, "1111111111"}};
    for (const auto& c : cases) {
        Pilots.Count = c.count;
        for (int i = 0; i < c.count; ++i) std::snprintf(Pilots.Pilots[i].Name, PilotNameSize, "Pilot %d", i + 1);
        Show(-2);
        EXPECT_EQ(Keys(), std::string(c.keys)) << c.count;
        EXPECT_EQ(At(2, 5), "F1=Pilot 1");
        EXPECT_EQ(At(c.count + 1, 5), "F" + std::to_string(c.count) + "=Pilot " + std::to_string(c.count));
    }
    EXPECT_NE(Find("Select Pilot for this Mission"), nullptr);
    EXPECT_EQ(Screen.Live, 0);
}

// Each problem has its own row from 4 to 7, and a blank row means that nothing is reported there.
// A single bad state is set first, to show that the other three rows stay empty.
TEST_F(LegacyPages, ConfigurationErrorNamesEachProblem) {
    Startup.ConfigRead = 1;
    Airports.Loaded = 1;   // the airport table was read
    Startup.FolderAccess = -12;
    Show(0);
    EXPECT_EQ(At(0, 10), "Configuration Error");
    EXPECT_EQ(At(7, 3), "* Permissions your Logs folder (rn)");
    EXPECT_EQ(At(4, 3), "");
    EXPECT_EQ(At(5, 3), "");
    EXPECT_EQ(At(6, 3), "");
    EXPECT_EQ(Find("F1=Re-initialize")->Column, 9);
    EXPECT_EQ(Keys(), "1000000001");

    const struct {
        int code;
        const char* line;
    } codes[] = {{-1, "* Permissions in Config folder (w)"},      {-4, "* Permissions in Config folder (d)"},
                 {-21, "* Permissions - Airlines folder (w)"},    {-33, "* Permissions - Aircraft folder (r)"},
                 {-30, "* Permissions in the Skyhollow Folder"}, {1, ""}};
    for (const auto& c : codes) {
        Startup.FolderAccess = c.code;
        Show(0);
        EXPECT_EQ(At(7, 3), c.line) << c.code;
    }
    Startup.ConfigRead = 0;
    ResetAirports();
    Airports.Loaded = -1;   // the file was missing at the last full load
    Show(0);
    EXPECT_EQ(At(4, 3), "* The Base.cfg file not located");
    EXPECT_EQ(At(5, 3), "* The Airports.cfg file unfound");
    EXPECT_EQ(At(6, 3), "* The FDR gauge not installed");
}

// With an open flight the page names its departure airport, EGLL, against the EGKK found at the
// aircraft; without one the same page says that the airport is unknown.
TEST_F(LegacyPages, WrongAirportWithAndWithoutAnOpenFlight) {
    Startup.OpenFlight = 1;
    std::snprintf(Startup.OpenDeparture, sizeof Startup.OpenDeparture, "EGLL");
    Airports.Current[0] = '\0';   // the page finds it afresh
    Show(8);
    EXPECT_NE(Find("Wrong Airport"), nullptr);
    EXPECT_EQ(At(3, 1), "The airport at your location (EGKK),");
    EXPECT_EQ(At(5, 1), "current flight, which is EGLL.  You must");
    EXPECT_EQ(Keys(), "0000000011");
    Startup.OpenFlight = 0;
    Show(8);
    EXPECT_NE(Find("Unknown Airport"), nullptr);
    EXPECT_EQ(At(4, 1), "is not in the Airport Database.");
    EXPECT_EQ(At(7, 1), "airport.");
}

TEST_F(LegacyPages, WrongAircraftShowsBothAirlineTexts) {
    std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "B738");
    std::snprintf(Aircraft.AtcId, sizeof Aircraft.AtcId, "G-SKHA");
    // The fake finds texts by the exact code string, the blank after the comma included; any other
    // spelling reads back as empty.
    fakesim::Sim().texts["(A:ATC AIRLINE, string)"] = "OTHER";
    Show(7);
    EXPECT_NE(Find("Wrong Aircraft"), nullptr);
    EXPECT_NE(Find("A/C Type B738 Registration G-SKHA"), nullptr);
    EXPECT_EQ(Find("'OTHER'")->Row, 4);
    EXPECT_NE(Find("To be flown for SKH it must be:"), nullptr);
    EXPECT_EQ(Find("'SKYHOLLOW'")->Row, 6);
    EXPECT_EQ(Find("F9=Exit")->Class, ClassBlue);
    EXPECT_EQ(Keys(), "0000000011");
}

TEST_F(LegacyPages, AircraftNotices) {
    // Without a type code there is no file to name and F1 is off; with C172 the page names
    // C172.cfg and F1 comes on. The model then carries over to page 4.
    Show(9);   // no type code at all
    EXPECT_EQ(At(2, 2), "This aircraft cannot be used with");
    EXPECT_EQ(At(10, 2), "with an aircraft type code.");
    EXPECT_EQ(Keys(), "0000000001");
    std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "C172");
    Show(9);
    EXPECT_NE(Find("This aircraft type: 'C172'"), nullptr);
    EXPECT_EQ(Find("'C172.cfg'")->Class, ClassWhite);
    EXPECT_EQ(Find("Skyhollow\\Aircraft")->Row, 7);
    EXPECT_EQ(Keys(), "1000000001");
    Show(4);
    EXPECT_EQ(Find("'C172.cfg'")->Row, 3);
    EXPECT_EQ(Find("Skyhollow\\Aircraft\\Maps folder.     ")->Row, 9);
    EXPECT_EQ(Find("F1=Continue")->Row, 11);
    EXPECT_EQ(Screen.Live, 0);
}

TEST_F(LegacyPages, LinkPagesAndTheOldLogbook) {
    Show(-3);
    EXPECT_NE(Find("S/W Rev. 01.02.00"), nullptr);
    EXPECT_EQ(At(5, 6), "Your flight log is out of date.");
    EXPECT_EQ(Keys(), "0000000001");
    Show(33);
    EXPECT_EQ(At(3, 2), "Communication with the FDR in");
    EXPECT_EQ(Keys(), "0000000001");
    Screen.Live = 1;
    // Keys covers the first ten entries, so index 10 is checked on its own. It and Live are set to
    // 1 beforehand, because page 46 must switch off the ten keys and touch neither of these.
    Screen.KeyEnable[10] = 1;
    Show(46);
    EXPECT_EQ(Find("Configuration Error")->Class, ClassRed);
    EXPECT_EQ(At(9, 1), "aircraft to use it with the ORVO system.");
    EXPECT_EQ(Keys(), "0000000000");
    EXPECT_EQ(Screen.KeyEnable[10], 1);   // the power key still works
    EXPECT_EQ(Screen.Live, 1);            // left as it was
}

TEST_F(LegacyPages, FailureTriggerTests) {
    Pages.FailureRow = 4;
    Show(47);
    EXPECT_NE(Find("Failure Trigger Tests"), nullptr);
    EXPECT_NE(Find("Fault Code: 104"), nullptr);
    EXPECT_EQ(Find("Pending")->Class, ClassBlue);
    EXPECT_EQ(Keys(), "1111000010");
    // Sent: the last simulator action's code, the engine bits it wrote and
    // its engine number (an engine-3 fire writes bit 4).
    Pages.FailureRow = 34;
    Pages.FailureSent = 1;
    fakesim::Sim().lastCode = 800;
    fakesim::Sim().lastEngineBits = 4;
    fakesim::Sim().lastValue = 3;
    Show(47);
    EXPECT_NE(Find("Fault Code: 800"), nullptr);
    ASSERT_NE(Find("Sent! Code=800,4,3"), nullptr);
    EXPECT_EQ(Find("Sent! Code=800,4,3")->Class, ClassRed);
    EXPECT_EQ(Find("Pending"), nullptr);
    Pages.FailureRow = 99;   // out of the table: the first row
    Show(47);
    EXPECT_NE(Find("Fault Code: 100"), nullptr);
}

} // namespace

namespace {

using namespace legacy;

// Drives the message and uplink timers one frame at a time; 18 steps count as one second.
class LegacyMessages : public ScreenEnv {};

TEST_F(LegacyMessages, TimedMessageTakesTheScreenAndGivesItBack) {
    Startup.ConfigRead = Startup.AirlineRead = 1;
    Show(-1);
    QueueMessage("Gate Change", "Now gate B7", "", 2, 5);
    // The 2 second delay is 2 x 18 = 36 steps that must still show nothing, and the message takes
    // the screen on the 37th. The 5 second display works the same way: it stands for 90 more steps
    // and the next one ends it.
    for (int i = 0; i < 2 * 18; ++i) DispatchMessageStep();
    EXPECT_EQ(Message.Shown, 0);
    DispatchMessageStep();
    EXPECT_EQ(Message.Shown, 1);
    EXPECT_EQ(Screen.PageNumber, 62);
    // CurrentPage is parked at 99 while the message stands; the page it replaced, here -1, is put
    // back at the end and drawn again.
    EXPECT_EQ(Pages.CurrentPage, 99);
    EXPECT_EQ(Find("Gate Change")->Row, 4);
    EXPECT_EQ(Find("Now gate B7")->Row, 5);
    EXPECT_EQ(Keys(), "0000000000");
    EXPECT_EQ(Screen.Dirty, 1);
    // While it stands a render request changes nothing.
    Screen.Dirty = 0;
    RenderPage();
    EXPECT_NE(Find("Gate Change"), nullptr);
    EXPECT_EQ(Screen.Dirty, 0);
    for (int i = 0; i < 5 * 18; ++i) DispatchMessageStep();
    EXPECT_EQ(Message.Shown, 1);
    DispatchMessageStep();
    EXPECT_EQ(Message.Pending, 0);
    EXPECT_EQ(Message.Shown, 0);
    EXPECT_EQ(Pages.CurrentPage, -1);
    EXPECT_NE(Find("SELF-TEST OK"), nullptr);
}

// An uplink passes through two stages. Its own timer runs first, one second or 18 steps; the 19th
// plays the sound, hands type 2 and value 55 to UplinkAction and queues a message, which
// DispatchMessageStep then shows.
TEST_F(LegacyMessages, UplinkBecomesAMessageToAcknowledge) {
    Pages.DeviceOn = 1;
    Pages.CurrentPage = 23;
    ScheduleUplink(2, "Proceed to", "EGKK", 1, 55);
    for (int i = 0; i < 18; ++i) DispatchUplinkStep();
    EXPECT_EQ(Message.Pending, 0);
    DispatchUplinkStep();
    EXPECT_EQ(Uplink.Pending, 0);
    EXPECT_EQ(fakesim::Sim().sounds, std::vector<std::string>{"alert.wav"});
    EXPECT_EQ(fakesim::Sim().uplinks, (std::vector<std::pair<int, int>>{{2, 55}}));
    EXPECT_STREQ(Message.Title, "Message from Dispatch:");
    DispatchMessageStep();   // no delay: shown on the next frame
    EXPECT_EQ(Message.Shown, 1);
    // A message to acknowledge is drawn as page 99 with F1 on, where the timed one is page 62 with
    // all ten keys off.
    EXPECT_EQ(Screen.PageNumber, 99);
    EXPECT_EQ(Find("Message")->Column, 17);
    EXPECT_EQ(Find("F1=Acknowledge")->Class, ClassBlue);
    EXPECT_EQ(Find("EGKK")->Row, 6);
    EXPECT_EQ(Keys(), "1000000000");
    EXPECT_EQ(Message.SavedPage, 23);
}

} // namespace
