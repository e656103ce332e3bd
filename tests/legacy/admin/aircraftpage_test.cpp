// The older Aircraft Characteristics page: showing a definition, the apply
// checks, what a save writes, the typed names, choosing, deleting, the
// autoload dialog it opens and the sheet's cancel.
#include "aircraft_pages_env.h"

namespace {

using namespace legacy;

class OlderAircraftPage : public AircraftPagesEnv {
protected:
    // The fixture definition opened by name.
    void OpenFixture() {
        // Tests call this in loops, so the page of the previous round is destroyed before a new
        // one takes the handle.
        if (page) win::DestroyWindow(page);
        page = nullptr;
        // The definition is written afresh each time, so a save made by an earlier round cannot
        // leak into the next.
        Put("Aircraft/B738.cfg", Fixture("aircraftpage/B738.cfg"));
        // The page loads the aircraft named here as it opens, so the name must be set before Open.
        std::strcpy(AdminShell.CurrentAircraft, "B738");
        // Cleared before the page opens, so that a mark set by the opening itself would show up in
        // the test.
        aircraftChanged = 0;
        Open(131, AircraftPageProc);
    }
};

TEST_F(OlderAircraftPage, OpeningShowsTheDefinition) {
    OpenFixture();
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{});
    // Control ids paired with the text expected in them. The later tests build on these values,
    // above all the landing weight of 146300 and the headwind of 80.
    const std::pair<int, const char*> texts[] = {
        {1100, "B738"}, {1019, "Skyhollow 737"}, {1018, "B738"}, {1010, "146300"}, {1024, "95.5"},
        {1017, "80"},   {1028, "5400"},          {1030, "40000"}, {1031, "8000"},
    };
    for (const auto& [id, text] : texts) EXPECT_EQ(Text(id), text) << id;
    // Convertible checks both; GPWS not set is shown, and kept, as 0;
    // an FS9-only switch checks the FS9 box alone.
    for (int id : {1102, 1103, 1063, 1133, 1131, 1075, 1077, 1068, 1072}) EXPECT_TRUE(Checked(id)) << id;
    for (int id : {1062, 1076, 1070, 1071, 1074, 1066}) EXPECT_FALSE(Checked(id)) << id;
    EXPECT_EQ(Aircraft.Def.Gpws, 0);
    EXPECT_EQ(aircraftChanged, 0);
}

TEST_F(OlderAircraftPage, OpeningWithoutADefinition) {
    std::strcpy(AdminShell.CurrentAircraft, "NONE");
    // The dialog is created directly because Open would clear the message that the next line looks
    // for.
    page = win::CreateDialog(AdminResources(), win::MAKEINTRESOURCE(131), nullptr, AircraftPageProc);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Unexpected Error | The aircraft configuration (NONE.cfg) was not found"});
    win::DestroyWindow(page);
    // An empty name means that no aircraft is chosen and shows a placeholder, whereas a name
    // without a file, such as NONE above, brings up an error.
    AdminShell.CurrentAircraft[0] = '\0';
    Open(131, AircraftPageProc);
    EXPECT_EQ(Text(1100), "(No Aircraft File Loaded)");
}

TEST_F(OlderAircraftPage, ApplyChecksAsATable) {
    struct Case {
        int id;
        const char* typed;
        const char* message;   // nullptr: accepted and written
    };
    // Rows that sit on a limit fix whether it is inclusive. A payload equal to the landing weight
    // of 146300 passes and 146301 fails; a service altitude of 35000 passes and 35001 fails. The
    // climb speed must be strictly above the headwind of 80, so 81 passes and 80 fails. An empty
    // box is refused like a number out of range.
    const Case cases[] = {
        {1030, "146300", nullptr},
        {1030, "146301", "'Maximum Payload' must be less than landing weight"},
        {1031, "35000", nullptr},
        {1031, "0", "'Service Altitude' must be less than cruise altitude and greater than zero"},
        {1031, "35001", "'Service Altitude' must be less than cruise altitude and greater than zero"},
        {1020, "81", nullptr},   // the headwind is 80
        {1020, "80", "'Max. Headwind' must be less than 'Climb Speed'"},
        {1017, "201", "'Max. Headwind' must be between 0 and 200 MPH"},
        {1010, "499", "'Max Landing Weight' must be between 500 and 1,500,000 pounds"},
        {1010, "", "'Max Landing Weight' must be between 500 and 1,500,000 pounds"},
        {1014, "33", "'Cabin Crew' must be between 0 and 32"},
        {1013, "-1", "'Passenger Seats' must be between 0 and 800"},
        {1015, "101", "'Jumpseats (Cargo)' must be between 0 and 100"},
        {1012, "999", "'Minimum Runway' must be between 1000 and 12,000 feet"},
        {1016, "65001", "'Cruise Altitude' must be between 3000 and 65,000 feet"},
        {1020, "501", "'Climb Speed' must be between 40 and 500 knots"},
        {1021, "59", "'Cruise Speed' must be between 60 and 1300 knots"},
        {1022, "501", "'Descent Speed' must be between 50 and 500 knots"},
        {1023, "3001", "'Climb FPM' must be between 300 and 3,000 FPM"},
        {1025, "400001", "'Fuel Capacity' must be between 50 and 400000 pounds"},
        {1026, "-1", "'Fuel Reserve' must be between 0 and 400000 pounds"},
        {1027, "45001", "'Fuel Flow CLB' must be between 50 and 45000 pounds per hour"},
        {1028, "49", "'Fuel Flow CRZ' must be between 50 and 30000 pounds per hour"},
        {1029, "30001", "'Fuel Flow DES' must be between 50 and 30000 pounds per hour"},
    };
    for (const Case& c : cases) {
        // The page is opened again for each row, so just one field differs from a valid definition
        // and the message can come from that field alone.
        OpenFixture();
        // The file is removed once the page has loaded it. Whether it exists after the apply then
        // tells directly if a write took place.
        std::filesystem::remove(sim / "Skyhollow/Aircraft/B738.cfg");
        Type(c.id, c.typed);
        Notify(win::PSN_APPLY);
        const std::string label = std::to_string(c.id) + "=" + c.typed;
        if (c.message) {
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{std::string("Aircraft Definition Error | ") + c.message})
                << label;
            EXPECT_FALSE(Exists("Aircraft/B738.cfg")) << label;
            // A refused apply leaves the change mark set, so the edit still counts as unsaved; the
            // accepted rows below clear it.
            EXPECT_EQ(aircraftChanged, 1) << label;
        } else {
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{}) << label;
            EXPECT_TRUE(Exists("Aircraft/B738.cfg")) << label;
            EXPECT_EQ(aircraftChanged, 0) << label;
        }
        win::ClearDialogLog();
    }
}

// A box is read by its leading digits, however many zeros lead them.
TEST_F(OlderAircraftPage, NumberBoxesReadTheirLeadingDigits) {
    // The member pointer lets one loop check a different field in each row. It reads the
    // definition in memory, not the file.
    const struct {
        int id;
        const char* typed;
        int32_t LegacyAircraftDefinition::*field;
        int32_t value;
    } cases[] = {
        {1012, "0000001000", &LegacyAircraftDefinition::MinRunway, 1000},
        {1010, "0001500000", &LegacyAircraftDefinition::MaxLandingWeight, 1500000},
        {1016, "35000 ft", &LegacyAircraftDefinition::CruiseAlt, 35000},
    };
    // Reading stops at the first character that is no digit, so "35000 ft" gives 35000, and the
    // seven zeros before 1000 or the three before 1500000 do not count towards a length limit.
    for (const auto& c : cases) {
        OpenFixture();
        Type(c.id, c.typed);
        Notify(win::PSN_APPLY);
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{}) << c.typed;
        EXPECT_EQ(Aircraft.Def.*c.field, c.value) << c.typed;
        win::ClearDialogLog();
    }
    // Digits past the int's range are outside the box's range.
    OpenFixture();
    // The value is far above 2147483647, the largest 32-bit int, and must end in the ordinary
    // range message.
    Type(1010, "99999999999");
    Notify(win::PSN_APPLY);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{
                                  "Aircraft Definition Error | 'Max Landing Weight' must be between 500 and 1,500,000 pounds"});
    win::ClearDialogLog();
}

TEST_F(OlderAircraftPage, ApplyWritesWhatThePageShows) {
    OpenFixture();
    Type(1019, "Renamed 737");
    // Reliability is held in tenths, so 97.25 becomes 972 and is written as 97.2; the second
    // decimal is lost.
    Type(1024, "97.25");
    // Box 1072 is already checked when the fixture opens, so checking 1071 sets both. The file
    // says just "Yes", and that loads back as 3.
    SetCheck(1071, true);    // both seat-belt boxes
    SetCheck(1068, false);
    SetCheck(1070, true);
    // The fixture has both 1102 and 1103 checked for a convertible. Clearing 1102 leaves 1103,
    // which is written as Config=Cargo.
    SetCheck(1102, false);   // cargo alone
    Click(1132);             // Digital
    // The volume classes exclude each other, so choosing 1064 must also clear 1063, as checked
    // below.
    Click(1064);             // Heavy
    Click(1074);             // Avgas
    EXPECT_TRUE(Checked(1064));
    EXPECT_FALSE(Checked(1063));
    Notify(win::PSN_APPLY);
    ASSERT_EQ(MessageBoxes(), std::vector<std::string>{});
    EXPECT_EQ(aircraftChanged, 0);
    const std::string file = Get("Aircraft/B738.cfg");
    // The list mixes edited fields with untouched ones: CruisePPH=5400 and MaxHeadwind=80 come
    // from the fixture and must survive the save.
    for (const char* line : {"Name=Renamed 737", "Reliability=97.2", "SeatBeltSwitch=Yes", "Pressurized=No",
                             "GrassTaxi=Yes", "Config=Cargo", "IFE=3", "VolumeClass=Heavy", "FuelType=Avgas",
                             "NoLoadFuel=1", "CruisePPH=5400", "MaxHeadwind=80"})
        EXPECT_TRUE(HasLine(file, line)) << line << "\n" << file;
    // Without the autoload dialog the tables are left out.
    EXPECT_EQ(file.find("Station="), std::string::npos);
    // Loading the saved file again replaces the definition in memory, so the two checks that
    // follow test what was written and not what the page still held.
    ASSERT_EQ(LoadAircraft("B738", "", ""), 1);
    EXPECT_EQ(Aircraft.Def.Reliability, 972);
    EXPECT_EQ(Aircraft.Def.SeatBeltSwitch, 3);
}

// The working flows are whole pounds a minute; the file keeps the pounds
// an hour that were typed.
TEST_F(OlderAircraftPage, FuelFlowsAreWrittenAsTyped) {
    OpenFixture();
    Type(1027, "7250");
    Type(1028, "2500");
    Type(1029, "1810");
    Notify(win::PSN_APPLY);
    ASSERT_EQ(MessageBoxes(), std::vector<std::string>{});
    // The division by 60 drops the fraction: 7250 gives 120, 2500 gives 41 and 1810 gives 30.
    // Building the hourly figure back from 41 would give 2460 instead of 2500, so the file cannot
    // be written from these flows.
    EXPECT_EQ(Aircraft.ClimbFlow, 120);
    EXPECT_EQ(Aircraft.CruiseFlow, 41);
    EXPECT_EQ(Aircraft.DescentFlow, 30);
    const std::string file = Get("Aircraft/B738.cfg");
    for (const char* line : {"ClimbPPH=7250", "CruisePPH=2500", "DescentPPH=1810"})
        EXPECT_TRUE(HasLine(file, line)) << line << "\n" << file;
}

// A name typed over the loaded one is an edit: the apply saves the
// definition under it, the old file stays.
TEST_F(OlderAircraftPage, ATypedNameSavesUnderThatName) {
    OpenFixture();
    Type(1100, "B739");
    // Typing in the name box alone sets the change mark; no other field has to be touched.
    EXPECT_EQ(aircraftChanged, 1);
    Notify(win::PSN_APPLY);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{});
    EXPECT_TRUE(HasLine(Get("Aircraft/B739.cfg"), "Name=Skyhollow 737"));
    // The old file is compared whole with the fixture, so even a rewrite with other formatting
    // would fail.
    EXPECT_EQ(Get("Aircraft/B738.cfg"), Fixture("aircraftpage/B738.cfg"));
    EXPECT_STREQ(AdminShell.CurrentAircraft, "B739");
}

TEST_F(OlderAircraftPage, TypedNamesThatAreNoPlainFileNamesWriteAndDeleteNothing) {
    // This file lies one folder above Aircraft, exactly where "..\x" would lead, so a save or
    // delete that followed the name would change it.
    Put("x.cfg", "Type=X\n");
    OpenFixture();
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"..\\x", "Write Aircraft | '..\\x' is not a valid aircraft name: it cannot hold '\\', '/' or ':', nor be '..'"},
        {"../x", "Write Aircraft | '../x' is not a valid aircraft name: it cannot hold '\\', '/' or ':', nor be '..'"},
        {"C:x", "Write Aircraft | 'C:x' is not a valid aircraft name: it cannot hold '\\', '/' or ':', nor be '..'"},
        {"..", "Write Aircraft | '..' is not a valid aircraft name: it cannot hold '\\', '/' or ':', nor be '..'"},
        {"(newname)", nullptr},   // not new: quietly nothing
    };
    for (const Case& c : cases) {
        Type(1100, c.name);
        // A second edit gives the apply a real change to save, so the name is what stops the
        // write.
        Type(1010, "146000");
        Notify(win::PSN_APPLY);
        EXPECT_EQ(MessageBoxes(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
        // The page is not opened again between rows. Each refusal must therefore leave B738 as the
        // current aircraft for the next one.
        EXPECT_STREQ(AdminShell.CurrentAircraft, "B738") << c.name;
        win::ClearDialogLog();
    }
    // A new aircraft still without its name is told so.
    win::PushAnswer("no");
    // The "no" queued above declines to base the new aircraft on an existing one, which leaves the
    // placeholder name in the box.
    Click(1058);
    EXPECT_EQ(Text(1100), "(newname)");
    win::ClearDialogLog();
    Notify(win::PSN_APPLY);
    // The same placeholder was passed over in silence when typed over a loaded aircraft; after the
    // New button it brings up this message.
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Write Aircraft | You must supply a valid aircraft name"});
    EXPECT_EQ(Get("x.cfg"), "Type=X\n");
    EXPECT_EQ(Get("Aircraft/B738.cfg"), Fixture("aircraftpage/B738.cfg"));

    // Deleting under such a name removes nothing, and says so.
    std::strcpy(AdminShell.CurrentAircraft, "..\\x");
    win::ClearDialogLog();
    win::PushAnswer("yes");
    // The delete takes its name from CurrentAircraft, not from the name box, which is why the test
    // sets that global.
    Click(1059);
    EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Delete Aircraft | Are you sure you want to remove ..\\x from Skyhollow?",
                                                        "Delete Aircraft | ..\\x.cfg could not be removed."}));
    EXPECT_TRUE(Exists("x.cfg"));
    // The current aircraft is cleared even though nothing could be removed.
    EXPECT_STREQ(AdminShell.CurrentAircraft, "");
}

TEST_F(OlderAircraftPage, DeleteRemovesTheDefinitionOnYes) {
    OpenFixture();
    // The unsaved edit is there so that the delete has a change mark to clear, as checked below.
    Type(1010, "146000");
    win::PushAnswer("no");
    Click(1059);
    EXPECT_TRUE(Exists("Aircraft/B738.cfg"));
    win::PushAnswer("yes");
    Click(1059);
    EXPECT_FALSE(Exists("Aircraft/B738.cfg"));
    EXPECT_STREQ(AdminShell.CurrentAircraft, "");
    EXPECT_EQ(aircraftChanged, 0);
    EXPECT_EQ(Text(1019), "");
    win::ClearDialogLog();
    // No answer is queued this time: with no aircraft chosen the page shows a message and asks
    // nothing.
    Click(1059);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Delete Aircraft | You must select an aircraft before you delete it"});
}

// The delete is the current page's: its failure must still reach this
// build's log and leave this page's own state.
TEST_F(OlderAircraftPage, AFailedDeleteIsLoggedInTheOlderLog) {
    OpenFixture();
    // Set by hand so that the last checks can show that a failed delete still clears this page's
    // own flag.
    AircraftPage.WriteLoadMap = 1;
    std::strcpy(AdminShell.CurrentAircraft, "NoSuch");
    win::PushAnswer("yes");
    Click(1059);
    // The log line is checked by its start and its end, so the folder path between them is not
    // fixed by the test.
    EXPECT_NE(Get("Config/Qorm.log").find("ERROR: Delete Aircraft failed ("), std::string::npos);
    EXPECT_NE(Get("Config/Qorm.log").find("NoSuch.cfg)"), std::string::npos);
    EXPECT_EQ(AircraftPage.WriteLoadMap, 0);
    EXPECT_TRUE(Exists("Aircraft/B738.cfg"));
}

TEST_F(OlderAircraftPage, SelectAirplaneLoadsFromTheChosenFolderAndSavesThere) {
    std::filesystem::create_directories(sim / "Skyhollow/Aircraft/Fleet");
    Put("Aircraft/Fleet/A320.cfg", Fixture("aircraftpage/B738.cfg"));
    Put("Aircraft/B738.CFG", Fixture("aircraftpage/B738.cfg"));
    AdminShell.CurrentAircraft[0] = '\0';
    Open(131, AircraftPageProc);
    // The answer stands for the file picked in the open dialog that the click brings up, so it has
    // to be queued before the click.
    win::PushAnswer("file:" + Ac + "Fleet\\A320.cfg");
    Click(1073);
    EXPECT_EQ(Text(1100), "A320");
    EXPECT_EQ(Text(1019), "Skyhollow 737");
    // The name box is locked after a file was picked, whereas a new aircraft leaves it open for
    // typing.
    EXPECT_FALSE(Enabled(1100));
    EXPECT_EQ(aircraftChanged, 0);
    Type(1021, "460");
    Notify(win::PSN_APPLY);
    // The save goes back to the folder the file was picked from. The next check makes sure that no
    // second copy appears in the main Aircraft folder.
    EXPECT_TRUE(HasLine(Get("Aircraft/Fleet/A320.cfg"), "CruiseSpeed=460"));
    EXPECT_FALSE(Exists("Aircraft/A320.cfg"));
    // Only a lower-case ".cfg" is cut.
    win::PushAnswer("file:" + Ac + "B738.CFG");
    Click(1073);
    EXPECT_EQ(Text(1100), "B738.CFG");
    EXPECT_STREQ(AdminShell.CurrentAircraft, "B738.CFG");
}

TEST_F(OlderAircraftPage, NewAirplaneBasedOnAnExistingOne) {
    OpenFixture();
    // Answers are used in order: "yes" to the question about basing it on an existing aircraft,
    // then the file to copy from.
    win::PushAnswers("yes,file:" + Ac + "B738.cfg");
    Click(1058);
    EXPECT_EQ(Text(1100), "(newname)");
    EXPECT_EQ(Text(1019), "Skyhollow 737");
    EXPECT_TRUE(Enabled(1100));
    // A new aircraft counts as changed at once, before a name or any field is typed.
    EXPECT_EQ(aircraftChanged, 1);
    Type(1100, "B739");
    Notify(win::PSN_APPLY);
    EXPECT_EQ(MessageBoxes().size(), 1u);   // the question alone
    // The copied definition came from B738, but the Type line must follow the new name.
    EXPECT_TRUE(HasLine(Get("Aircraft/B739.cfg"), "Type=B739"));
    EXPECT_STREQ(AdminShell.CurrentAircraft, "B739");
}

TEST_F(OlderAircraftPage, AutoloadDialogEditsAreWrittenWithTheTables) {
    OpenFixture();
    // Second screen, row 9 is station 29; the Left Main tank unchecked.
    Script("dialog 135; click 1274; set 1026 \"3\"; set 1038 \"750\"; uncheck 1089; click 1");
    // The dialog is modal, so this click returns after the queued steps have run and closed it.
    Click(1087);
    ExpectScriptRan();
    // This flag decides whether the save includes the station and tank tables. Without it they are
    // left out, as the plain apply test shows.
    EXPECT_EQ(AircraftPage.WriteLoadMap, 1);
    EXPECT_EQ(aircraftChanged, 1);
    Notify(win::PSN_APPLY);
    const std::string file = Get("Aircraft/B738.cfg");
    EXPECT_TRUE(HasLine(file, "Station=29,3,750")) << file;
    // Station 1 was not edited, so this line shows that the whole table is written and not just
    // the changed row.
    EXPECT_TRUE(HasLine(file, "Station=1,1,200")) << file;
    EXPECT_TRUE(HasLine(file, "Tank=RightMain,1")) << file;
    // An unchecked tank has no line at all; it is not written with a zero.
    EXPECT_EQ(file.find("Tank=LeftMain"), std::string::npos);
    // The save clears the flag, so a later save does not write the tables again unless the dialog
    // is confirmed once more.
    EXPECT_EQ(AircraftPage.WriteLoadMap, 0);
    // A dialog left with Cancel changes nothing.
    Script("dialog 135; click 2");
    Click(1087);
    ExpectScriptRan();
    EXPECT_EQ(aircraftChanged, 0);
    EXPECT_EQ(AircraftPage.WriteLoadMap, 0);
}

TEST_F(OlderAircraftPage, CancelAsksAndSavesOnYes) {
    OpenFixture();
    Type(1021, "470");
    win::PushAnswer("no");
    Notify(win::PSN_RESET);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Confirm | Save changes to 'B738' Aircraft Definition?"});
    EXPECT_FALSE(HasLine(Get("Aircraft/B738.cfg"), "CruiseSpeed=470"));
    // Answering "no" also drops the change mark, so the edit has to be typed again before the
    // second cancel can ask.
    EXPECT_EQ(aircraftChanged, 0);
    Type(1021, "470");
    // With the file gone, finding it after the cancel proves that "yes" wrote it.
    std::filesystem::remove(sim / "Skyhollow/Aircraft/B738.cfg");
    win::ClearDialogLog();
    win::PushAnswer("yes");
    Notify(win::PSN_RESET);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Confirm | Save changes to 'B738' Aircraft Definition?"});
    EXPECT_TRUE(Exists("Aircraft/B738.cfg"));
    EXPECT_EQ(aircraftChanged, 0);
    // The older sheet's own question for the profile.
    profileChanged = 1;
    win::ClearDialogLog();
    win::PushAnswer("no");
    // The leading colons pick the global SaveProfile, since this file also opens the legacy
    // namespace. With "no" as the answer the mark is cleared all the same.
    ConfirmSaveChanges(1, ::SaveProfile);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Confirm | Save changes to base options?"});
    EXPECT_EQ(profileChanged, 0);
}

// A refused apply keeps the values read before the failing field, not the
// failing one: the cancel's save writes no value its check refused.
TEST_F(OlderAircraftPage, ARefusedValueIsNotSavedByTheCancel) {
    struct Case {
        int id;
        const char* typed;
        const char* written;   // the failing field's line as the cancel writes it
    };
    const Case cases[] = {
        {1020, "80", "ClimbSpeed=290"},   // not above the headwind of 80
        {1017, "250", "MaxHeadwind=80"},
        {1029, "30001", "DescentPPH=1800"},
        {1030, "146301", "MaxPayload=40000"},
        {1031, "0", "ServiceAGL=8000"},
    };
    for (const Case& c : cases) {
        OpenFixture();
        // The name is read before the failing fields, so it is kept in memory and must appear in
        // the file that the cancel saves.
        Type(1019, "Renamed 737");
        Type(c.id, c.typed);
        Notify(win::PSN_APPLY);
        EXPECT_EQ(MessageBoxes().size(), 1u) << c.id;
        // The cancel's save goes through although the apply was refused, since the failing field
        // still holds its last valid value. For the climb speed that is 290 rather than the typed
        // 80.
        win::PushAnswer("yes");
        Notify(win::PSN_RESET);
        const std::string file = Get("Aircraft/B738.cfg");
        EXPECT_TRUE(HasLine(file, "Name=Renamed 737")) << c.id << "\n" << file;
        EXPECT_TRUE(HasLine(file, c.written)) << c.id << "\n" << file;
        win::ClearDialogLog();
    }
}

TEST_F(OlderAircraftPage, AWriteThatFailsKeepsTheMarkAndSaysSo) {
    OpenFixture();
    // The folder does not exist, so the write fails after all the field checks have passed. It is
    // set after opening, so the definition itself loads normally.
    std::strcpy(AircraftPage.DefinitionFolder, "C:\\FSX\\Missing\\");
    Type(1021, "470");
    Notify(win::PSN_APPLY);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Skyhollow | B738 could not be written; your changes are kept."});
    // The mark stays set after the failed write, so the page still counts the edit as unsaved.
    EXPECT_EQ(aircraftChanged, 1);
    EXPECT_FALSE(HasLine(Get("Aircraft/B738.cfg"), "CruiseSpeed=470"));
}

} // namespace
