// The dispatch aircraft list: accepted and rejected fleet entries with
// their reasons, the rejected-aircraft text and its limit, loading a chosen
// aircraft and the work values.
#include <cstdio>
#include <cstring>

#include "aircraft_env.h"
#include "platform/win/controls.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"

// The airline's aircraft file flies the B738 only.
int LoadAirlineAircraft(const char* type) { return std::strcmp(type, "B738") == 0 ? 1 : -1; }

namespace {

// Entries go straight into the shared fleet table, and the tests then check the combo, the
// rejection list and the log that a fill or FAS leaves behind.
class DispatchAircraftTest : public AdminAircraftEnv {
protected:
    // A fleet entry; its definition <type>.cfg is written when `def` is given.
    FleetEntry& Add(const char* type, const char* title, const char* folder, int gross = 80000, int empty = 40000,
                    const char* def = "") {
        // The entry takes the slot at the current count, and the count goes up once its fields are
        // set. The order of the Add calls is therefore the fleet index: the sixth call makes entry
        // 5.
        const int i = FleetCount();
        FleetEntry* e = FleetSlot(i);
        std::snprintf(e->type, sizeof e->type, "%s", type);
        std::snprintf(e->name, sizeof e->name, "%s", title);
        std::snprintf(e->folderName, sizeof e->folderName, "%s", folder);
        std::snprintf(e->cfgPath, sizeof e->cfgPath, "C:\\Sim\\SimObjects\\Airplanes\\%s\\aircraft.cfg", folder);
        e->maxGrossWeight = gross;
        e->emptyWeight = empty;
        e->engineType = 1;
        SetFleetCount(i + 1);
        // The file is named by type, not by folder, so liveries of one type share a definition.
        // With an empty `def` nothing is written, and the entry uses what an earlier Add left or
        // has no definition.
        if (def && def[0]) WriteAc(std::string(type) + ".cfg", def);
        // The reference is to the fleet slot itself, so a test can still set a registration or
        // engine type before the next fill.
        return *e;
    }
    // Type and reason are joined so that one comparison checks order and wording together. An
    // entry without a type gives a string that starts with a colon.
    std::vector<std::string> Reasons() const {
        std::vector<std::string> out;
        for (const RejectedReason& r : DispatchAircraft.Rejected) out.push_back(std::string(r.Type) + ": " + r.Reason);
        return out;
    }
    // Reads the items back through the control's own messages, so the tests check what the list
    // shows and not just the tables behind it.
    std::vector<std::string> ComboItems(win::HWND combo) const {
        std::vector<std::string> out;
        const int n = static_cast<int>(win::SendMessage(combo, win::CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[400] = {};
            win::SendMessage(combo, win::CB_GETLBTEXT, i, reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    int LoggedCount(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. The comparison then adds 1 or 0.
        for (const std::string& l : LogTexts()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

const char* const Def = "Type=B738\nName=Boeing\nCruisePPH=2500\n";

} // namespace

TEST_F(DispatchAircraftTest, AcceptedEntriesFillTheComboAndTheOthersGiveTheirReasons) {
    Add("B738", "Boeing 737-800 Acme", "B738_ACME", 174700, 91300, Def);
    // The folder differs from the first entry's, yet this is a duplicate: type and title are the
    // same and neither entry has a registration.
    Add("B738", "Boeing 737-800 Acme", "B738_ACME_COPY");                      // duplicate
    Add("DH8D", "Dash 8", "DH8D", 64500, 800);                                 // no definition, light
    Add("C172", "Skyhawk", "C172", 2450, 1680, "Type=C172\n").noRegistration = 1;
    Add("", "Nameless", "NONAME", 1500, 1000, "");                             // no type
    // Same type, title and folder as the first entry. The registration set below is what keeps it
    // from being a duplicate, so the same text appears twice in the combo.
    FleetEntry& reg = Add("B738", "Boeing 737-800 Acme", "B738_ACME", 174700, 91300);
    std::strcpy(reg.registration, "N123");                                     // another model id
    WriteAc("B738_N123.cfg", Def);

    win::HWND combo = win::CreateWindow("ComboBox", "", 0, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
    FillAircraftCombo(combo);
    const std::vector<std::string> items = {"B738 Boeing 737-800 Acme", "B738 Boeing 737-800 Acme", "<Unlisted Type>"};
    EXPECT_EQ(ComboItems(combo), items);
    ASSERT_EQ(DispatchAircraft.Accepted.size(), 2u);
    // Entry is the index in the fleet, not in the accepted list: the four entries between the two
    // accepted ones were rejected.
    EXPECT_EQ(DispatchAircraft.Accepted[1].Entry, 5);
    // Reasons come in fleet order and one aircraft can give several: one for the duplicate, two
    // for DH8D, one for C172 and three for the nameless entry. That is seven reasons for four
    // rejected aircraft.
    const std::vector<std::string> reasons = {
        "B738: Duplicate Model ID - B738  Boeing 737-800 Acme",
        "DH8D: No DH8D.cfg found in Skyhollow\\Aircraft",
        "DH8D: EMPTY WEIGHT too low in DH8D",
        "C172: ATC_ID not defined, or blank",
        ": No .cfg found in Skyhollow\\Aircraft",
        ": No ATC_MODEL or ATC_TYPE in NONAME",
        ": MAX GROSS WEIGHT too low in NONAME",
    };
    EXPECT_EQ(Reasons(), reasons);
    EXPECT_EQ(DispatchAircraft.RejectedAircraft, 4);

    char text[RejectedTextLimit + 400];
    RejectedAircraftText(text, sizeof text, false);
    // Only the opening of the text is compared. The 4 in it counts aircraft, not reason lines.
    EXPECT_EQ(std::string(text).rfind("The following 4 aircraft types were not included in\r\n"
                                      "the Dispatch list for the reasons indicated:\r\n\r\n"
                                      "B738: Duplicate Model ID - B738  Boeing 737-800 Acme\r\n"
                                      "DH8D: No DH8D.cfg found in Skyhollow\\Aircraft\r\n",
                                      0),
              0u);

    // MSFS mode: no "<Unlisted Type>", the notice only when nothing was taken.
    Sim.Msfs = 1;
    FillAircraftCombo(combo);
    EXPECT_EQ(ComboItems(combo).size(), 2u);
    // The accepted B738 entries have to go first, since the notice is expected only when a fill
    // accepts nothing. The DH8D added next has no definition.
    ResetAircraftTables();
    Add("DH8D", "Dash 8", "DH8D");
    FillAircraftCombo(combo);
    EXPECT_EQ(ComboItems(combo), std::vector<std::string>{"<No Aircraft found.  Check your 'My Fleet' tab.>"});
    win::DestroyWindow(combo);
}

// Liveries of one definition each load it and log it; a fill reads the
// definitions as they are then, not as an earlier fill found them.
TEST_F(DispatchAircraftTest, EachFillReadsTheDefinitionsAsTheyAreThen) {
    Add("B738", "Boeing 737-800 Acme", "B738_ACME", 174700, 91300, Def);
    Add("B738", "Boeing 737-800 Sky", "B738_SKY", 174700, 91300);
    Add("B738", "Boeing 737-800 Acme", "B738_ACME_2", 174700, 91300);   // a duplicate of the first
    win::HWND combo = win::CreateWindow("ComboBox", "", 0, 0, 0, 200, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(combo, nullptr);

    FillAircraftCombo(combo);
    EXPECT_EQ(ComboItems(combo), (std::vector<std::string>{"B738 Boeing 737-800 Acme", "B738 Boeing 737-800 Sky",
                                                           "<Unlisted Type>"}));
    // One load for each accepted livery, although both read the same B738.cfg. The duplicate adds
    // no third load line.
    EXPECT_EQ(LoggedCount("Loaded Aircraft (4): "), 2);
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"B738: Duplicate Model ID - B738  Boeing 737-800 Acme"}));

    // std::remove needs the real file name, so the C: path is mapped to the host first. A result
    // of 0 also proves that the file was there to delete.
    ASSERT_EQ(std::remove(win::HostPath((Ac + "B738.cfg").c_str()).c_str()), 0);
    FillAircraftCombo(combo);
    EXPECT_EQ(ComboItems(combo), (std::vector<std::string>{"<Unlisted Type>"}));
    // The third entry now reports the missing definition and not a duplicate, because the first
    // entry, whose title it repeats, was not accepted either.
    EXPECT_EQ(Reasons(), (std::vector<std::string>{"B738: No B738.cfg found in Skyhollow\\Aircraft",
                                                   "B738: No B738.cfg found in Skyhollow\\Aircraft",
                                                   "B738: No B738.cfg found in Skyhollow\\Aircraft"}));

    WriteAc("B738.cfg", Def);
    FillAircraftCombo(combo);
    EXPECT_EQ(ComboItems(combo).size(), 3u);
    // The log runs on over the fills: two loads from the first, none from the second and two from
    // this one.
    EXPECT_EQ(LoggedCount("Loaded Aircraft (4): "), 4);
}

TEST_F(DispatchAircraftTest, InEconomicModeTheAirlineMustFlyTheType) {
    Add("B738", "Boeing", "B738", 174700, 91300, Def);
    Add("C172", "Skyhawk", "C172", 2450, 1680, "Type=C172\n");
    std::strcpy(Profile.CurrentAirline, "Acme");
    // Without a combo the fill still builds the accepted and rejected lists.
    FillAircraftCombo(nullptr);
    EXPECT_EQ(DispatchAircraft.Accepted.size(), 2u);
    // With this flag set the fill also asks LoadAirlineAircraft, defined above, which returns 1
    // for B738 and -1 for other types. C172 passed a moment ago and is now rejected.
    AirlineHasRoutes = 1;
    FillAircraftCombo(nullptr);
    ASSERT_EQ(DispatchAircraft.Accepted.size(), 1u);
    EXPECT_EQ(Reasons(), std::vector<std::string>{"C172: Not defined in Acme_Aircraft.cfg"});
    AirlineHasRoutes = 0;
}

TEST_F(DispatchAircraftTest, TheRejectedTextStopsAtTheLineThatCrossesTheLimitAndTheLogKeepsAll) {
    const std::string folder(180, 'F');
    // Each entry gives three reasons: no definition, gross weight 900 too low and empty weight 500
    // too low. Forty entries make 120, and the long folder name stretches the weight lines so that
    // the text reaches the limit.
    for (int i = 0; i < 40; ++i) Add(("T" + std::to_string(i)).c_str(), "Light", (folder + std::to_string(i)).c_str(), 900, 500);
    FillAircraftCombo(nullptr);
    ASSERT_EQ(DispatchAircraft.Rejected.size(), 120u);

    win::HWND d = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(1826), nullptr,
                                    RejectedAircraftProc);
    ASSERT_NE(d, nullptr);
    // The extra 400 characters leave room for the line that crosses the limit. A weight line here
    // is a little over 200 characters long.
    char shown[RejectedTextLimit + 400] = {};
    win::GetDlgItemText(d, 1827, shown, sizeof shown);
    win::DestroyWindow(d);
    const std::string text = shown;
    ASSERT_GE(text.size(), static_cast<size_t>(RejectedTextLimit));
    // Without its last line the text is still below the limit.
    const size_t lastStart = text.rfind("\r\n", text.size() - 3) + 2;
    // The search began at size - 3, before the closing line break, so it found the break in front
    // of the last line. lastStart is thus the length of the text without that line.
    EXPECT_LT(lastStart, static_cast<size_t>(RejectedTextLimit));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    EXPECT_EQ(LoggedCount("Rejected a/c: "), 120);
    EXPECT_TRUE(Logged("Rejected a/c: T39: EMPTY WEIGHT too low in " + folder + "39"));
}

TEST_F(DispatchAircraftTest, WorkValuesFromTheDefinition) {
    struct Case {
        int pph, perMinute;
    } burns[] = {{30, 1}, {15, 1}, {-1, 1}, {60, 1}, {119, 1}, {120, 2}, {2500, 41}};
    // Hourly burn becomes whole units per minute, rounded down but at least 1: 119 gives 1, 120
    // gives 2 and 2500 gives 41. Zero or less, as from -1 or 15, is raised to 1.
    for (const Case& k : burns) {
        AcConfig.CruisePPH = AcConfig.ClimbPPH = AcConfig.DescentPPH = k.pph;
        SetAircraftWorkValues();
        EXPECT_EQ(Plane.PlaneCruiseBurn, k.perMinute) << k.pph;
        EXPECT_EQ(Plane.PlaneClimbBurn, k.perMinute) << k.pph;
        EXPECT_EQ(Plane.PlaneDescentBurn, k.perMinute) << k.pph;
    }
    struct Taxi {
        int value, work;
    } taxis[] = {{250, 1000}, {251, 251}, {3999, 3999}, {4000, 1000}, {1500, 1500}};
    // Values strictly between 250 and 4000 are kept. Both limits themselves fall back to 1000,
    // while 251 and 3999 pass unchanged.
    for (const Taxi& k : taxis) {
        AcConfig.Taxi_PPM_Multiplier = k.value;
        SetAircraftWorkValues();
        EXPECT_EQ(Plane.TaxiPpmMultiplier, k.work) << k.value;
    }
    struct Engine {
        const char* text;
        int code;
    } engines[] = {{"Piston", 0}, {"Jet", 1}, {"HeliTurbine", 3}, {"Turboprop", 5}, {"Electric", -1}};
    // The text is turned into a numeric engine code, and a name that is not recognised, such as
    // Electric, gives -1.
    for (const Engine& k : engines) {
        std::strcpy(AcConfig.EngineType, k.text);
        SetAircraftWorkValues();
        EXPECT_EQ(SimAircraft.SimEngineType, k.code) << k.text;
    }
    AcConfig.Min_Runway_Takeoff = 5000;
    AcConfig.Min_Runway_Landing = 6000;
    SetAircraftWorkValues();
    // The longer of the two lengths counts, here the landing one.
    EXPECT_EQ(Plane.PlaneMinRunway, 6000);
}

TEST_F(DispatchAircraftTest, FasLoadsTheChosenEntry) {
    Add("C208", "Caravan", "C208", 8750, 4570,
        "Type=C208\nName=Caravan\nCruisePPH=30\nTaxi_PPM_Multiplier=250\nEngineType=Turboprop\n");
    Add("B738", "Boeing", "B738");  // no definition
    FleetEntry& heli = Add("B06", "JetRanger", "B06", 3200, 1700, "Type=B06\nName=JetRanger\n");
    heli.engineType = 3;
    // The load map named after the aircraft's folder gives its overrides.
    MakeDir(Maps + "PAX");
    WriteMap("PAX\\C208.cfg", "Type=C208\nPAXSeats=9\n");

    // The results seen in these tests: 0 for an aircraft loaded with its map, 1 when no map is
    // found, 2 for a helicopter, -1 for text that matches no entry and -2 for a missing
    // definition.
    EXPECT_EQ(FAS("C208 Caravan"), 0);
    EXPECT_TRUE(Logged("FAS() initialized"));
    EXPECT_STREQ(AcConfig.Name, "Caravan");
    EXPECT_EQ(Plane.PlaneCruiseBurn, 1);
    // The definition's 250 is on the limit and becomes 1000, and its 30 an hour became 1 a minute,
    // so FAS has also run the work value step.
    EXPECT_EQ(Plane.TaxiPpmMultiplier, 1000);
    // The weight comes from the fleet entry, as the definition gives none.
    EXPECT_EQ(SimAircraft.SimMaxGrossWeight, 8750);
    EXPECT_STREQ(DispatchAircraft.LoadedMapName, "C208");
    EXPECT_EQ(AcConfig.PAXSeats, 9);
    EXPECT_EQ(Plane.PlanePaxSeats, 9);

    // A missing definition is no aircraft: the last one's values are not used.
    EXPECT_EQ(FAS("B738 Boeing"), -2);
    EXPECT_TRUE(Logged("LoadAircraft(B738) Returned 0"));
    EXPECT_EQ(FAS("<Unlisted Type>"), -1);
    EXPECT_EQ(FAS("B06 JetRanger"), 2);
    EXPECT_EQ(Plane.PlaneRotor, 1);
}

TEST_F(DispatchAircraftTest, FasTakesTheRegistrationsOwnMapAndLogsTheMapFlagsOnlyFromAMap) {
    FleetEntry& reg = Add("C208", "Caravan N208", "C208", 8750, 4570, "Type=C208\nName=Caravan\n");
    std::strcpy(reg.registration, "N208");
    WriteAc("C208_N208.cfg", "Type=C208\nName=Caravan\n");
    Add("B350", "King Air", "B350", 15000, 9000, "Type=B350\nName=King Air\n");  // no map of its own
    MakeDir(Maps + "PAX");
    WriteMap("PAX\\C208.cfg", "Type=C208\nPAXSeats=9\n");
    WriteMap("PAX\\C208_N208.cfg", "Type=C208\nPAXSeats=6\nNoLoad=1\n");

    EXPECT_EQ(FAS("C208 Caravan N208"), 0);
    // Both maps exist, and the one with the registration in its name wins: 6 seats, not the 9 of
    // the type's folder map.
    EXPECT_EQ(Plane.PlanePaxSeats, 6);
    EXPECT_EQ(Plane.PlaneNoLoad, 1);
    EXPECT_TRUE(Logged("OverNoLoad-FAS Set to 1"));
    EXPECT_EQ(FAS("B350 King Air"), 1);
    // The count stays at the one line from the first FAS call, since B350 has no map to take the
    // flag from.
    EXPECT_EQ(LoggedCount("OverNoLoad-FAS Set to"), 1);
}
