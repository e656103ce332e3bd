// The demo flight committed in process on a copy of demo/: Cascadia Connect
// 101, Seattle-Tacoma to Portland, in the demo's Boeing 737-800. The device's
// dispatch pages that would commit it are not built, so the test does what
// the commit does: payload, manifest, release and the kneeboard copy.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "browser.h"

#include "dispatch_env.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/sounds.h"
#include "engine/state/options.h"
#include "engine/state/releasesections.h"
#include "engine/state/routeweather.h"
#include "engine/state/simlink.h"
#include "engine/state/weather.h"
#include "engine/weather/metarcache.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"

namespace {

class DemoReleaseTest : public DispatchEnv {
protected:
    void SetUp() override {
        DispatchEnv::SetUp();
        ResetReleaseSections();
        ResetWeatherState();
        ResetRouteWeather();
        ResetAirportState();
        std::filesystem::copy(std::string(SKH_SOURCE_DIR) + "/demo", Host("C:\\FSX"),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        MakeDir("C:\\FSX\\Skyhollow\\Data\\Manifests");
        MakeDir("C:\\FSX\\UIres");
        std::strcpy(Profile.CurrentAirline, "CASCADIA CONNECT");
        ASSERT_EQ(LoadAirline(), 1);
        ASSERT_GE(FindIcaoLoad("KSEA", 1), 0);
        ASSERT_GE(FindIcaoLoad("KPDX", 1), 0);
        std::strcpy(Plane.PlaneModel, "B737_800");
        Plane.PlaneCruiseAlt = 24000;
        Plane.PlaneClimbFPM = 2000;
        Plane.PlaneClimbSpeed = 280;
        Plane.PlaneDescentSpeed = 280;
        Plane.PlanePressurized = 1;
        ASSERT_EQ(FM("B737_800", "N801CC", 0), 1);
        FlightInputs& f = CurrentFlight;
        std::strcpy(f.Departure, "KSEA");
        std::strcpy(f.Destination, "KPDX");
        f.Alternate[0] = '\0';
        f.FlightNumber = 101;
        f.DepartureTime = 1400;
        f.BlockTime = 60;
        f.TaxiFuel = 600;
        f.TripFuel = 5000;
        f.ReserveFuel = 3000;
        f.HoldFuel = 1500;
        Options.Kneeboard = 1;
        std::strcpy(OpenFlight.ACType, "B738");
    }
};

TEST_F(DemoReleaseTest, CommittingTheDemoFlightWritesItsReleaseTwinAndKneeboardPage) {
    ASSERT_EQ(MakePayload(0), 1);
    ASSERT_GT(BuildManifest(), 0);
    char airline[64];
    std::strcpy(airline, Profile.CurrentAirline);
    ASSERT_EQ(WriteRelease(airline, 0, "Commit", 0, 0), 1);
    const std::string name = Manifests + Airline.ShortName + "_release_101_KPDX.txt";
    const std::string text = ReadText(name);
    for (const char* part : {"DISPATCH RELEASE", "FLIGHT 101 KSEA (SEA) -- KPDX (PDX)", "\nWEATHER INFORMATION:\n",
                             "KSEA  METAR not available\n", "\nFLIGHT PLAN:        (CRUISE ALT: ", "\nLOAD MANIFEST:\n",
                             "* B738 Load Plan\n", "\nREMARKS:\n", "- CREW BOARDING SHOULD OCCUR FROM ",
                             "\n\nAIRPORT & RUNWAY DATA:\n", "\nKSEA - Seattle-Tacoma Intl", "\nKPDX - Portland Intl",
                             "Load Map: "})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // The twin shows the same text in its PRE block.
    const std::string html = ReadText(Manifests + "Latest_DispatchRelease.htm");
    const size_t pre = html.find(" <BODY>\n  <PRE>\n");
    ASSERT_NE(pre, std::string::npos);
    EXPECT_EQ(html.substr(pre + 16), HtmlEscaped(text.c_str()) + "  </PRE>\n </BODY>\n</HTML>\n");
    EXPECT_EQ(ReadText(Manifests + "Latest_DispatchRelease.txt"), text);
    // And the kneeboard shows it.
    EXPECT_EQ(CopyReleaseToKneeboard(airline, 0, "Commit"), 1);
    const std::string page = ReadText("C:\\FSX\\UIres\\nobrief.htm");
    EXPECT_NE(page.find("<PRE>\n" + text.substr(0, 40)), std::string::npos);
}

// With the simulator's weather the release shows the reports in their plain
// form: at the commit from the observations fresh in the cache, and later,
// when the simulator's answer to a new request can only come after the
// release is written, the reports the commit printed.
TEST_F(DemoReleaseTest, TheReleaseHoldsTheSimulatorsReportsInPlainForm) {
    Profile.MetarSource = 0;
    SimLink.SimConnectOpen = 1;
    WeatherRequest.RequestDone = 1;
    for (const char* observation :
         {"KSEA&A0 031453Z 18008KT&D980NG 16093&B-448&D3048 2CU050&CU001FNNN000N 16/8 Q1017",
          "KPDX&A0 031455Z 29006KT&D980NG 16093&B-448&D3048 4CU045&CU001FNNN000N 18/9 Q1016"}) {
        scpy(Weather.CurrentMetar, MetarTextSize, observation);   // as the answer's dispatch does
        ACMParse(999, 2, "", Weather.CurrentMetar, nullptr);
    }
    ASSERT_EQ(MakePayload(0), 1);
    ASSERT_GT(BuildManifest(), 0);
    char airline[64];
    std::strcpy(airline, Profile.CurrentAirline);
    const std::string name = Manifests + Airline.ShortName + "_release_101_KPDX.txt";
    for (const char* caller : {"Commit", "Out"}) {
        SCOPED_TRACE(caller);
        ASSERT_EQ(WriteRelease(airline, 0, caller, 0, 0), 1);
        const std::string text = ReadText(name);
        const size_t from = text.find("* METARs\n"), to = text.find("* Weather Aloft\n");
        ASSERT_NE(from, std::string::npos);
        const std::string metars = text.substr(from, to - from);
        EXPECT_EQ(metars, "* METARs\nKSEA 031453 18008KT 9SM FEW050CU 16/08 A3003\n"
                          "KPDX 031455 29006KT 9SM SCT045CU 18/09 A3000\n\n");
        // Half an hour on: the cache's entries have gone stale.
        std::memset(&MetarCache, 0, sizeof MetarCache);
        Weather.CurrentMetar[0] = '\0';
    }
    SimLink.SimConnectOpen = 0;
}

// Outside text reaches the release as text: a NOTAM holding markup is
// shown as written and runs nothing (NOTAM texts are read in capitals).
constexpr const char* kMarkupNotam = "TWY B CLOSED <SCRIPT>CONSOLE.ERROR(\"INJECTED\")</SCRIPT> & \"SEE\"";

TEST_F(DemoReleaseTest, TheReleaseTwinAndKneeboardPageReadRightInABrowser) {
    if (browser::Chromium().empty()) GTEST_SKIP() << "chromium not found (PATH, SKH_CHROMIUM): the browser check needs it";
    WriteText("C:\\FSX\\Skyhollow\\Config\\Notams_user.txt", std::string("KSEA,DEPT,*,AD,") + kMarkupNotam + "\n");
    ASSERT_EQ(MakePayload(0), 1);
    ASSERT_GT(BuildManifest(), 0);
    char airline[64];
    std::strcpy(airline, Profile.CurrentAirline);
    ASSERT_EQ(WriteRelease(airline, 0, "Commit", 0, 0), 1);
    ASSERT_EQ(CopyReleaseToKneeboard(airline, 0, "Commit"), 1);
    const std::string text = ReadText(Manifests + "Cascadia Connect_release_101_KPDX.txt");
    ASSERT_NE(text.find(kMarkupNotam), std::string::npos) << text;

    const std::filesystem::path shots = SKH_DEMO_FRAMES_DIR;
    const struct {
        std::string page;
        const char* shot;
    } pages[] = {{Manifests + "Latest_DispatchRelease.htm", "release.png"}, {"C:\\FSX\\UIres\\nobrief.htm", "kneeboard.png"}};
    for (const auto& p : pages) {
        const browser::Page page = browser::Open(Host(p.page), shots / p.shot, Host("C:\\browser"));
        ASSERT_TRUE(page.opened) << p.page << "\n" << page.problems;
        EXPECT_EQ(page.problems, "") << p.page;
        for (const char* part : {"DISPATCH RELEASE", "FLIGHT 101 KSEA (SEA) -- KPDX (PDX)", "WEATHER INFORMATION:",
                                 "FLIGHT PLAN:", "LOAD MANIFEST:", "REMARKS:", "AIRPORT & RUNWAY DATA:", kMarkupNotam})
            EXPECT_NE(page.text.find(part), std::string::npos) << p.page << ": " << part << "\n" << page.text;
        EXPECT_TRUE(std::filesystem::exists(shots / p.shot));
    }
}

// The check itself: a page that puts such a text in unescaped fails it.
TEST_F(DemoReleaseTest, ABrowserCatchesMarkupLeftUnescapedInAPage) {
    if (browser::Chromium().empty()) GTEST_SKIP() << "chromium not found (PATH, SKH_CHROMIUM): the browser check needs it";
    const std::string remark = "TWY B CLOSED <script>console.error(\"injected\")</script> & \"SEE\"";
    WriteText("C:\\FSX\\bad.htm", "<HTML><BODY><PRE>\nKSEA " + remark + "\n</PRE></BODY></HTML>\n");
    const browser::Page page = browser::Open(Host("C:\\FSX\\bad.htm"), Host("C:\\browser\\bad.png"), Host("C:\\browser"));
    ASSERT_TRUE(page.opened) << page.problems;
    EXPECT_NE(page.problems.find("injected"), std::string::npos) << page.problems;
    EXPECT_EQ(page.text.find(remark), std::string::npos) << page.text;
}

// A browser that never finishes fails the check within its bound, so the
// test run cannot hang on it.
TEST(BrowserCheck, ABrowserThatHangsIsStopped) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("skh-browser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path fake = dir / "chromium";
    std::ofstream(fake) << "#!/bin/sh\nexec sleep 30\n";
    ::chmod(fake.c_str(), 0755);
    std::ofstream(dir / "page.htm") << "<HTML><BODY>x</BODY></HTML>\n";
    const char* before = std::getenv("SKH_CHROMIUM");
    const std::string kept = before ? before : "";
    ::setenv("SKH_CHROMIUM", fake.c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    const browser::Page page = browser::Open(dir / "page.htm", dir / "page.png", dir / "scratch", 1);
    const auto took = std::chrono::steady_clock::now() - start;
    if (before) ::setenv("SKH_CHROMIUM", kept.c_str(), 1);
    else ::unsetenv("SKH_CHROMIUM");
    EXPECT_FALSE(page.opened);
    EXPECT_NE(page.problems.find("did not open"), std::string::npos) << page.problems;
    EXPECT_LT(took, std::chrono::seconds(20));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

} // namespace
