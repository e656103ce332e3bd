// The Aircraft Characteristics page: opening a definition, the apply
// checks as a table, the save and its failure, Recalc and the range
// estimate, choosing and deleting a definition.
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "aircraft_env.h"
#include "engine/admin/pages.h"
#include "platform/win/controls.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"

namespace {

// Drives the page as a user would: values go in through window messages, and results come back
// from the control texts, the global AcConfig and aircraftChanged, the files on disk and the log
// of message boxes. No property sheet is created, so Notify sends the page its apply and cancel
// notifications.
class AircraftPageTest : public AdminAircraftEnv {
protected:
    // Null whenever no page is open. A test that destroys the page itself must set this back to
    // null, or TearDown would destroy the same handle a second time.
    win::HWND page = nullptr;

    // The page goes first, while the window state it belongs to still exists; the window reset and
    // the base class follow.
    void TearDown() override {
        if (page) win::DestroyWindow(page);
        win::ResetWindows();
        AdminAircraftEnv::TearDown();
    }
    // The fixture definition opened by name, its engine count and
    // jumpseats made valid, and its file removed so a save shows.
    void OpenFixture() {
        // The file and the current aircraft name must both be in place before Open, because the
        // page loads its definition while it is being created.
        WriteAc("B738.cfg", Fixture("definition_in.cfg"));
        std::strcpy(AdminShell.CurrentAircraft, "B738");
        Open();
        Type(1011, "2");
        Type(1015, "0");
        // With the file gone, Saved() can be true only if the page wrote it again. Clearing the
        // log next leaves only the boxes that the test itself provokes.
        std::filesystem::remove(Host(Ac + "B738.cfg"));
        win::ClearDialogLog();
    }
    void Open() {
        // CreateDialog is modeless and returns once the page is initialised, so any box shown
        // during loading is already in the log when Open returns.
        page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(131), nullptr,
                                 AircraftCharacteristicsProc);
        // A failed ASSERT here leaves only Open, not the calling test, which then goes on with a
        // null page.
        ASSERT_NE(page, nullptr);
    }
    // SendMessage returns after the page has handled the notification, so the local structure
    // lives long enough and the results can be checked on the next line.
    void Notify(win::UINT code) {
        win::PSHNOTIFY n{};
        n.hdr.hwndFrom = page;
        n.hdr.code = code;
        win::SendMessage(page, win::WM_NOTIFY, 0, reinterpret_cast<win::LPARAM>(&n));
    }
    void Type(int id, const char* text) {
        win::SendMessage(win::GetDlgItem(page, id), win::WM_SETTEXT, 0, reinterpret_cast<win::LPARAM>(text));
    }
    // The zeroed buffer gives an empty string if nothing is read. Text beyond 259 characters would
    // be cut.
    std::string Text(int id) const {
        char text[260] = {};
        win::GetDlgItemText(page, id, text, sizeof text);
        return text;
    }
    void Click(int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }
    // A click toggles the box, so it is sent only when the state differs. Asking for the state a
    // box already has sends the page nothing.
    void SetCheck(int id, bool on) {
        if ((win::IsDlgButtonChecked(page, id) == win::BST_CHECKED) != on) Click(id);
    }
    bool Checked(int id) const { return win::IsDlgButtonChecked(page, id) == win::BST_CHECKED; }
    std::vector<std::string> Boxes() const {
        return MessageBoxes();
    }
    // The file name is relative to the aircraft folder, so a definition with a registration has to
    // be asked for by its full joined name.
    bool Saved(const char* file = "B738.cfg") const { return Exists(Ac + file); }
};

} // namespace

// Opens the page without OpenFixture, which would type over the engine count and jumpseats that
// were loaded.
TEST_F(AircraftPageTest, OpeningShowsTheDefinition) {
    WriteAc("B738.cfg", Fixture("definition_in.cfg"));
    std::strcpy(AdminShell.CurrentAircraft, "B738");
    Open();
    EXPECT_EQ(Text(1100), "B738");
    EXPECT_EQ(Text(1019), "Boeing 737-800");
    EXPECT_EQ(Text(1011), "");  // no engine count given
    EXPECT_EQ(Text(1024), "95.5");
    EXPECT_EQ(Text(1034), "15.0");
    EXPECT_EQ(Text(1028), "2500");
    EXPECT_EQ(Text(1008), "Wheels");
    EXPECT_EQ(Text(1009), "Jet");
    EXPECT_EQ(Text(1346), "Video");
    EXPECT_TRUE(Checked(1063));
    EXPECT_TRUE(Checked(1075));
    EXPECT_TRUE(Checked(1102));
    EXPECT_FALSE(Checked(1103));
    EXPECT_TRUE(Checked(1133));
    EXPECT_TRUE(Checked(1081));  // structural anti-ice INOP
    EXPECT_TRUE(Checked(1349));
    EXPECT_TRUE(Checked(1071));
    // Filling the fields during loading must not count as an edit.
    EXPECT_EQ(aircraftChanged, 0);
    // The range as EstimateRange gives it for the loaded values.
    RangeEstimate r{};
    // 2500 and 800 are the cruise and descent fuel flows; the helper takes the remaining values
    // from AcConfig, which opening the page has just filled.
    ASSERT_TRUE(EstimateRange(2500, 800, Options.ReserveFuelInMinutes, &r));
    EXPECT_EQ(Text(1367), std::to_string(r.Range) + " (" + std::to_string(r.RangeWithReserve) + " with reserve)");
    EXPECT_TRUE(win::IsWindowEnabled(win::GetDlgItem(page, 1367)));
}

TEST_F(AircraftPageTest, OpeningAMissingDefinitionSaysSo) {
    std::strcpy(AdminShell.CurrentAircraft, "NONE");
    Open();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Unexpected Error | The aircraft configuration (NONE.cfg) was not found"});
}

// Each row starts from a page that would save, so the one box expected comes from that row's
// change alone.
TEST_F(AircraftPageTest, ApplyChecksAsATable) {
    struct Case {
        std::vector<std::pair<int, const char*>> typed;
        std::vector<std::pair<int, bool>> boxes;
        const char* message;  // the box shown, nullptr none
        // Not simply the opposite of having a message: the rows ending in "Resetting...." show a
        // box, correct the value and still save.
        bool saved;
    };
    // Neighbouring rows pin the limits: 7.4 percent is refused and 7.5 accepted. An empty weight
    // of 499 is refused, yet 0 and -1 pass. Box 1102 is ticked in the fixture, so 121 jumpseats
    // with 1103 also ticked is over the limit of 120; with 1102 cleared, 150 jumpseats are
    // accepted and the passenger seats are reset instead.
    const Case cases[] = {
        {{{1011, "0"}}, {}, "Aircraft Definition Error | The aircraft can only have 1 - 4 engines.", false},
        {{{1011, ""}}, {}, "Aircraft Definition Error | The aircraft can only have 1 - 4 engines.", false},
        {{{1011, "5"}}, {}, "Aircraft Definition Error | The aircraft can only have 1 - 4 engines.", false},
        {{{1010, "499"}}, {}, "Aircraft Definition Error | 'Max Landing Weight' must be between 500 and 1,500,000 pounds", false},
        {{{1830, "100000"}}, {}, "Aircraft Definition Error | 'Max Takeoff Weight' cannot be less than 'Max Landing Weight'", false},
        {{{1038, "499"}}, {}, "Aircraft Definition Error | 'A/C Empty Weight' must be between 500 and 1,500,000 pounds", false},
        {{{1038, "0"}}, {}, nullptr, true},
        {{{1038, "-1"}}, {}, nullptr, true},
        {{{1037, "90000"}}, {}, "Aircraft Definition Error | 'Max Gross Weight' cannot be less than 'A/C Empty  Weight'", false},
        {{{1034, "7.4"}}, {}, "Aircraft Definition Error | 'Preload Min Fuel' must be between 7.5 and 45.0 percent", false},
        {{{1034, "7.5"}}, {}, nullptr, true},
        {{{1034, "45.1"}}, {}, "Aircraft Definition Error | 'Preload Min Fuel' must be between 7.5 and 45.0 percent", false},
        {{{1030, "146300"}}, {}, nullptr, true},
        {{{1030, "146301"}}, {}, "Aircraft Definition Error | 'Maximum Payload' must be less than landing weight", false},
        {{{1036, "399"}}, {}, "Aircraft Definition Error | 'Max Landing Vspeed' must be between 400 and 1200 FPM.", false},
        {{{1014, "33"}}, {}, "Aircraft Definition Error | 'Cabin Crew' must be between 0 and 32", false},
        {{{1035, "5"}}, {}, "Aircraft Definition Error | 'Extra Cockpit Crew' must be between 0 and 4", false},
        {{{1013, "801"}}, {}, "Aircraft Definition Error | 'Passenger Seats' must be between 0 and 800", false},
        {{{1015, "5"}}, {}, "Aircraft Definition Error | You cannot have 'Jumpseats' on a non-cargo configured aircraft. Resetting....", true},
        {{{1015, "121"}}, {{1103, true}}, "Aircraft Definition Error | 'Jumpseats' must be between 0 and 120", false},
        {{{1015, "150"}}, {{1102, false}, {1103, true}}, "Aircraft Definition Error | You cannot have 'Passenger Seats' on a non-passenger configured aircraft. Resetting....", true},
        {{}, {{1079, true}}, "Aircraft Definition Error | An aircraft cannot be defined as a helicopter\nif it has Jet or Turboprop engines", false},
        {{{1012, "99"}}, {}, "Aircraft Definition Error | 'Minimum Takeoff Runway' must be between 100 and 12,000 feet", false},
        {{{1017, "251"}}, {}, "Aircraft Definition Error | 'Max. Headwind' must be between 0 and 250 MPH", false},
        {{{1021, "59"}}, {}, "Aircraft Definition Error | 'Cruise Speed' must be between 60 and 1800 knots", false},
        {{{1023, "7001"}}, {}, "Aircraft Definition Error | 'Climb FPM' must be between 300 and 7,000 FPM", false},
        {{{1025, "49"}}, {}, "Aircraft Definition Error | 'Fuel Capacity' must be between 50 and 800000 pounds", false},
        {{{1028, "14"}}, {}, "Aircraft Definition Error | 'Fuel Flow CRZ' must be between 15 and 90000 pounds per hour", false},
        {{{1031, "36000"}}, {}, "Aircraft Definition Error | 'Service Altitude' must be less than cruise altitude and greater than zero", false},
        {{{1014, "0"}}, {}, "Aircraft Definition Error | Without any Cabin Crew, the Disable Postflight Announcement value cannot be set. Resetting....", true},
    };
    for (const Case& k : cases) {
        OpenFixture();
        for (const auto& [id, text] : k.typed) Type(id, text);
        for (const auto& [id, on] : k.boxes) SetCheck(id, on);
        EXPECT_EQ(aircraftChanged, 1);
        Notify(win::PSN_APPLY);
        // Names the row in a failure message by its first typed field, such as "1011=0". The row
        // that types nothing needs its own label, as typed[0] would not exist.
        const std::string label = k.typed.empty() ? "boxes" : std::to_string(k.typed[0].first) + "=" + k.typed[0].second;
        if (k.message) {
            EXPECT_EQ(Boxes(), std::vector<std::string>{k.message}) << label;
        } else {
            EXPECT_TRUE(Boxes().empty()) << label;
        }
        EXPECT_EQ(Saved(), k.saved) << label;
        // The change mark is cleared only by a save, so a refused apply leaves the page still
        // marked as edited.
        EXPECT_EQ(aircraftChanged, k.saved ? 0 : 1) << label;
        win::DestroyWindow(page);
        page = nullptr;
    }
    // What the failing steps leave in the definition.
    OpenFixture();
    Type(1011, "0");
    Notify(win::PSN_APPLY);
    // The refused count is stored as -1, not as the 0 that was typed.
    EXPECT_EQ(AcConfig.Engines, -1);
}

TEST_F(AircraftPageTest, AFailedApplyKeepsTheFailingValueOnlyForSomeFields) {
    struct Case {
        int id;
        const char* text;
        // A pointer to member lets one loop read a different field of AcConfig for each row.
        int32_t AircraftConfig::* field;
        bool kept;  // the failing value is in the definition afterwards
    };
    // For example, 499 typed as landing weight stays in MaxLandingWeight after the refusal, while
    // 59 typed as cruise speed leaves CruiseSpeed at its earlier value.
    const Case cases[] = {
        {1010, "499", &AircraftConfig::MaxLandingWeight, true},
        {1012, "99", &AircraftConfig::Min_Runway_Takeoff, true},
        {1016, "2999", &AircraftConfig::CruiseAlt, false},
        {1017, "251", &AircraftConfig::MaxHeadwind, false},
        {1020, "39", &AircraftConfig::ClimbSpeed, false},
        {1021, "59", &AircraftConfig::CruiseSpeed, false},
        {1022, "39", &AircraftConfig::DescentSpeed, true},
        {1023, "7001", &AircraftConfig::ClimbFPM, false},
        {1025, "49", &AircraftConfig::FuelCapacity, false},
        {1026, "400001", &AircraftConfig::FuelReserve, false},
        {1027, "14", &AircraftConfig::ClimbPPH, false},
        {1029, "90001", &AircraftConfig::DescentPPH, false},
        {1031, "0", &AircraftConfig::ServiceAGL, true},
    };
    for (const Case& k : cases) {
        OpenFixture();
        // Read after the fixture is loaded and before typing, so it is the value a refused field
        // must still have.
        const int before = AcConfig.*k.field;
        Type(k.id, k.text);
        Notify(win::PSN_APPLY);
        // Exactly one box shows that the checks stop at the first failure.
        ASSERT_EQ(Boxes().size(), 1u) << k.id;
        EXPECT_EQ(AcConfig.*k.field, k.kept ? std::atoi(k.text) : before) << k.id;
        EXPECT_EQ(aircraftChanged, 1) << k.id;
        win::DestroyWindow(page);
        page = nullptr;
    }
}

TEST_F(AircraftPageTest, ASuggestionDoesNotStopTheSaveAndResetsShowInTheFields) {
    OpenFixture();
    Click(1062);  // Medium: limit 800
    // 950 is over the 800 advised for medium but within the hard range of 400 to 1200, so it
    // brings a suggestion and is written unchanged.
    Type(1036, "950");
    Type(1015, "5");
    Notify(win::PSN_APPLY);
    const std::vector<std::string> boxes = {
        "Aircraft Definition Suggestion | It is recommended that for aircraft of 'medium' size, the 'Max Landing "
        "Vspeed' value should be no more than 800 FPM.",
        "Aircraft Definition Error | You cannot have 'Jumpseats' on a non-cargo configured aircraft. Resetting....",
    };
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(Text(1015), "0");
    ASSERT_TRUE(Saved());
    const std::string text = ReadText(Ac + "B738.cfg");
    // The line breaks on both sides make the search match a whole line, so a longer key or value
    // cannot pass for it.
    EXPECT_NE(text.find("\nVolumeClass=Medium\n"), std::string::npos);
    EXPECT_NE(text.find("\nMax_Inspective_Landing_Vspeed=950\n"), std::string::npos);
    EXPECT_NE(text.find("\nEngines=2\n"), std::string::npos);
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(page, 1100)));
}

TEST_F(AircraftPageTest, RegistrationJoinsTheFileNameUpperCased) {
    OpenFixture();
    Type(1033, "gbxyz");
    // The trailing space is deliberate input: the Name line checked below has to come out without
    // it.
    Type(1019, "Boeing 737-800 ");  // the Reg field does not mark the page
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_TRUE(Saved("B738_GBXYZ.cfg"));
    const std::string text = ReadText(Ac + "B738_GBXYZ.cfg");
    EXPECT_NE(text.find("\nReg=GBXYZ\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Boeing 737-800\n"), std::string::npos);
}

TEST_F(AircraftPageTest, ADefinitionThatCannotBeWrittenKeepsItsMarkAndTellsThePilot) {
    OpenFixture();
    // A folder that is not empty now holds the definition's name, which is possible only because
    // OpenFixture removed the file.
    MakeDir(Ac + "B738.cfg\\inside");  // the rename over it fails
    Type(1016, "36000");
    Notify(win::PSN_APPLY);
    // The mark stays set, so the edits still count as unsaved after the failure.
    EXPECT_EQ(aircraftChanged, 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Skyhollow | B738 could not be written; your changes are kept."});
    EXPECT_TRUE(LoggedStart("ERROR: WriteAircraft failed (C:\\FSX\\Skyhollow\\Aircraft\\B738.cfg)"));
}

TEST_F(AircraftPageTest, ANewDefinitionNeedsAName) {
    OpenFixture();
    // Answers are queued before the click, since the box takes its answer while the click is being
    // handled.
    win::PushAnswer("no");
    Click(1058);
    EXPECT_EQ(Text(1100), "(newname)");
    EXPECT_EQ(aircraftChanged, 1);
    win::ClearDialogLog();
    // The placeholder "(newname)" counts as no name, so the apply is refused and neither the old
    // file nor one named after the placeholder appears.
    Notify(win::PSN_APPLY);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Write Aircraft | You must supply a valid aircraft name"});
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(Saved("(newname).cfg"));
}

TEST_F(AircraftPageTest, CancellingANewDefinitionWithoutANameWritesNoFile) {
    OpenFixture();
    win::PushAnswer("no");
    Click(1058);
    win::ClearDialogLog();
    // This answers the save question raised by the cancel. Agreeing leads to a write under the
    // placeholder name, which fails, so the mark stays.
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Confirm | Save changes to '(newname)' Aircraft Definition?",
                                                 "Skyhollow | (newname) could not be written; your changes are kept."}));
    EXPECT_FALSE(Saved("(newname).cfg"));
    EXPECT_EQ(aircraftChanged, 1);
}

// Uses no fixture class, so it resets the global aircraft state itself before filling it.
TEST(AircraftRange, EstimateRangeByHand) {
    ResetAircraftState();
    AircraftConfig& c = AcConfig;
    c.CruiseAlt = 30000;
    c.ClimbFPM = 2000;  // 15 minutes up, 15 down
    c.FuelCapacity = 10000;
    c.FuelReserve = 1000;
    c.ClimbPPH = 1200;
    c.ClimbSpeed = 240;
    c.DescentSpeed = 300;
    c.CruiseSpeed = 420;
    RangeEstimate r{};
    // Capacity less reserve is 9000 pounds. Climb burns 300 and descent 150, covering 60 and 75
    // miles, which leaves 8550 for cruise: 285 minutes at 1800 an hour. Holding back 45 minutes
    // leaves 240, or 1680 miles, giving 1815 miles in 270 minutes. Flying those 45 minutes too
    // gives 2130 miles in 315.
    ASSERT_TRUE(EstimateRange(1800, 600, 45, &r));
    EXPECT_EQ(r.Range, 1815);
    EXPECT_EQ(r.Minutes, 270);
    EXPECT_EQ(r.RangeWithReserve, 2130);
    EXPECT_EQ(r.MinutesWithReserve, 315);
    // Too little fuel for the climb and descent.
    c.FuelCapacity = 1400;
    // 1400 less the reserve of 1000 leaves 400 pounds, short of the 450 that climb and descent
    // burn.
    EXPECT_FALSE(EstimateRange(1800, 600, 45, &r));
    // A missing value gives -2.
    c.FuelCapacity = 10000;
    c.ClimbFPM = 0;
    EXPECT_FALSE(EstimateRange(1800, 600, 45, &r));
    EXPECT_EQ(r.Range, -2);
    EXPECT_EQ(r.Minutes, -2);
    c.ClimbFPM = 2000;
    // With the climb rate restored, a reserve time of zero is enough by itself to make the
    // estimate fail.
    EXPECT_FALSE(EstimateRange(1800, 600, 0, &r));
}

TEST_F(AircraftPageTest, RecalcShowsTheEstimateForThePageValues) {
    OpenFixture();
    Type(1016, "30000");
    Type(1023, "2000");
    Type(1025, "10000");
    Type(1026, "1000");
    Type(1027, "1200");
    Type(1020, "240");
    Type(1022, "300");
    Type(1021, "420");
    Type(1028, "1800");
    Type(1029, "600");
    // The typed values are those of the hand-worked estimate, so the page must show the same
    // figures. The gap of 315 miles at 420 knots is the 45-minute reserve.
    Click(1087);
    EXPECT_EQ(Text(1367), "1815 (2130 with reserve)");
    EXPECT_EQ(Text(1368), "270 (315 with reserve)");
    // A value out of range stops it silently: the fields stay.
    Type(1021, "59");
    // 59 is below the cruise speed minimum of 60, which on apply would bring up a box.
    Click(1087);
    EXPECT_EQ(Text(1367), "1815 (2130 with reserve)");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(AircraftPageTest, SelectAirplaneAndTheInterfaceOutsideOverrides) {
    // Both files ask for interface 7 and differ only in folder, so the folder alone decides
    // whether the setting is kept.
    WriteAc("Overrides\\B738_ACME.cfg", Fixture("definition_in.cfg") + "Use_This_Interface=7\n");
    WriteAc("B738IF.cfg", Fixture("definition_in.cfg") + "Use_This_Interface=7\n");
    Open();
    EXPECT_EQ(Text(1100), "(No Aircraft File Loaded)");
    win::PushAnswer("file:" + Ac + "Overrides\\B738_ACME.cfg");
    Click(1073);
    EXPECT_EQ(Text(1100), "B738_ACME");
    EXPECT_EQ(AcConfig.Use_This_Interface, 7);
    EXPECT_TRUE(Checked(1083));
    EXPECT_EQ(aircraftChanged, 0);
    EXPECT_TRUE(Boxes().empty());

    win::PushAnswer("file:" + Ac + "B738IF.cfg");
    Click(1073);
    EXPECT_EQ(Text(1100), "B738IF");
    // The interface is dropped to -1 in the loaded definition, but the rest of the file still
    // loads.
    EXPECT_EQ(AcConfig.Use_This_Interface, -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Unexpected Condition | An Interface was specified, but cannot be\n"
                                                "implemented as this is not an Overrides file."});
}

TEST_F(AircraftPageTest, SelectAirplaneKeepsTheFolderOfANameFoundInIt) {
    WriteAc("Overrides\\Sky.cfg", Fixture("definition_in.cfg"));
    Open();
    win::PushAnswer("file:" + Ac + "Overrides\\Sky.cfg");
    Click(1073);
    EXPECT_TRUE(Boxes().empty());
    // The folder is remembered from the chosen path, and the apply below relies on it to write
    // back into Overrides.
    EXPECT_EQ(AircraftPage.DefinitionFolder, Ac + "Overrides\\");
    EXPECT_STREQ(AcConfig.Name, "Boeing 737-800");
    Type(1016, "36000");
    // The fixture gives no valid engine count or jumpseats, so both are typed here, as OpenFixture
    // would, to let the apply through.
    Type(1011, "2");
    Type(1015, "0");
    Notify(win::PSN_APPLY);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(aircraftChanged, 0);
    EXPECT_NE(ReadText(Ac + "Overrides\\Sky.cfg").find("\nEngines=2\n"), std::string::npos);
}

TEST_F(AircraftPageTest, DeleteAirplaneRemovesTheFile) {
    WriteAc("B738.cfg", Fixture("definition_in.cfg"));
    std::strcpy(AdminShell.CurrentAircraft, "B738");
    Open();
    win::PushAnswer("yes");
    Click(1059);
    EXPECT_FALSE(Saved());
    EXPECT_STREQ(AdminShell.CurrentAircraft, "");
    EXPECT_EQ(aircraftChanged, 0);
    win::ClearDialogLog();
    // The first delete emptied CurrentAircraft, so this click is turned away without asking for
    // confirmation.
    Click(1059);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Delete Aircraft | You must select an aircraft before you delete it"});

    // A file that is already gone is told, not only logged.
    std::strcpy(AdminShell.CurrentAircraft, "GONE");
    win::ClearDialogLog();
    win::PushAnswer("yes");
    // The name is read at the time of the click, so the confirmation shows GONE although the page
    // was opened for B738.
    Click(1059);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Delete Aircraft | Are you sure you want to remove GONE from Skyhollow?",
                                                 "Delete Aircraft | GONE.cfg could not be removed."}));
}

TEST_F(AircraftPageTest, CancelAsksBeforeSavingAndOpeningWarnsOfAnInterfaceOutsideOverrides) {
    OpenFixture();
    Type(1016, "36000");
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confirm | Save changes to 'B738' Aircraft Definition?"});
    EXPECT_TRUE(Saved());
    // A save made on the way out through cancel also disables the registration field.
    EXPECT_FALSE(win::IsWindowEnabled(win::GetDlgItem(page, 1033)));
    win::DestroyWindow(page);
    page = nullptr;

    WriteAc("B738.cfg", Fixture("definition_in.cfg") + "Use_This_Interface=7\n");
    win::ClearDialogLog();
    Open();
    // Loading by name at opening applies the same rule as choosing a file, but with its own
    // wording, so the two expected texts are not interchangeable.
    EXPECT_EQ(AcConfig.Use_This_Interface, -1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Unexpected Condition | An interface was specified, but cannot\n"
                                                "be implemented as this is not an Override file."});
}
