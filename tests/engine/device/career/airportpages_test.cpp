// Airport selection: the typed ICAO and flight number are checked before
// they are kept, PROCEED> sets the flight up by the page's mode, and the
// list of nearby airports lets the captain say where he stands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/device/actions.h"
#include "engine/device/device_env.h"
#include "engine/device/pages.h"
#include "engine/state/airportselect.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"

namespace {

// Starts each test with the device on and the aircraft parked at KSEA, with KPDX as the other
// known airport. Tests type into the scratchpad, send 22 to take it as the airport or 25 as the
// flight number, then 18 to proceed or 19 to go back.
class AirportPagesTest : public DeviceEnv {
protected:
    void SetUp() override {
        DeviceEnv::SetUp();
        // The resets must come before the values below, or they could wipe them.
        ResetMonitorState();
        ResetLogbookState();
        ResetDeparturePages();
        Pages.DeviceOn = 1;
        AddAirport("KSEA", 47.4436, -122.3016);
        AddAirport("KPDX", 45.5905, -122.5930);
        Monitor.AircraftLatitude = 47.4436;
        Monitor.AircraftLongitude = -122.3016;
        Monitor.OnGround = 1;
        std::strcpy(CurrentAirport.Icao, "KSEA");
        // KSEA is added before KPDX and so takes the first slot, which is what index 0 refers to.
        CurrentAirport.Index = 0;
    }
    // Appends an airport whose name equals its code and whose runway lengths are all 9000, so
    // runway length does not set one test airport apart from another.
    static void AddAirport(const char* icao, double lat, double lon) {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        std::strcpy(AirportTable.Name[i], icao);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
        AirportTable.Rwy[i] = AirportTable.Hard[i] = AirportTable.HardRwy[i] = 9000;
    }
    static void Type(const char* text) {
        // Clears any message left by an earlier entry; otherwise Note() could report it again for
        // this one. Length has to follow the text, as both describe the same scratchpad.
        Scratchpad.ScratchpadMessageIndex = 0;
        std::strcpy(Scratchpad.ScratchpadText, text);
        Scratchpad.Length = static_cast<int>(std::strlen(text));
    }
    static std::string Note() {
        // The message index counts from 1 and 0 means no message, hence the n - 1 into the table.
        const int n = Scratchpad.ScratchpadMessageIndex;
        return n > 0 ? Scratchpad.Messages[n - 1] : "";
    }
    // The Preflight Menu's DEST> or FERRY> selection.
    static void OpenDestination(bool ferry) {
        DeparturePagesState& d = DeparturePages;
        // The mode, both page numbers and the ferry flag are set before page 54 opens, because the
        // page takes its title and its keys from them.
        d.SelectAirportMode = 1;
        d.SelectAirportCancelPage = 10;
        DeviceShell.SecondReturnPage = ferry ? 53 : 13;
        Monitor.FerryFlight = ferry ? 1 : 0;
        GoToPage(54);
    }
    static int Lsk(int index) { return Pages.LskActionMap.lsk[index]; }
    static std::string Entry() { return DeparturePages.SelectedAirportText; }
};

TEST_F(AirportPagesTest, WildcardsPassTheIcaoCheckAndUnknownNamesDoNot) {
    OpenDestination(false);
    for (const char* name : {"GLOB", "USER"}) {
        Type(name);
        D(22);
        EXPECT_EQ(Entry(), name);
        EXPECT_EQ(Scratchpad.Length, 0) << name;
        EXPECT_EQ(Note(), "") << name;
    }
    Type("ZZZZ");
    D(22);
    EXPECT_EQ(Note(), "NOT IN DATABASE");
    // A refused entry leaves two things alone: the field keeps USER from the last loop pass, and
    // the scratchpad keeps ZZZZ so that it can be corrected.
    EXPECT_EQ(Entry(), "USER");
    EXPECT_STREQ(Scratchpad.ScratchpadText, "ZZZZ");
    EXPECT_NE(LogText().find("ACARS 54: F22: C1 4: C2 1: RT 13."), std::string::npos);

    // An empty scratchpad takes the entry back for editing.
    Type("");
    D(22);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "USER");
}

TEST_F(AirportPagesTest, ProceedOnlyWithAnEntryAndReturnEndsAFerry) {
    OpenDestination(true);
    EXPECT_EQ(Row(0).find("Set Destination"), 0u);
    EXPECT_EQ(Entry(), "----");
    EXPECT_FALSE(Shows("PROCEED>"));
    // A key with code 0 does nothing. PROCEED> gets its code 18 once the field holds a real
    // airport, and the label and the code appear together.
    EXPECT_EQ(Lsk(11), 0);
    Type("KPDX");
    D(22);
    EXPECT_EQ(Entry(), "KPDX");
    EXPECT_TRUE(Shows("PROCEED>"));
    EXPECT_EQ(Lsk(11), 18);
    D(19);
    EXPECT_EQ(Pages.PageId, 10);
    // Going back to page 10 also drops the ferry flag that was set on the way in.
    EXPECT_EQ(Monitor.FerryFlight, 0);
}

TEST_F(AirportPagesTest, FlightNumberIsDigitsWithinBothBounds) {
    Airline.MaxFlightNo = 9999;
    OpenDestination(false);
    struct Case {
        const char* typed;
        const char* note;
        int kept;
    };
    // The digit check runs before the bounds: "-5" is an invalid entry and not one below the
    // minimum, while "0" passes as digits and then fails against 1. The upper bound is
    // Airline.MaxFlightNo and is itself allowed, so 9999 is kept and 10000 is not.
    const Case cases[] = {
        {"12A", "INVALID ENTRY", -1}, {"-5", "INVALID ENTRY", -1}, {"0", "MIN IS 1", -1},
        {"10000", "MAX IS 9999", -1}, {"4321", "", 4321},         {"9999", "", 9999},
    };
    for (const Case& c : cases) {
        // Back to -1, the value for no number, so a refused entry cannot pass on the number kept
        // from the case before.
        AirportSelect.RevisedFlightNumber = -1;
        Type(c.typed);
        D(25);
        EXPECT_EQ(Note(), c.note) << c.typed;
        EXPECT_EQ(AirportSelect.RevisedFlightNumber, c.kept) << c.typed;
    }
    EXPECT_TRUE(Shows("9999"));
}

TEST_F(AirportPagesTest, FerryToTheCurrentAirportOpensTheCheckPage) {
    OpenDestination(true);
    // The ferry destination is the airport the aircraft stands at, which turns the ferry into a
    // check flight: the ferry flag goes, CheckMission is set and page 50 opens instead of 13.
    Type("KSEA");
    D(22);
    ASSERT_EQ(Entry(), "KSEA");
    Type("321");
    D(25);
    D(18);
    EXPECT_EQ(Pages.PageId, 50);
    EXPECT_EQ(Monitor.FerryFlight, 0);
    EXPECT_EQ(DeparturePages.CheckMission, 1);
    EXPECT_EQ(OpenFlight.Logno, 321);
    // The typed number has moved to the open flight's Logno, and the revised number returns to -1
    // so it is not used twice.
    EXPECT_EQ(AirportSelect.RevisedFlightNumber, -1);
    EXPECT_STREQ(AirportSelect.FerryDestination, "KSEA");
    EXPECT_NE(LogText().find("18 - CGM=1:"), std::string::npos);
}

TEST_F(AirportPagesTest, NewAlternateKeepsTheEntry) {
    DeparturePages.SelectAirportMode = 2;
    // The cancel and return pages are both 23, so the page reached does not show that the entry
    // was kept; the stored alternate does.
    DeparturePages.SelectAirportCancelPage = 23;
    DeviceShell.SecondReturnPage = 23;
    GoToPage(54);
    EXPECT_EQ(Row(0).find("New Alternate"), 0u);
    EXPECT_FALSE(Shows("Flight Number"));
    Type("KPDX");
    D(22);
    D(18);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_STREQ(CurrentFlight.Alternate, "KPDX");
}

TEST_F(AirportPagesTest, NearbyListShowsTheFiveNearestAndTakesThePick) {
    CurrentAirport.NearbyCount = 0;
    const struct {
        const char* icao;
        // Eight airports, out of order and with two ties. Sorted by distance, equal ones stay in
        // the order they were added: K001 comes before K001B, and K003 takes the fifth row ahead
        // of K003B, which drops off the list with K004 and K005.
        int nm;
    } nearby[] = {{"K005", 5}, {"K003", 3}, {"K000", 0}, {"K004", 4}, {"K001", 1}, {"K003B", 3}, {"K002", 2},
                  {"K001B", 1}};
    for (const auto& n : nearby) {
        NearbyAirport& e = CurrentAirport.Nearby[CurrentAirport.NearbyCount++];
        std::strcpy(e.Icao, n.icao);
        std::strcpy(e.Name, "Field");
        e.Distance = n.nm;
    }
    GoToPage(67);
    EXPECT_EQ(Row(2), "<K000  0 Field");
    EXPECT_EQ(Row(4), "<K001  1 Field");
    EXPECT_EQ(Row(6), "<K001B  1 Field");
    EXPECT_EQ(Row(8), "<K002  2 Field");
    EXPECT_EQ(Row(10), "<K003  3 Field");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Lsk(k), k + 1);
    EXPECT_EQ(Lsk(5), 9);
    // Code 3 picks the third row, K001B. It becomes the current airport, and the KSEA it replaces
    // is remembered as the previous nearest.
    D(3);
    EXPECT_EQ(AirportSelect.AirportChosen, 1);
    EXPECT_STREQ(AirportSelect.ChosenIcao, "K001B");
    EXPECT_STREQ(AirportSelect.PreviousNearestIcao, "KSEA");
    EXPECT_STREQ(CurrentAirport.Icao, "K001B");
    EXPECT_EQ(Pages.PageId, -1);
}

TEST_F(AirportPagesTest, RevenueDestinationSetsUpTheFlight) {
    // The alternate already on the flight is carried over to ChosenAlternate when the destination
    // is set up.
    std::strcpy(CurrentFlight.Alternate, "KBFI");
    OpenDestination(false);
    Type("KPDX");
    D(22);
    Type("777");
    D(25);
    D(18);
    EXPECT_EQ(Pages.PageId, 13);
    EXPECT_STREQ(CurrentFlight.Destination, "KPDX");
    EXPECT_STREQ(Monitor.ChosenDestination, "KPDX");
    EXPECT_STREQ(Monitor.ChosenAlternate, "KBFI");
    EXPECT_STREQ(AirportSelect.DestinationEntry, "KPDX");
    EXPECT_EQ(OpenFlight.Logno, 777);
    EXPECT_EQ(AirportSelect.RevisedFlightNumber, -1);
    const std::string log = LogText();
    EXPECT_NE(log.find("18 - C1=1:"), std::string::npos);
    EXPECT_NE(log.find("18 - SFl:"), std::string::npos);
    EXPECT_NE(log.find("18 - BM="), std::string::npos);
}

TEST_F(AirportPagesTest, FerryElsewhereSetsUpTheFerry) {
    OpenDestination(true);
    Type("KPDX");
    D(22);
    D(18);
    EXPECT_EQ(Pages.PageId, 13);
    // Unlike a ferry to the current airport, this one keeps its ferry flag, and it proceeds
    // without a flight number.
    EXPECT_EQ(Monitor.FerryFlight, 1);
    EXPECT_STREQ(AirportSelect.FerryDestination, "KPDX");
    EXPECT_STREQ(CurrentFlight.Destination, "KPDX");
    EXPECT_NE(LogText().find("18 - SFe:"), std::string::npos);
}

TEST_F(AirportPagesTest, WeatherAirportTakesAnyEntry) {
    DeparturePages.SelectAirportMode = 3;
    DeparturePages.SelectAirportCancelPage = 37;
    DeviceShell.SecondReturnPage = 37;
    GoToPage(54);
    EXPECT_EQ(Row(0).find("Select Airport"), 0u);
    Type("GLOB");
    D(22);
    D(18);
    // In this mode PROCEED> leads to page 38, not to the return page 37, and the flight's
    // destination stays empty.
    EXPECT_EQ(Pages.PageId, 38);
    EXPECT_STREQ(CurrentFlight.Destination, "");
    EXPECT_NE(LogText().find("18 - C??:"), std::string::npos);
}

TEST_F(AirportPagesTest, ProceedWithAnUnknownAirportChangesNothing) {
    std::strcpy(CurrentFlight.Destination, "KSEA");
    OpenDestination(false);
    // The entry is written straight into the field, past the check made by code 22, so that
    // PROCEED> has to do its own lookup. It stops before the set-up step that logs "18 - C1=".
    std::strcpy(DeparturePages.SelectedAirportText, "ZZZZ");
    D(18);
    EXPECT_EQ(Pages.PageId, 54);
    EXPECT_STREQ(CurrentFlight.Destination, "KSEA");
    EXPECT_NE(LogText().find("18 - FOAA=-99999:"), std::string::npos);
    EXPECT_EQ(LogText().find("18 - C1="), std::string::npos);
}

TEST_F(AirportPagesTest, PlaceholderIsNoEntry) {
    OpenDestination(false);
    GoToPage(54);   // a second drawing finds the placeholder in the field
    EXPECT_EQ(Entry(), "----");
    EXPECT_FALSE(Shows("PROCEED>"));
    for (int i = 0; i < DisplayList.count; ++i) {
        if (std::strcmp(DisplayList.items[i].text, "----") == 0) {
            EXPECT_EQ(DisplayList.items[i].colour, ColourGreen);
        }
    }
    // An empty scratchpad normally takes the entry back for editing, but the dashes count as no
    // entry and are not copied.
    Type("");
    D(22);
    EXPECT_STREQ(Scratchpad.ScratchpadText, "");
}

}  // namespace
