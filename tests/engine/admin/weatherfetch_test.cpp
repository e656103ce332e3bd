// Station weather for the Administrator: the permission rule, the weather
// data file with its age question, the two web services against local
// servers (request bytes, whole replies, caches, their ages and negative
// answers, refused stations), the reply readers and the nearest station.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/admin/weatherfetch.h"
#include "engine/state/weather.h"
#include "engine/world/airport_fixture.h"
#include "platform/net/local_servers.h"
#include "platform/net/wininet.h"
#include "platform/win/dialogs.h"

namespace {

using nettest::HttpReply;
using nettest::LocalServer;
using nettest::Piece;
using nettest::Reply;
using nettest::Whole;

// The report ends without a blank or line break, so the readers can return it unchanged and tests
// can use its length as the expected return value.
const char Metar[] = "KSEA 031353Z 16008KT 10SM FEW050 08/02 A3012";

// Builds the complete request text, down to the empty line that ends the headers. Tests compare it
// as a whole, so the order, spelling and case of the headers all count. The kind is inserted
// before "s=on": "metar" gives chk_metars=on and "taf" gives chk_tafs=on. The port has to be
// passed in because the Host line repeats it.
std::string ServiceRequest(int port, const char* kind = "metar", const char* station = "KSEA") {
    return std::string("GET /adds/metars/?std_trans=standard&chk_") + kind +
           "s=on&hoursStr=most+recent+only&station_ids=" + station +
           "&submitmet=Submit HTTP/1.1\r\n"
           "Host: 127.0.0.1:" +
           std::to_string(port) +
           "\r\n"
           "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5,1; en-US; rv:1.9"  // a version, split for the address check
           ".0.16)\r\n"
           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
           "Accept-Language: en-us,en;q=0.5\r\n"
           "Accept-Charset: ISO-8859-1,utf-8;q=0.7,*;q=0.7\r\n"
           "Keep-Alive: 300\r\n"
           "Connection: keep-alive\r\n\r\n";
}

// Gives each test a fresh weather state and session, since both are globals that outlive a test.
// No data file is set and no Internet answer is given here, so each test opens just the source it
// is about.
class WeatherFetchTest : public SimRootFixture {
protected:
    // Reused by every call in a test, so it holds the text of the latest fetch only.
    char out[StationWeatherSize];

    // The base set-up runs first because the folder made at the end lies below its root.
    void SetUp() override {
        SimRootFixture::SetUp();
        ResetWeatherState();
        ResetWeatherSession();
        win::ClearAnswers();
        win::ClearDialogLog();
        // This word is repeated in the questions to the pilot, as in "Your (none) data is 2...".
        std::strcpy(Profile.MetarType, "(none)");
        // The age limit in hours. The ages used in the tests, such as 13 and 20, are chosen around
        // it.
        Profile.MetarStale = 12;
        LogMessage("weather test");
        std::filesystem::create_directories(root / "SIM/Skyhollow/Data/Metars");
    }
    // Drops answers a test queued but did not use, which would otherwise answer a question in the
    // next test.
    void TearDown() override {
        win::ClearAnswers();
        SimRootFixture::TearDown();
    }

    // The pilot allowed live weather; the service (and the site) answer here.
    void Internet(const LocalServer& service, const LocalServer* site = nullptr) {
        // Setting the answer directly means that no question has to be answered first.
        WeatherSession.Internet = win::IDYES;
        // The host setting carries the port as well, since the local server does not listen on the
        // standard one. The site's host is written only when a site is given.
        std::snprintf(Options.Wxsite2, sizeof Options.Wxsite2, "127.0.0.1:%d", service.port());
        if (site) std::snprintf(Options.Wxsite1, sizeof Options.Wxsite1, "127.0.0.1:%d", site->port());
        // No shared weather text in these runs: the file is there without
        // the station.
        WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", "NONE AVAILABLE\n");
    }
    // A file that does not exist reads as an empty string, so a missing cache shows up as a failed
    // comparison and not as an exception.
    std::string Cache(const std::string& name) const {
        return CoreRead(root / "SIM/Skyhollow/Data/Metars" / name);
    }
    // Binary mode keeps line ends as they are on disk, so the tests can check the exact bytes
    // written.
    static std::string CoreRead(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Dates a file hours before the program's clock.
    void Age(const std::string& rel, int hours) const {
        // The age is counted back from win::Time(), not from the system clock, so that it agrees
        // with the clock the program reads. The file clock may have another epoch, hence the
        // conversion. Writing a file sets its time anew, so this has to be called after the file
        // is written.
        const auto when = std::chrono::sys_seconds(std::chrono::seconds(win::Time())) - std::chrono::hours(hours);
        std::filesystem::last_write_time(root / rel, std::chrono::file_clock::from_sys(when));
    }
    // Joins each logged box as "caption | text", in the order shown. Its size thus also tells how
    // many questions were asked since the log was last cleared.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> v;
        for (const win::DialogRecord& r : win::DialogLog()) v.push_back(r.caption + " | " + r.text);
        return v;
    }
};

} // namespace

// A service host is set and would answer with a good report, but the session holds no permission.
// The fetch must return -1 with the "no weather" text, show no box and send no request.
TEST_F(WeatherFetchTest, WithoutADataFileOrLeaveNoSourceIsUsed) {
    LocalServer service({Whole(HttpReply(200, Metar))});
    std::snprintf(Options.Wxsite2, sizeof Options.Wxsite2, "127.0.0.1:%d", service.port());
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), -1);
    EXPECT_STREQ(out, "KSEA NO WX AVAILABLE\n");
    EXPECT_TRUE(Logged("KSEA NO WX AVAILABLE (UIW:7, UIWX:1)"));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(service.requests().empty());
}

// The answer to the box is kept for the session: a second fetch, for another station and another
// dispatch field, shows no new box. Resetting the session makes the question come up again.
TEST_F(WeatherFetchTest, AMissingDataFileAsksOnceForLiveWeather) {
    Profile.MetarFormat = 2;
    std::strcpy(Profile.MetarData, "C:\\SIM\\Weather\\missing.txt");
    std::strcpy(Profile.MetarFormat2Folder, Profile.MetarData);
    // Answers are queued before the call that shows the box, since the fetch asks in the middle of
    // its work.
    win::PushAnswer("no");
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), -1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], "Weather Data | Your (none) weather data file was not found here:\nC:\\SIM\\Weather\\missing.txt"
                          "\n\nSelect 'Yes' or 'No' to use (or not use) live Internet weather data for this session.\n\n"
                          "You should correct the information in the 'Profiles and Settings' tab\nand 'Weather and "
                          "Hazard Options' screen, then restart the Administrator.");
    EXPECT_TRUE(Logged("(none) weather data file was not found. Option 7 was chosen."));
    EXPECT_EQ(FetchStationWeather(WxDispatchDestMetar, "metar", "KPDX", out), -1);
    EXPECT_EQ(Boxes().size(), 1u);

    // Yes opens the Internet sources for the run.
    ResetWeatherSession();
    LocalServer service({Whole(HttpReply(200, std::string("<code>") + Metar + "</code>"))});
    Internet(service);
    // Takes back the permission that Internet() just gave. Otherwise the fetch could succeed
    // without the "yes" queued below, and the test would prove nothing about the box.
    WeatherSession.Internet = win::IDNO;
    win::PushAnswer("yes");
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
    EXPECT_TRUE(Logged("(none) weather data file was not found. Option 6 was chosen."));
}

// The file is 20 hours old against a limit of 12, so the pilot is asked. "No" leaves the fetch
// without a source and gives -1, while "yes" returns the report from the same file.
TEST_F(WeatherFetchTest, OldDataFileIsUsedOnlyWhenThePilotAgrees) {
    Profile.MetarFormat = 2;
    std::strcpy(Profile.MetarData, "C:\\SIM\\Weather\\metars.txt");
    std::strcpy(Profile.MetarFormat2Folder, Profile.MetarData);
    WriteHost("SIM/Weather/metars.txt", std::string(Metar) + "\n");
    Age("SIM/Weather/metars.txt", 20);
    win::PushAnswer("no");
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), -1);
    ASSERT_EQ(Boxes().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Just the first digit of the age is fixed, which allows for 20 as well as 21 hours.
    EXPECT_EQ(Boxes()[0].rfind("Weather Data | Your (none) data is 2", 0), 0u);
    EXPECT_NE(Boxes()[0].find(" hours old.  Do you want to use it?"), std::string::npos);

    ResetWeatherSession();
    win::PushAnswer("yes");
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
    // Agreed once, not asked again.
    EXPECT_GT(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), 5);
    // One box came before the session was reset and one after it. The third fetch added none.
    EXPECT_EQ(Boxes().size(), 2u);

    // With no age limit the data file is used however old.
    ResetWeatherSession();
    win::ClearDialogLog();
    Profile.MetarStale = 0;
    EXPECT_GT(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), 5);
    EXPECT_TRUE(Boxes().empty());
    // The limit is put back so that the 40 hours of the next file would count as too old if its
    // name did not exempt it.
    Profile.MetarStale = 12;

    // A file of the ISO program is never stale.
    ResetWeatherSession();
    win::ClearDialogLog();
    std::strcpy(Profile.MetarData, "C:\\SIM\\Weather\\ISO_metars.txt");
    std::strcpy(Profile.MetarFormat2Folder, Profile.MetarData);
    WriteHost("SIM/Weather/ISO_metars.txt", std::string(Metar) + "\n");
    Age("SIM/Weather/ISO_metars.txt", 40);
    EXPECT_GT(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), 5);
    EXPECT_TRUE(Boxes().empty());
}

// Follows one report from the page to the caller's buffer, to Weather.CurrentMetar and to the
// cache file, where a line break is added. The second fetch must then be answered without another
// request.
TEST_F(WeatherFetchTest, TheServiceIsAskedOnceAndItsAnswerCached) {
    LocalServer service({Whole(HttpReply(200, std::string("<html><code>") + Metar + "</code></html>"))});
    Internet(service);
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
    EXPECT_STREQ(Weather.CurrentMetar, Metar);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0], ServiceRequest(service.port()));
    EXPECT_EQ(Cache("NOAA_metar_KSEA.txt"), std::string(Metar) + "\n");
    EXPECT_TRUE(Logged("Downloading NOAA METAR for KSEA"));
    EXPECT_TRUE(Logged("Metar found"));

    // Empties the text held in memory, so the second answer cannot come from there.
    Weather.CurrentMetar[0] = '\0';
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
    EXPECT_EQ(service.requests().size(), 1u);
}

// The reply is cut in the two places where a partial read would do the most harm. The first cut is
// 10 characters after the start of "<code>", directly behind "KSEA"; the second splits "A3012"
// into "A3" and "012". A reader that took the first piece for the whole would find a station
// without a report.
TEST_F(WeatherFetchTest, AReplyInPiecesIsReadWhole) {
    const std::string body = std::string("<html><p>latest</p><code>") + Metar + "</code></html>";
    const std::string reply = HttpReply(200, body);
    const size_t cut1 = reply.find("<code>") + 10, cut2 = reply.find("A3012") + 2;
    LocalServer service({Reply{{Piece{0, reply.substr(0, cut1)}, Piece{150, reply.substr(cut1, cut2 - cut1)},
                                Piece{150, reply.substr(cut2)}}}});
    Internet(service);
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
}

// A station becomes part of a request line and of a cache file name, so line breaks, slashes,
// blanks and percent signs must be refused before either is made. A code of three letters is
// treated differently: it gives 0, while the refused ones give -1.
TEST_F(WeatherFetchTest, StationsThatCannotBeAskedForNeverReachTheServices) {
    LocalServer service({Whole(HttpReply(200, Metar))});
    Internet(service);
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "SEA", out), 0);
    for (const char* bad : {"KS\r\nX", "KS/../X", "K SE", "KSEAX", "", "K%sA"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", bad, out), -1);
        const std::string text = out;
        const size_t tail = text.find(" NO WX AVAILABLE\n");
        ASSERT_NE(tail, std::string::npos);
        // The message names the station, so the part before the fixed words must not carry the
        // refused characters on into the text.
        EXPECT_EQ(text.substr(0, tail).find_first_of("\r\n/ %"), std::string::npos);
    }
    // The kind is checked as well as the station: "wind" is refused for a valid station.
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "wind", "KSEA", out), -1);
    EXPECT_TRUE(service.requests().empty());
    EXPECT_EQ(std::filesystem::directory_iterator(root / "SIM/Skyhollow/Data/Metars")->path().filename(), "wx.txt");
}

// A negative answer is cached like a report and holds for as long. While it is fresh the result is
// 0 with an empty text, which differs from the -1 of a fetch that found no source.
TEST_F(WeatherFetchTest, CachedAnswersAgeAndANegativeOneGivesNoText) {
    LocalServer service({Whole(HttpReply(200, std::string("<code>") + Metar + "</code>"))});
    Internet(service);
    WriteHost("SIM/Skyhollow/Data/Metars/NOAA_metar_KSEA.txt", "KSEA NONE AVAILABLE\n");
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(service.requests().empty());

    // Older than METARSTALE: asked again, and the cache renewed.
    Age("SIM/Skyhollow/Data/Metars/NOAA_metar_KSEA.txt", 13);
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(Cache("NOAA_metar_KSEA.txt"), std::string(Metar) + "\n");

    // A cache holding another station's text is no answer either.
    WriteHost("SIM/Skyhollow/Data/Metars/NOAA_metar_KSEA.txt", "KPDX 031353Z 00000KT 10SM CLR\n");
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_EQ(service.requests().size(), 2u);
}

// A page without the station does not end the fetch. The service's failure is cached as a negative
// answer, then the site is asked and its report cached under a name of its own. The word "METAR"
// before the station is cut off, so both the buffer and the cache begin with "KSEA".
TEST_F(WeatherFetchTest, WithoutTheServicesTextTheSiteIsAskedAndBothAnswersCached) {
    LocalServer service({Whole(HttpReply(200, "<html>No data</html>"))});
    LocalServer site({Whole(HttpReply(200, std::string("<html><PRE>METAR ") + Metar + "\n</PRE></html>"))});
    Internet(service, &site);
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
    EXPECT_TRUE(Logged("No data was found"));
    EXPECT_TRUE(Logged("Downloading METAR for KSEA"));
    EXPECT_EQ(Cache("NOAA_metar_KSEA.txt"), "KSEA NONE AVAILABLE\n");
    EXPECT_EQ(Cache("JEP_metar_KSEA.txt"), std::string(Metar) + "\n");
    ASSERT_EQ(site.requests().size(), 1u);
    // Only the request line is compared here, not the headers after it.
    EXPECT_EQ(site.requests()[0].rfind(
                  "GET /jeppesen/jsp/weather/getFreeTxtWx.jsp?airports=KSEA&reports=METAR HTTP/1.1\r\n", 0),
              0u);
}

// A service that cannot be reached is not the same as one that has no data: the fetch stops with
// -1 and does not go on to the site, although the site has a good report ready.
TEST_F(WeatherFetchTest, AServiceThatCannotBeReachedEndsTheRequest) {
    LocalServer site({Whole(HttpReply(200, std::string("<PRE>") + Metar + "\n<"))});
    int closedPort = 0;
    {
        // This server exists just to obtain a port number. It is destroyed at the end of the
        // block, which leaves a port where nothing listens.
        LocalServer gone({Whole("")});
        closedPort = gone.port();
    }
    // Both hosts are first set to the working site, then the service's host is replaced by the
    // closed port.
    Internet(site, &site);
    std::snprintf(Options.Wxsite2, sizeof Options.Wxsite2, "127.0.0.1:%d", closedPort);
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), -1);
    EXPECT_TRUE(site.requests().empty());
    // An empty host is no host.
    Options.Wxsite2[0] = '\0';
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), -1);
}

// Both readers look for the station followed by a blank. In the first row "KSEAX" is passed over
// and the text starts at the second "KSEA", ending before the next "<". Line breaks and runs of
// blanks become one blank, so "031353Z\n  16008KT \n" is read as "031353Z 16008KT". For a TAF the
// service's reader drops the leading word "TAF", while the site's reader keeps it.
TEST_F(WeatherFetchTest, ReplyReaders) {
    struct Case {
        // Chooses the reader: true for SiteReplyText, false for ServiceReplyText.
        bool site;
        const char* kind;
        const char* reply;
        // An empty string means that the reader must find nothing and return 0.
        const char* want;
    } cases[] = {
        {false, "metar", "<P>KSEAX</P><CODE>KSEA 031353Z 16008KT</CODE>", "KSEA 031353Z 16008KT"},
        {false, "metar", "KSEA 031353Z 16008KT", "KSEA 031353Z 16008KT"},   // no "<": to the end
        {false, "metar", "<CODE>KSEA\n031353Z  16008KT\n</CODE>", ""},       // the station needs its blank
        {false, "metar", "<CODE>KSEA 031353Z\n  16008KT \n</CODE>", "KSEA 031353Z 16008KT"},
        {false, "taf", "<PRE>TAF KSEA 031130Z 0312/0412 17010KT\n</PRE>", "KSEA 031130Z 0312/0412 17010KT"},
        {false, "taf", "<PRE>TAF KPDX 031130Z\n</PRE>", ""},
        {false, "taf", "<PRE>TAF KSEA", ""},
        {true, "metar", "<PRE>METAR KSEA 031353Z 16008KT\n</PRE>", "KSEA 031353Z 16008KT"},
        {true, "metar", "<PRE>KSEA 031353Z 16008KT\n</PRE>", "KSEA 031353Z 16008KT"},
        {true, "metar", "<PRE>KPDX 031353Z\n</PRE>", ""},
        {true, "taf", "<![CDATA[TAF KSEA 031130Z\r\n  0312/0412 17010KT\n]]>", "TAF KSEA 031130Z 0312/0412 17010KT"},
        {true, "taf", "<![CDATA[TAF KSEA", ""},
        {true, "taf", "<![CDATA[\r\n  TAF KSEA 031130Z\n]]>", " TAF KSEA 031130Z"},   // a leading run too
    };
    // Longer than each expected text, so no row of the table is cut short by the buffer.
    char text[64];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reply);
        const int n = k.site ? SiteReplyText(k.kind, "KSEA", k.reply, text, sizeof text)
                             : ServiceReplyText(k.kind, "KSEA", k.reply, text, sizeof text);
        EXPECT_STREQ(text, k.want);
        EXPECT_EQ(n, int(std::strlen(k.want)));
    }
    // Bounded by the caller's buffer.
    const std::string longReply = "KSEA " + std::string(500, 'X');
    char small[16];
    // The reply has 505 characters. 15 of them are kept, which leaves room in the 16 for the
    // closing null, and the return value counts what was stored and not what was found.
    EXPECT_EQ(ServiceReplyText("metar", "KSEA", longReply.c_str(), small, sizeof small), 15);
}

namespace {

// Reads reports from the data file alone, without the Internet. The file is written by each test
// and is therefore fresh against the limit of 12 hours.
class NearestWxTest : public AirportFixture {
protected:
    char out[StationWeatherSize];
    void SetUp() override {
        AirportFixture::SetUp();
        ResetWeatherState();
        ResetWeatherSession();
        win::ClearAnswers();
        win::ClearDialogLog();
        Profile.MetarStale = 12;
        LogMessage("nearest test");
        // Puts the aircraft practically on KSEA, the station most of the searches start from.
        PlaceAircraft(47.449, -122.309);
        Aircraft.AircraftRange = 20000;
        Profile.MetarFormat = 2;
        std::strcpy(Profile.MetarData, "C:\\SIM\\Weather\\metars.txt");
        std::strcpy(Profile.MetarFormat2Folder, Profile.MetarData);
    }
};

// The airports lie almost on one meridian, so distances follow from the latitudes at 60 nm a
// degree. From KSEA at 47.4490, KNOW is 0.0500 degrees or 3 nm away, KBFI 0.0835 or 5 nm, and KFAR
// 0.1510 or 9 nm. KTIE shares KBFI's latitude and lies slightly east, which still rounds to 5 nm.
const char NearAirports[] =
    ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,Ground,"
    "Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways,Extra Column\n"
    "KSEA,47.4490,-122.3093,433,11901,1,1,3,Seattle-Tacoma Intl,0,11901,0,0,0,SEA,18000,180,1,1,,0,US,,,-8,\n"
    "KNOW,47.4990,-122.3093,100,5000,1,0,0,No Weather,0,5000,0,0,0,,18000,180,0,0,,0,US,,,-8,\n"
    "KBFI,47.5325,-122.3093,21,10007,1,1,3,Boeing Field,0,10007,0,0,0,BFI,18000,180,1,1,,0,US,,,-8,\n"
    "KTIE,47.5325,-122.3050,21,5000,1,0,0,Same Ring,0,5000,0,0,0,,18000,180,0,0,,0,US,,,-8,\n"
    "KFAR,47.6000,-122.3093,21,10007,1,1,3,Further,0,10007,0,0,0,,18000,180,1,1,,0,US,,,-8,\n";

} // namespace

// KSEA has a report of its own in the file, yet it is not used for a search around KSEA. KNOW at 3
// nm is nearer than KBFI but has no report, so the search goes on to the 5 nm ring. The return
// value is the distance in nm. The text is KBFI's report with the station asked for put in its
// place, and its true source and distance added in brackets.
TEST_F(NearestWxTest, TheNearestRingWithWeatherWinsAndTheStationItselfNever) {
    WriteHost("SIM/Skyhollow/Config/airports.cfg", NearAirports);
    WriteHost("SIM/Weather/metars.txt",
              "KSEA 031353Z 00000KT 10SM CLR 08/02 A3012\nKFAR 031353Z 27005KT 10SM CLR 08/02 A3012\n"
              "KTIE 031353Z 33012KT 10SM CLR 08/02 A3012\nKBFI 031353Z 16008KT 10SM FEW050 08/02 A3012\n");
    // KTIE is as far as KBFI: the first in table order wins.
    EXPECT_EQ(GetNearestWx("metar", "KSEA", out), 5);
    EXPECT_STREQ(out, "KSEA 031353Z 16008KT 10SM FEW050 08/02 A3012 [KBFI 5NM]");

    // The smallest ring first: KBFI at 2 nm before KSEA at 3.
    EXPECT_EQ(GetNearestWx("metar", "KNOW", out), 2);
    EXPECT_STREQ(out, "KNOW 031353Z 16008KT 10SM FEW050 08/02 A3012 [KBFI 2NM]");
}

// The line holds the station, its METAR and its TAF, separated by "::". The TAF starts with the
// word "TAF", so the new station name must replace "KBFI" where it stands; overwriting the first
// four characters would spoil the report.
TEST_F(NearestWxTest, AReportLedByItsOwnWordsIsRelabelledAtItsStation) {
    WriteHost("SIM/Skyhollow/Config/airports.cfg", NearAirports);
    WriteHost("SIM/Weather/metars.txt",
              "KBFI::KBFI 031353Z 16008KT 10SM FEW050 08/02 A3012::TAF KBFI 031130Z 0312/0412 17010KT\n");
    EXPECT_EQ(GetNearestWx("taf", "KSEA", out), 5);
    EXPECT_STREQ(out, "TAF KSEA 031130Z 0312/0412 17010KT [KBFI 5NM]");
}

// Without a table the search returns -1 after showing a box. The second half lets the rebuild run
// and expects the same call to go on with its result.
TEST_F(NearestWxTest, WithoutAnAirportTableTheRebuildIsOffered) {
    EXPECT_EQ(GetNearestWx("metar", "KSEA", out), -1);
    EXPECT_TRUE(Logged("APDB-GNW()"));
    ASSERT_FALSE(win::DialogLog().empty());
    EXPECT_EQ(win::DialogLog()[0].caption, "GetNearestEx");

    // After a rebuild the search walks the new table, not just the station.
    const std::filesystem::path scanner = root / "SIM/Skyhollow/bin/RidazezUzirezo.exe";
    // copy_file does not create folders, so the target folder has to exist first.
    std::filesystem::create_directories(scanner.parent_path());
    std::filesystem::copy_file(SKH_SCANNER_STANDIN, scanner);
    // The copy must be executable for the rebuild to start it.
    std::filesystem::permissions(scanner, std::filesystem::perms::owner_all);
    WriteHost("SIM/Weather/metars.txt", "KNEW 031353Z 16008KT 10SM FEW050 08/02 A3012\n");
    win::ClearDialogLog();
    // Two answers are queued because the rebuild asks more than once; they are used up in this
    // order.
    win::PushAnswers("ok,no");
    // KNEW is in no table this test wrote, so finding it at 9 nm shows that the search read the
    // rebuilt one.
    EXPECT_EQ(GetNearestWx("metar", "KSEA", out), 9);
    EXPECT_STREQ(out, "KSEA 031353Z 16008KT 10SM FEW050 08/02 A3012 [KNEW 9NM]");
}

TEST_F(WeatherFetchTest, TheSharedWeatherTextIsDownloadedOnceOverTheSession) {
    LocalServer server({Whole(HttpReply(200, std::string(Metar) + "\nKBFI 031353Z 00000KT 10SM CLR 08/02 A3012\n"))});
    // The download runs over this shared session handle, so it must be open before the first
    // fetch.
    AdminInternet = net::InternetOpen("Skyhollow", net::INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    ASSERT_NE(AdminInternet, nullptr);
    // Internet() is not used here because it would write wx.txt, and with that file in place there
    // would be nothing to download.
    WeatherSession.Internet = win::IDYES;
    std::snprintf(Options.Wxtextsite, sizeof Options.Wxtextsite, "127.0.0.1:%d", server.port());
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), int(std::strlen(Metar)));
    EXPECT_STREQ(out, Metar);
    EXPECT_TRUE(Logged("Downloading Skyhollow METAR for KSEA"));
    EXPECT_TRUE(Logged("Metar found"));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].rfind("GET /wx/wx.txt HTTP/1.1\r\n", 0), 0u);
    // The file answers the next station without a download.
    EXPECT_GT(FetchStationWeather(WxDispatchDestMetar, "metar", "KBFI", out), 5);
    EXPECT_EQ(server.requests().size(), 1u);

    // A download that fails leaves a file without stations, so later
    // requests go on to the web services.
    std::filesystem::remove(root / "SIM/Skyhollow/Data/Metars/wx.txt");
    server.Stop();
    EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), -1);   // no service host either
    EXPECT_TRUE(Logged("No data could be downloaded"));
    // This is the same text that Internet() writes to stand for a file without stations.
    EXPECT_EQ(Cache("wx.txt"), "NONE AVAILABLE\n");
    // The handle is a global. It is closed and set to null so that a later test does not meet a
    // closed session.
    net::InternetCloseHandle(AdminInternet);
    AdminInternet = nullptr;
}

// The TAF takes the same path as a METAR but is kept in Weather.CurrentTaf and in a cache file
// with "taf" in its name. The leading word "TAF" is already cut off when the text is cached.
TEST_F(WeatherFetchTest, ATafIsCutFromTheServicesPageAndAnsweredFromItsCacheNextTime) {
    LocalServer service({Whole(HttpReply(200, "<HTML><PRE>TAF KSEA 031130Z 0312/0412 17010KT P6SM SCT050\n</PRE>"))});
    Internet(service);
    const char taf[] = "KSEA 031130Z 0312/0412 17010KT P6SM SCT050";
    EXPECT_EQ(FetchStationWeather(WxDispatchTaf, "taf", "KSEA", out), int(std::strlen(taf)));
    EXPECT_STREQ(out, taf);
    EXPECT_STREQ(Weather.CurrentTaf, taf);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0], ServiceRequest(service.port(), "taf"));
    EXPECT_EQ(Cache("NOAA_taf_KSEA.txt"), std::string(taf) + "\n");
    EXPECT_GT(FetchStationWeather(WxDispatchTaf, "taf", "KSEA", out), 5);
    EXPECT_EQ(service.requests().size(), 1u);
}

// Here the limit is applied strictly: 2 hours pass a limit of 12 but not a limit of 1. A limit of
// 0 leaves only a file from the same hour, whereas for the pilot's own data file 0 means no limit
// at all. No box is involved; a text that is too old is simply passed over.
TEST_F(WeatherFetchTest, TheSharedWeatherTextIsAgedWithoutExceptions) {
    WeatherSession.Internet = win::IDYES;
    struct Case {
        int stale, hours;
        bool used;
    } cases[] = {
        {12, 2, true}, {12, 13, false}, {1, 2, false}, {0, 0, true}, {0, 2, false},   // 0: the same hour only
    };
    for (const Case& k : cases) {
        // Names the row in a failure message: a limit of 12 with an age of 13 shows as 1213.
        SCOPED_TRACE(k.stale * 100 + k.hours);
        Profile.MetarStale = k.stale;
        WriteHost("SIM/Skyhollow/Data/Metars/wx.txt", std::string(Metar) + "\n");
        Age("SIM/Skyhollow/Data/Metars/wx.txt", k.hours);
        // No web service is set up: an unused text ends at the service.
        EXPECT_EQ(FetchStationWeather(WxDispatchDepMetar, "metar", "KSEA", out), k.used ? int(std::strlen(Metar)) : -1);
    }
}
