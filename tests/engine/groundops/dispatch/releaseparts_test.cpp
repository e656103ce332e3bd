// The release's runway data, its remarks and risks, and the kneeboard copies.
#include <cstdio>

#include "dispatch_env.h"
#include "engine/groundops/releaseparts.h"
#include "engine/groundops/sounds.h"
#include "engine/state/device.h"
#include "engine/state/options.h"
#include "engine/state/aircraft.h"
#include "engine/state/loadmap.h"
#include "engine/state/parking.h"
#include "engine/state/releasesections.h"
#include "engine/state/simkind.h"
#include "engine/state/weather.h"
#include "engine/weather/weather.h"

namespace {

// Checks the parts of a release below its header, then the copies on the kneeboard page. Most
// tests set globals, run WriteRelease and search the text; Remarks does both steps and returns
// just the remarks. The runway rows are tested through Block, which calls WriteRunwayData without
// a release. SetUp clears the section and weather state as well, since both outlive a test, and
// then describes a flight that gives no payload remark.
class ReleasePartsTest : public DispatchEnv {
protected:
    char airline[64] = "Blue Sky Air";

    void SetUp() override {
        DispatchEnv::SetUp();
        ResetReleaseSections();
        ResetWeatherState();
        Aircraft.Identified = 1;
        Options.Kneeboard = 1;
        // Positive means that a headwind is printed with a plus and a tailwind with a minus, as
        // the rows +15 and -15 below show.
        Options.PositiveHeadwind = 1;
        Options.PositiveCrosswind = 1;
        Manifest.LineCount[0] = 1;
        Manifest.Lines[0][0] = {"PAX", "Passenger", 1, 170, 0};
        // Equals the single passenger line of 170 lb, so plan and manifest agree from the start.
        Plan.PlannedPayload = 170;
        Plan.PaxCount = 1;
        CurrentFlight.BlockTime = 60;
    }
    // Two runways 09/27 at KAAA.
    static void Runways() {
        std::strcpy(RunwayTable.Icao, "KAAA");
        // This is the index of the last runway, not a count: 1 means two runways, 0 means one and
        // -1 an empty table.
        RunwayTable.Highest = 1;
        RunwayEntry& a = RunwayTable.Runways[0];
        // The number is held tenfold: 90 is printed as 9 and 270 as 27.
        a.Number = 90;
        a.Heading = 90;
        a.Length = 9000;
        a.Width = 150;
        RunwayEntry& b = RunwayTable.Runways[1];
        // The copy brings length and width along, so the fields set after it are the ones in which
        // the two ends differ. It has to come first or it would overwrite them.
        b = a;
        b.Number = 270;
        b.Heading = 270;
        b.IlsFrequency = 110.3f;
        std::strcpy(b.IlsMarks, "G ");
    }
    // Writes the runway block for one wind into a temporary file and returns it as text. The HTML
    // output is null, which WriteRunwayData accepts.
    static std::string Block(int direction, int speed, int gust, double altimeter = 29.92) {
        FILE* f = std::tmpfile();
        WriteRunwayData(f, nullptr, 0, 1, direction, speed, gust, 0, 15, altimeter, 100, 0);
        std::rewind(f);
        std::string text;
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) text += buf;
        std::fclose(f);
        return text;
    }
    // Writes a release and cuts out the part between the two headings. Without a remarks heading
    // the result is empty; without the runway heading it runs to the end of the text.
    std::string Remarks() {
        EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
        const std::string text = ReadText(Manifests + "BSA_release_123_KBBB.txt");
        const size_t at = text.find("\nREMARKS:\n");
        const size_t end = text.find("\n\nAIRPORT & RUNWAY DATA:");
        return at == std::string::npos ? std::string() : text.substr(at, end - at);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(ReleasePartsTest, RunwayDataWindsAndComponents) {
    Runways();
    const std::string gusty = Block(270, 10, 25);
    EXPECT_TRUE(Has(gusty, "\n       Winds 270\xB0 at 15 knots, with gusts of 25 knots.\n")) << gusty;
    const std::string steady = Block(270, 15, 0);
    EXPECT_TRUE(Has(steady, "\n       Winds 270\xB0 at 15 knots.\n")) << steady;
    // Runway 27 into a 270/15 wind: headwind 15, no crosswind; 09 has the tailwind.
    EXPECT_TRUE(Has(steady, "  27  270\xB0   9000FT     0FT   150FT  110.30 G    +15  0\n")) << steady;
    // Runway 9 has no ILS frequency. Blanks fill that column so the wind components stay in line
    // with the row above.
    EXPECT_TRUE(Has(steady, "   9   90\xB0   9000FT     0FT   150FT              -15  0\n")) << steady;
    EXPECT_TRUE(Has(Block(0, 0, 0), "Winds calm."));
    // -1 stands for no report and must not be read as calm, which is a speed of 0.
    EXPECT_TRUE(Has(Block(-1, -1, -1, -1), "\n       No local weather data.\n"));
    // One runway is runway data too; an empty table is not.
    RunwayTable.Highest = 0;
    EXPECT_TRUE(Has(Block(270, 15, 0), "  ID   Hdg  Length"));
    RunwayTable.Highest = -1;
    EXPECT_EQ(Block(270, 15, 0), "No Runway Data for KAAA\n\n");
    // With no text file there is nothing to write to, and the result is 0.
    EXPECT_EQ(WriteRunwayData(nullptr, nullptr, -1, 1, 0, 0, 0, 0, 15, 29.92, 0, 0), 0);
}

TEST_F(ReleasePartsTest, WindRemarksEndDifferentlyAtTheDepartureAndTheDestination) {
    WriteText("C:\\FSX\\Skyhollow\\Data\\Metars\\wx.txt",
              "KAAA::KAAA 031200Z 27030KT 9999 08/06 A2992::\nKBBB::KBBB 031200Z 18030KT 9999 08/06 A2992::\n");
    Profile.MetarSource = 1;
    Profile.MetarFormat = 2;
    std::strcpy(Profile.MetarData, "C:\\FSX\\Skyhollow\\Data\\Metars\\wx.txt");
    std::strcpy(Profile.MetarFormat2Folder, Profile.MetarData);
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    const std::string text = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    EXPECT_TRUE(Has(text, "- KAAA: REPORTING WINDS STEADY ABOVE 20 KTS.\n")) << text;
    EXPECT_TRUE(Has(text, "- KBBB: REPORTING WINDS STEADY ABOVE 20 KTS.\n")) << text;
    // Guards against a second period: the departure and the destination close the remark in
    // different ways, and the departure must still end with just one.
    EXPECT_FALSE(Has(text, "- KAAA: REPORTING WINDS STEADY ABOVE 20 KTS..")) << text;
    // With gusts the departure keeps its period before the gust text.
    std::string gusty = "KAAA::KAAA 031200Z 27030G35KT 9999 08/06 A2992::\nKBBB::KBBB 031200Z 18030G35KT 9999 08/06 A2992::\n";
    WriteText("C:\\FSX\\Skyhollow\\Data\\Metars\\wx.txt", gusty);
    // The first release left both reports in the cache. Without the purge the second one would
    // show the old wind and no gusts.
    PurgeCachedMetar(1, "KAAA");
    PurgeCachedMetar(1, "KBBB");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    const std::string g = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    EXPECT_TRUE(Has(g, "- KAAA: REPORTING WINDS STEADY ABOVE 20 KTS. W/GUSTS.\n")) << g;
    // The destination has no period before the gust text, unlike the departure.
    EXPECT_TRUE(Has(g, "- KBBB: REPORTING WINDS STEADY ABOVE 20 KTS W/GUSTS.\n")) << g;
}

TEST_F(ReleasePartsTest, PayloadRemarkByTheDigitSumOfTheLines) {
    Plane.PlaneVolumeClass = 0;
    Plan.PaxCount = 0;
    // The three crates weigh 300 lb together, and the plans below are set around that sum.
    for (int i = 0; i < 3; ++i) Manifest.Lines[0][i] = {"Crate", "Cargo", 1, 100, 0};
    Manifest.LineCount[0] = 3;
    // 15 lb over the plan with three lines: k = DigitSum(2) = 2.
    // The builder left the difference, so the reconciliation keeps the lines.
    Plan.PlannedPayload = 285;
    // The difference is manifest less plan: 300 - 285 = 15. It is set by hand because no builder
    // runs here.
    Manifest.ManifestPayloadDelta = 15;
    EXPECT_TRUE(Has(Remarks(), "- PREVIOUSLY MISPLACED ITEM INCREASED PAYLOAD BY 15LB.\n"));
    // Now 300 - 315 = -15. The lines and their digit sum are unchanged, so the sign alone swaps
    // the added item for the lost one.
    Plan.PlannedPayload = 315;
    Manifest.ManifestPayloadDelta = -15;
    EXPECT_TRUE(Has(Remarks(), "- LOST ITEM REDUCED PAYLOAD BY 15LB.\n"));
    // 8 lb stays under the threshold of 10.
    Plan.PlannedPayload = 292;
    Manifest.ManifestPayloadDelta = 8;
    EXPECT_FALSE(Has(Remarks(), "PAYLOAD BY"));
}

TEST_F(ReleasePartsTest, AFlightUnderAnotherCodeSaysSo) {
    // The code the preflight file carries (or the dispatch set) is the one
    // the release names.
    std::strcpy(ParkingIn.Codeshare, "XYZ");
    EXPECT_TRUE(Has(Remarks(), "- FLIGHT CONDUCTED UNDER CODESHARING AGREEMENT AS 'XYZ123'.\n"));
    std::strcpy(ParkingIn.Codeshare, "BSA");
    EXPECT_FALSE(Has(Remarks(), "CODESHARING"));
}

TEST_F(ReleasePartsTest, OnlyALoadMapThatWasFoundIsNamed) {
    // A lookup that found no file leaves its last candidate behind.
    std::strcpy(Mapping.MapPath, "C:\\FSX\\Skyhollow\\Aircraft\\Maps\\PAX\\NONE.cfg");
    // With neither a loaded configuration nor a map that exists, the reference section has nothing
    // to list, so its heading is left out too. The second release shows that a map alone brings it
    // back.
    AcConfig.LoadedCfgPath[0] = '\0';
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    std::string text = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    EXPECT_FALSE(Has(text, "Load Map:")) << text;
    EXPECT_FALSE(Has(text, "AIRCRAFT REFERENCE DATA"));
    WriteText(Manifests + "B737.cfg", "TYPE=B737\n");
    std::strcpy(Mapping.MapPath, (Manifests + "B737.cfg").c_str());
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    text = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    EXPECT_TRUE(Has(text, "\n\nAIRCRAFT REFERENCE DATA:\n\nLoad Map: " + Manifests + "B737.cfg\n")) << text;
}

TEST_F(ReleasePartsTest, ServiceBoardingAndUrlTemplates) {
    // -1 means no service, so the remark says so and the service length is dropped.
    CurrentFlight.ServiceCode = -1;
    // Minutes after midnight, chosen so that the boarding times fall on the day before: 15 - 60 =
    // -45, and 1440 - 45 = 1395 minutes, which is 23:15. In the same way 30 minutes before gives
    // 23:45 and 20 minutes before gives 23:55.
    CurrentFlight.DepartureTime = 15;
    Airline.ArrivalMax = 60;
    Airline.ArrivalMin = 30;
    Airline.GateReady = 20;
    Options.UseZuluTime = 1;
    std::strcpy(Options.DispatchUrls[0], "https://wx.example/[DEP]/[DST]");
    // Needs an alternate. While the flight has none, this address is left out instead of being
    // printed half filled.
    std::strcpy(Options.DispatchUrls[1], "https://wx.example/[DEP]-[DST]-[ALT]");
    // Each place is filled once, so the second [DEP] stays in the printed address.
    std::strcpy(Options.DispatchUrls[2], "https://wx.example/[DEP]/[DEP]");
    // The index of the last template, not their number.
    Options.DispatchUrlLast = 2;
    const std::string r = Remarks();
    EXPECT_TRUE(Has(r, "- PAX FLIGHT WITH NO SERVICE. 2 ATTENDANTS ASSIGNED.\n")) << r;
    EXPECT_FALSE(Has(r, "SERVICE LENGTH"));
    EXPECT_TRUE(Has(r, "- CREW BOARDING SHOULD OCCUR FROM 23:15Z TO 23:45Z.\n")) << r;
    EXPECT_TRUE(Has(r, "- PAX BOARDING MAY NOT BEGIN BEFORE 23:55Z.\n")) << r;
    const std::string text = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    EXPECT_TRUE(Has(text, "\nREFERENCE URLS FOR FLIGHT:\n\nhttps://wx.example/KAAA/KBBB\nhttps://wx.example/KAAA/[DEP]\n"))
        << text;
    const std::string html = ReadText(Manifests + "Latest_DispatchRelease.htm");
    // The twin turns the address into a link, with the filled address both as target and as shown
    // text.
    EXPECT_TRUE(Has(html, "<a href='https://wx.example/KAAA/KBBB'>https://wx.example/KAAA/KBBB</a>\n"));
    // With an alternate the three-place template is filled too.
    std::strcpy(CurrentFlight.Alternate, "KCCC");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_TRUE(Has(ReadText(Manifests + "BSA_release_123_KBBB.txt"),
                    "https://wx.example/KAAA/KBBB\nhttps://wx.example/KAAA-KBBB-KCCC\nhttps://wx.example/KAAA/[DEP]\n"));
}

TEST_F(ReleasePartsTest, DispatchMessagesOnlyAtTheGate) {
    MessageQueue.count = 1;
    std::strcpy(MessageQueue.entries[0].stamp, "12:00Z");
    std::strcpy(MessageQueue.entries[0].line1, "GATE");
    // The blanks at the end must be trimmed: the parts are joined with one blank, and the line
    // ends right after CHANGE.
    std::strcpy(MessageQueue.entries[0].line2, "CHANGE  ");
    std::strcpy(MessageQueue.entries[0].line3, "");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_FALSE(Has(ReadText(Manifests + "BSA_release_123_KBBB.txt"), "DISPATCH MESSAGES RECEIVED"));
    // At the gate the name given by the caller is used: In becomes the suffix _IN of the file. An
    // ordinary release ignores it, as Test shows.
    WriteRelease(airline, RELEASE_AT_GATE, "In", 0, 0);
    EXPECT_TRUE(Has(ReadText(Manifests + "BSA_release_123_KBBB_IN.txt"),
                    "\n\nDISPATCH MESSAGES RECEIVED:\n  12:00Z - GATE CHANGE\n"));
}

TEST_F(ReleasePartsTest, KneeboardCopies) {
    Options.Kneeboard = 0;
    // Switched off counts as success, and the log line is what tells it from a copy that was made.
    EXPECT_EQ(CopyReleaseToKneeboard(airline, 0, "Test"), 1);
    EXPECT_TRUE(Logged("Kneeboard option not selected"));
    Options.Kneeboard = 1;
    MakeDir("C:\\FSX\\UIres");
    // The release is missing: it is written once, then copied escaped inside the page.
    std::strcpy(Profile.Dispatchers[0], "A<B>");
    Profile.DispatcherCount = 1;
    EXPECT_EQ(CopyReleaseToKneeboard(airline, 0, "Test"), 1);
    EXPECT_TRUE(LogHas("because release could not be read"));
    EXPECT_TRUE(Logged("CRTK() exiting normally."));
    const std::string release = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    const std::string page = ReadText("C:\\FSX\\UIres\\nobrief.htm");
    const std::string head = "<HTML><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\"><BODY>\n<PRE>\n";
    ASSERT_EQ(page.rfind(head, 0), 0u);
    // The three closing lines are 7 + 8 + 8 = 23 characters.
    EXPECT_EQ(page.substr(page.size() - 23), "</PRE>\n</BODY>\n</HTML>\n");
    EXPECT_TRUE(Has(release, "DISP: A<B>"));
    EXPECT_TRUE(Has(page, "DISP: A&lt;B&gt;"));
    EXPECT_FALSE(Has(page, "A<B>"));
    // Without a kneeboard folder the page cannot be written.
    std::filesystem::remove_all(Host("C:\\FSX\\UIres"));
    EXPECT_EQ(CopyReleaseToKneeboard(airline, 0, "Test"), -2);
    Sim.Msfs = 1;
    // The UIres folder is still missing here, so 0 instead of -2 shows that the simulator is
    // checked before the page is opened.
    EXPECT_EQ(CopyReleaseToKneeboard(airline, 0, "Test"), 0);
    Sim.Msfs = 0;
    // The contract messages, wrapped and escaped.
    MakeDir("C:\\FSX\\UIres");
    // The messages file does not exist yet, which gives -1 although the kneeboard folder is back.
    EXPECT_EQ(CopyToKneeboard(1), -1);
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Messages.txt", "Land at <KBBB> & wait\n");
    EXPECT_EQ(CopyToKneeboard(1), 1);
    EXPECT_TRUE(Has(ReadText("C:\\FSX\\UIres\\nobrief.htm"), "<PRE>\nLand at &lt;KBBB&gt; &amp; wait\n</PRE>\n"));
}

} // namespace

namespace {

TEST_F(ReleasePartsTest, ADirectRouteGetsTheNarrowPlanAndTheZeroWindRemark) {
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    const std::string text = ReadText(Manifests + "BSA_release_123_KBBB.txt");
    EXPECT_TRUE(Has(text, "VIA    POS    HDG   ALT   DIST  TIME BLOCK  FUEL    WIND DIR SPD ADJ\n" +
                              std::string(68, '-') + "\n"))
        << text;
    // A longer rule would also contain 68 dashes, so the width is settled by ruling out 69.
    EXPECT_FALSE(Has(text, std::string(69, '-')));
    // Two points: no closing rule and no total distance.
    EXPECT_FALSE(Has(text, "NM TOTAL DISTANCE"));
    // A route without waypoints lists just the two airports, and the blank after the last one
    // belongs to the expected text.
    EXPECT_TRUE(Has(text, "* ATS Routing\nKAAA KBBB \n"));
}

} // namespace
