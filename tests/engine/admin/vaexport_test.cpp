// Reporting flights to a virtual airline: VADefault.cfg (its keys, the
// protected password, the atomic write), the form encoding, the VA's
// replies, the flight's fields, and the export dialog against local plain
// and TLS servers.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft_env.h"

#include "engine/admin/flightlog.h"
#include "engine/admin/pages.h"
#include "engine/admin/vaexport.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airports.h"
#include "engine/world/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/persistence.h"
#include "platform/net/local_servers.h"
#include "platform/net/sockets.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/shell.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/admin/page_script.h"
#include "tests/engine/monitor/clean_record.h"

namespace {

using nettest::HttpReply;
using nettest::LocalServer;
using nettest::Reply;
using nettest::Whole;

const char* const SettingsFile = "C:\\FSX\\Skyhollow\\Config\\VADefault.cfg";
// The least a login reply needs to be accepted. It names no units, so these stay at 0.
const std::string LoginOk = "#Answer# connected;";

// Gives a pilot, an airline, two airports and an empty logbook, and drives the export through
// dialog 158 against servers on this machine. A test usually queues the server's replies, calls
// Configure, adds flights, opens the dialog and clicks Export, then reads the list box, the
// requests the server got and the logbook file.
class VaExportTest : public AdminAircraftEnv {
protected:
    void SetUp() override {
        AdminAircraftEnv::SetUp();
        MakeDir("C:\\FSX\\Skyhollow\\Data");
        // The password is stored under a key that belongs to the user's application data, so this
        // folder must be set before settings are written.
        win::SetAppDataFolder((c / "Users/pilot/AppData/Roaming").string());
        ResetPersistenceState();
        ResetAirlineState();
        ResetAirportState();
        ResetVaExport();
        win::ResetWindows();
        win::ResetUiScript();
        ResetFlightLogPage();
        scpy(Profile.CurrentAirline, sizeof Profile.CurrentAirline, "Demo");
        // The airline's code goes in front of the flight number: DMO345.
        scpy(Airline.Code, sizeof Airline.Code, "DMO");
        Pilots.CurrentId = 7;
        Pilots.Count = 1;
        Pilots.Pilots[0].Id = 7;
        scpy(Pilots.Pilots[0].Name, sizeof Pilots.Pilots[0].Name, "Ann Lee");
        AddAirport("KSEA", 47.45, -122.31, "Seattle Tacoma");
        AddAirport("KPDX", 45.59, -122.60, "Portland");
        Logbook.Count = 0;
    }
    void TearDown() override {
        // Windows go before the application data folder is cleared and the base environment is
        // taken down.
        win::ResetUiScript();
        win::ResetWindows();
        win::SetAppDataFolder("");
        AdminAircraftEnv::TearDown();
    }

    // The table is kept as columns joined by one row index, so every column must be filled for the
    // row taken from Count. Texts are copied unchecked and have to fit their columns.
    static void AddAirport(const char* icao, double lat, double lon, const char* name) {
        AirportColumns& t = AirportTable;
        const int i = t.Count++;
        std::strcpy(t.Icao[i], icao);
        std::strcpy(t.ListedIcao[i], icao);
        std::strcpy(t.Name[i], name);
        t.Lat[i] = lat;
        t.Lon[i] = lon;
    }
    // Appends a closed flight of 75 minutes and returns the stored record, so a caller can alter
    // it in place, as in AddFlight(2).PilotNo = 8. The code "--" stands for a normal flight and
    // "XX" for a crash.
    static FlightRecord& AddFlight(int logno, const char* code = "--") {
        FlightRecord r = CleanFlightRecord(logno, 75);
        std::strcpy(r.Code, code);
        r.OutYear = 2022;
        // Day of the year: January and February 2022 have 59 days, so day 62 is March 3 and is
        // sent as 2022-3-3.
        r.OutDay = 62;
        r.OutHour = 14;
        r.LogOutMin = 5;
        std::strcpy(r.ACType, "B738");
        std::strcpy(r.ACID, "N123");
        Logbook.Records[Logbook.Count] = r;
        // The count moves on after the index is taken, so the reference is to the record just
        // stored.
        return Logbook.Records[Logbook.Count++];
    }
    // A configured VA at a local server.
    void Configure(int serverPort, int port, const char* password = "p") {
        // Two ports meet here. The one in the site is where the server really listens; the Port
        // setting decides between plain and TLS, which lets a test server run on a free port.
        std::snprintf(VaConfig.Site, sizeof VaConfig.Site, "127.0.0.1:%d", serverPort);
        scpy(VaConfig.Name, sizeof VaConfig.Name, "Demo VA");
        scpy(VaConfig.Export, sizeof VaConfig.Export, "va/export.php");
        scpy(VaConfig.User, sizeof VaConfig.User, "u");
        scpy(VaConfig.Password, sizeof VaConfig.Password, password);
        VaConfig.Port = port;
        // Stored in the file as well as in memory. The ASSERT ends this helper only, not the test
        // that called it.
        ASSERT_EQ(WriteVaDefaults(), 1);
    }

    // Dialog 158, shown modeless so its list can be read after a run.
    win::HWND Open() {
        const win::HWND d =
            win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(158), nullptr, VaExportProc);
        EXPECT_NE(d, nullptr);
        return d;
    }
    // Goes through SendMessage, which returns when the handler is done, so a whole export run is
    // over when Click returns.
    static void Click(win::HWND d, int id) {
        win::SendMessage(d, win::WM_COMMAND, win::MAKEWPARAM(static_cast<unsigned>(id), win::BN_CLICKED),
                         reinterpret_cast<win::LPARAM>(win::GetDlgItem(d, id)));
    }
    static std::vector<std::string> ListLines(win::HWND d) {
        std::vector<std::string> out;
        const int n = static_cast<int>(win::SendDlgItemMessage(d, 1000, win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // LB_GETTEXT takes no buffer size, so this must hold the longest line that a test can
            // produce.
            char text[4096] = {};
            win::SendDlgItemMessage(d, 1000, win::LB_GETTEXT, static_cast<win::WPARAM>(i),
                                    reinterpret_cast<win::LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    static std::string Status(win::HWND d) {
        char text[512] = {};
        win::GetDlgItemText(d, 1259, text, sizeof text);
        return text;
    }
    static bool ExportEnabled(win::HWND d) { return win::IsWindowEnabled(win::GetDlgItem(d, 1)) != 0; }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    // The states kept in the logbook file.
    std::vector<int> StoredStates() {
        // Forgets the records in memory and loads the file, so the states are those that were
        // saved. It replaces the logbook, so tests call it last.
        Logbook.Count = 0;
        EXPECT_EQ(LoadLog(), 0);
        std::vector<int> out;
        for (int i = 0; i < Logbook.Count; ++i) out.push_back(Logbook.Records[i].VaState);
        return out;
    }
    static std::string Body(const std::string& request) {
        const size_t at = request.find("\r\n\r\n");
        // The body starts after the blank line, four characters on from where it was found. A
        // request without one gives an empty body.
        return at == std::string::npos ? std::string() : request.substr(at + 4);
    }
};

// Codes as the tests below show them: weight 0 is kg and 1 lb; distance 0 km, 1 sm and 2 nm;
// liquid 1 gl and 3 lb; speed 0 kh; altitude 0 m and 1 ft.
VaUnits Units(int weight, int distance, int liquid, int speed, int altitude) {
    VaUnits u{};
    u.Weight = weight;
    u.Distance = distance;
    u.Liquid = liquid;
    u.Speed = speed;
    u.Altitude = altitude;
    return u;
}

std::string Field(const std::string& body, const std::string& name) {
    // The "&" in front keeps a name from matching the end of a longer one. It also means that the
    // first field of a body cannot be found this way.
    const std::string mark = "&" + name + "=";
    const size_t at = body.find(mark);
    if (at == std::string::npos) return "<absent>";
    const size_t from = at + mark.size();
    // For the last field find gives npos; the length is then far too large and substr cuts it at
    // the end of the text.
    return body.substr(from, body.find('&', from) - from);
}

} // namespace

// ---------------------------------------------------------------- settings

TEST_F(VaExportTest, SettingsKeysAliasesAndValueEnds) {
    // Covers what ends a value, which older keys are taken for the newer ones, and what holds when
    // a key is missing: empty texts, style 0 and the secure port.
    const struct {
        const char* text;
        const char* name;
        const char* site;
        const char* exportPath;
        const char* user;
        int style, port;
    } cases[] = {
        {"NAME=Pine Air\nSITE=va.skyhollow.test\nEXPORT=fsp/export.php\nUSER=ann\nSTYLE=1\nPORT=80\n", "Pine Air",
         "va.skyhollow.test", "fsp/export.php", "ann", 1, 80},
        // The older keys, a scheme and blanks around the site, a trailing ";".
        {"MENU_NAME=Pine\nBASE_URL= http://va.skyhollow.test ;\nPATH_EXPORT=x.php;\nUSERNAME=ann;\n", "Pine",
         "va.skyhollow.test", "x.php", "ann", 0, VaSecurePort},
        // Tabs dropped from a name; ":" ends it; a site keeps its ":port".
        {"NAME=Pi\tne:Air\nSITE=va.skyhollow.test:8443\n", "Pine", "va.skyhollow.test:8443", "", "", 0, VaSecurePort},
        // Comments, short lines and unknown keys are skipped; a last line
        // without its line end is read too.
        {"; NAME=Hidden\n\nCOLOUR=red\nNAME=Shown", "Shown", "", "", "", 0, VaSecurePort},
        {"", "", "", "", "", 0, VaSecurePort},
    };
    for (const auto& k : cases) {
        VaSettings s;
        // The text is passed with its length, and its last line may lack a line end.
        ParseVaDefaults(k.text, std::strlen(k.text), &s);
        EXPECT_STREQ(s.Name, k.name) << k.text;
        EXPECT_STREQ(s.Site, k.site) << k.text;
        EXPECT_STREQ(s.Export, k.exportPath) << k.text;
        EXPECT_STREQ(s.User, k.user) << k.text;
        EXPECT_EQ(s.Style, k.style) << k.text;
        EXPECT_EQ(s.Port, k.port) << k.text;
    }
}

TEST_F(VaExportTest, PasswordIsStoredProtectedAndAPlainOneIsRewrittenOnce) {
    // No settings file yet: reading reports -1, which is not the same as an empty file.
    EXPECT_EQ(ReadVaDefaults(), -1);
    // The ":" is there on purpose: it ends a name, but it must come through in a password.
    Configure(1, VaSecurePort, "s3cret:pw");
    const std::string file = ReadText(SettingsFile);
    EXPECT_EQ(file.find("s3cret"), std::string::npos);
    // rfind from position 0 tests how the file starts. The name comes first and the other keys
    // follow in alphabetical order.
    EXPECT_EQ(file.rfind("NAME=Demo VA\nEXPORT=va/export.php\nPASSWORD=", 0), 0u) << file;
    EXPECT_NE(file.find("\nPORT=443\nSITE=127.0.0.1:1\nSTYLE=0\nUSER=u\n"), std::string::npos) << file;

    // Clears the settings in memory, so the password checked next must have come back out of the
    // file.
    ResetVaExport();
    ASSERT_EQ(ReadVaDefaults(), 1);
    EXPECT_STREQ(VaConfig.Password, "s3cret:pw");

    // A file with the password as typed: read, then stored protected.
    WriteText(SettingsFile, "NAME=Old\nPASSWORD=typed\nUSER=ann\n");
    ResetVaExport();
    ASSERT_EQ(ReadVaDefaults(), 1);
    EXPECT_STREQ(VaConfig.Password, "typed");
    // Reading is what rewrites the file: the typed password is replaced by its protected form, and
    // the next read must give the same text again.
    EXPECT_EQ(ReadText(SettingsFile).find("typed"), std::string::npos);
    ResetVaExport();
    ASSERT_EQ(ReadVaDefaults(), 1);
    EXPECT_STREQ(VaConfig.Password, "typed");

    // Another user's key does not open it: the password reads as empty.
    win::SetAppDataFolder((c / "Users/other/AppData/Roaming").string());
    ResetVaExport();
    ASSERT_EQ(ReadVaDefaults(), 1);
    EXPECT_STREQ(VaConfig.Password, "");
    EXPECT_STREQ(VaConfig.User, "ann");

    // A line break in a value never starts a key of its own.
    scpy(VaConfig.Name, sizeof VaConfig.Name, "Pine\nUSER=evil");
    ASSERT_EQ(WriteVaDefaults(), 1);
    // The search includes the line end in front: the words may remain inside the name's value but
    // must not begin a line.
    EXPECT_EQ(ReadText(SettingsFile).find("\nUSER=evil"), std::string::npos);
}

TEST_F(VaExportTest, ConfigureDialogShowsAndSavesTheSettings) {
    Configure(1, 80, "pw");
    // Changed in memory after the file was written. The script finds the box unchecked for style
    // 1, so the dialog shows the settings in memory; checking it gives style 0.
    VaConfig.Style = 1;
    std::string why;
    // The dialog's port has no field in this script, so the 80 from Configure has to survive the
    // save.
    ASSERT_TRUE(win::AddUiScript("dialog 159; expect 1018 \"Demo VA\"; expect 1012 \"pw\"; expect 1067 unchecked; "
                                 "set 1018 \"New VA\"; set 1019 \"http://va.skyhollow.test\"; set 1012 \"n&w\"; check 1067; ok",
                                 true, 1, &why))
        << why;
    EXPECT_EQ(win::DialogBox(win::ResourceModule("admin"), win::MAKEINTRESOURCE(159), nullptr, ConfigureVaProc),
              win::IDOK);
    EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
    EXPECT_EQ(VaExport.ConfigureOpen, 0);
    const std::string file = ReadText(SettingsFile);
    EXPECT_NE(file.find("NAME=New VA\n"), std::string::npos);
    // The site as typed, in memory and in the file; reading drops the scheme.
    EXPECT_STREQ(VaConfig.Site, "http://va.skyhollow.test");
    EXPECT_NE(file.find("SITE=http://va.skyhollow.test\n"), std::string::npos);
    EXPECT_NE(file.find("PORT=80\n"), std::string::npos);   // kept
    EXPECT_NE(file.find("STYLE=0\n"), std::string::npos);
    EXPECT_EQ(file.find("n&w"), std::string::npos);
    ResetVaExport();
    ASSERT_EQ(ReadVaDefaults(), 1);
    EXPECT_STREQ(VaConfig.Password, "n&w");
    EXPECT_STREQ(VaConfig.Site, "va.skyhollow.test");
}

// ---------------------------------------------------------------- encoding and replies

TEST_F(VaExportTest, FormValuesAreSentAsTheyAreButForFieldEnds) {
    // Only "&", "=" and "%" are escaped; blanks and other bytes go out unchanged. A body ends in
    // "&" and a line end, both of which count towards its length.
    EXPECT_EQ(VaLoginBody("u", "p"), "FsPAskConnexion=yes&UserName=u&Password=p&\r\n");
    EXPECT_EQ(VaLoginBody("ann lee", "a&b"), "FsPAskConnexion=yes&UserName=ann lee&Password=a%26b&\r\n");
    const struct {
        const char* in;
        const char* out;
        // A score's text differs in one point: blanks become "+". A "+" already in the text stays,
        // so "B+" looks the same in both forms.
        const char* score;   // the same as a score item's text
    } cases[] = {{"a=b", "a%3Db", "a%3Db"},         {"100%", "100%25", "100%25"},
                 {"x+y", "x+y", "x+y"},             {"Very Poor", "Very Poor", "Very+Poor"},
                 {"B+", "B+", "B+"},                {"\xC3\xA9/?#", "\xC3\xA9/?#", "\xC3\xA9/?#"},
                 {"", "", ""}};
    for (const auto& k : cases) {
        std::string out, score;
        VaEncode(k.in, &out);
        VaEncodeScoreText(k.in, &score);
        EXPECT_EQ(out, k.out) << k.in;
        EXPECT_EQ(score, k.score) << k.in;
    }
}

// Lets a test choose the score: ScoreOf takes the place of the logbook's own function in VaLog and
// returns this value for any record.
int FixedScore = 0;
int ScoreOf(int) { return FixedScore; }

TEST_F(VaExportTest, FlightResultIsSentAsTheWordOrTheGradeAndScore) {
    AddFlight(12);
    // VaLog is a global, so the real functions are kept here and put back at the end.
    const VaLogbookForm kept = VaLog;
    VaLog.score = ScoreOf;
    // Style 0 sends a word, style 1 a grade and the score, both with a "+" in front. For 87 in
    // style 1 that is "+", the grade "B+", a "+" between and "87", together "+B++87". For 66 the
    // grade "D" gives "+D+66".
    const struct {
        int style, score;
        const char* result;
    } cases[] = {{0, 66, "+Very Poor"}, {0, 87, "+Good"}, {0, 50, "+Horrible"}, {1, 87, "+B++87"}, {1, 66, "+D+66"}};
    for (const auto& k : cases) {
        VaConfig.Style = k.style;
        FixedScore = k.score;
        std::string body;
        ASSERT_EQ(VaFlightBody(0, Units(0, 0, 0, 0, 0), "", "", 0, &body), 1);
        EXPECT_EQ(Field(body, "FlightResult"), k.result) << k.style << " " << k.score;
    }
    VaLog = kept;
}

TEST_F(VaExportTest, LoginReplyGivesUnitsWelcomeLinesOrTheFailure) {
    VaUnits u;
    std::vector<std::string> lines;
    // Three failures are kept apart: nothing received, a reply without the #Answer# marker, and a
    // marked reply that does not say connected. The dialog tells the pilot different things for
    // them.
    EXPECT_EQ(ParseVaLogin("", &u, &lines), VaLoginNothing);
    EXPECT_EQ(ParseVaLogin("<html>Not here</html>", &u, &lines), VaLoginUnknown);
    EXPECT_EQ(ParseVaLogin("#Answer# Bad login;", &u, &lines), VaLoginRefused);

    ASSERT_EQ(ParseVaLogin("#Answer# connected; Weight=1 Dist=2 Liqu=1 Speed=0 Alt=1", &u, &lines), VaLoginAccepted);
    EXPECT_EQ(u.Weight, 1);
    EXPECT_EQ(u.Distance, 2);
    EXPECT_EQ(u.Liquid, 1);
    EXPECT_EQ(u.Speed, 0);
    EXPECT_EQ(u.Altitude, 1);
    EXPECT_TRUE(lines.empty());

    // The same variables are used again: Weight falls back from 1 to 0 because this reply does not
    // name it. Units after the welcome text still count, and 7 is kept although it is no known
    // altitude unit.
    ASSERT_EQ(ParseVaLogin("#Answer# connected #welcome#Hello Ann\r\nFly safe\r\n#endwelcome# Alt=7", &u, &lines),
              VaLoginAccepted);
    EXPECT_EQ(lines, (std::vector<std::string>{"Hello Ann", "Fly safe"}));
    EXPECT_EQ(u.Weight, 0);
    EXPECT_EQ(u.Altitude, 7);
}

TEST_F(VaExportTest, FlightReplyVerdicts) {
    // The answer runs from the marker to the first ";". Text before it is skipped, and "Ok -
    // Saved" after the ";" does not count, so the third reply is a refusal.
    const struct {
        const char* reply;
        int verdict;
        const char* answer;
    } cases[] = {
        {"junk #Answer# Ok - Saved; id=4", VaAnswerSaved, "#Answer# Ok - Saved"},
        {"#Answer# Flight already exist;", VaAnswerAlreadyPresent, "#Answer# Flight already exist"},
        {"#Answer# Missing aircraft; Ok - Saved", VaAnswerRefused, "#Answer# Missing aircraft"},
        {"Ok - Saved", VaAnswerRefused, "No answer was received from the VA ('#Answer#' not found)"},
    };
    for (const auto& k : cases) {
        char answer[64];
        EXPECT_EQ(ParseVaAnswer(k.reply, answer, sizeof answer), k.verdict) << k.reply;
        EXPECT_STREQ(answer, k.answer) << k.reply;
    }
    char small[8];
    // Eight bytes hold seven characters and the terminator. The verdict is still right, so it is
    // taken from the reply and not from the shortened copy.
    EXPECT_EQ(ParseVaAnswer("#Answer# Ok - Saved", small, sizeof small), VaAnswerSaved);
    EXPECT_STREQ(small, "#Answer");
}

// ---------------------------------------------------------------- the flight's fields

TEST_F(VaExportTest, FlightFieldsInOrderAndInTheUnitsAsked) {
    FlightRecord& r = AddFlight(12);
    // The assigned number is sent in the flight's id. A flight without one sends its log number,
    // as DMO12 in the export test.
    r.AssignedNo = 345;
    r.Engines = 2;
    r.EngineType = 1;
    // One hundred passengers at 170 lb and 2205 lb of cargo, which are told apart again when sent:
    // NbrPassengers=100 and 1000 kg.
    r.Payload = 100 * 170 + 2205;
    r.TakeoffWeight = 150000;
    // Negative because fuel was used: 18000 lb at the start less 8000 leaves 10000 lb at the end.
    r.FuelBurn = -8000;
    r.TakeoffFuel = 3000;
    // Tenths of a pound per gallon: 18000 lb divided by 6.7 is 2687 gallons.
    r.FuelDensity = 67;
    r.MaxAlt = 35000;
    r.AvgGS = 450;
    r.TouchdownIas = 140;
    // Hundredths of a degree, sent as 3.25.
    r.TouchdownPitch = 325;
    // Taken off the 75 minutes of the flight, which leaves 60 in the air, sent as 1:0:0.
    r.GroundMinutes = 15;
    scpy(VaConfig.User, sizeof VaConfig.User, "u");
    std::string body;
    // The distance is given in nautical miles: 112 become 207 km here and 129 statute miles below.
    ASSERT_EQ(VaFlightBody(0, Units(0, 0, 0, 0, 0), "Seattle Tacoma", "Portland", 112, &body), 1);
    // The fields before CargoWeight are compared as one text, so a change in their order shows as
    // well as one in their values.
    EXPECT_EQ(body.rfind("FsPAskToRegister=yes&UserName=u&Password=&CompanyName=Demo&PilotName=Ann Lee&"
                         "FlightId=DMO345&OnlineNetworkNbr=0&FlightDate=2022-3-3&AircraftName=B738+N123&"
                         "AircraftType=MEJ&NbrPassengers=100&",
                         0),
              0u)
        << body;
    EXPECT_EQ(Field(body, "CargoWeight"), "1000+kg");
    // 150000 lb at 0.4536 kg. In the same way 35000 ft give 10668 m, and 450 knots 833 km/h.
    EXPECT_EQ(Field(body, "StartAircraftWeight"), "68039+kg");
    EXPECT_EQ(Field(body, "DepartureIcaoName"), "KSEA+Seattle Tacoma");
    // Hour and minute are sent without leading zeros: 14:05 is 14:5:0.
    EXPECT_EQ(Field(body, "DepartureGmtHour"), "14:5:0");
    EXPECT_EQ(Field(body, "TotalAirbornTime"), "1:0:0");
    EXPECT_EQ(Field(body, "TotalDistance"), "207+km");
    EXPECT_EQ(Field(body, "MaxAltitude"), "10668+m");
    EXPECT_EQ(Field(body, "CruiseSpeed"), "833+kh");
    EXPECT_EQ(Field(body, "LandingPitch"), "3.25");
    EXPECT_EQ(Field(body, "CruiseMachSpeed"), "0.000000");
    EXPECT_EQ(Field(body, "CrashFlag"), "0");
    EXPECT_EQ(Field(body, "FlightType"), "<absent>");   // no route network
    // The last 24 characters, line end included: nothing follows this field for an airline without
    // routes.
    EXPECT_EQ(body.substr(body.size() - 24), "&BitsPenaltyDisable=0&\r\n");

    ASSERT_EQ(VaFlightBody(0, Units(1, 2, 3, 1, 1), "", "", 112, &body), 1);
    EXPECT_EQ(Field(body, "CargoWeight"), "2205+lb");
    EXPECT_EQ(Field(body, "StartFuelQuantity"), "18000+lb");
    EXPECT_EQ(Field(body, "EndFuelQuantity"), "10000+lb");
    EXPECT_EQ(Field(body, "TotalDistance"), "112+nm");
    EXPECT_EQ(Field(body, "MaxAltitude"), "35000+ft");
    // Speed and altitude 9 are no known units. The speed is then sent unconverted with nothing
    // after the "+".
    ASSERT_EQ(VaFlightBody(0, Units(1, 1, 1, 9, 9), "", "", 112, &body), 1);
    EXPECT_EQ(Field(body, "StartFuelQuantity"), "2687+gl");
    EXPECT_EQ(Field(body, "TotalDistance"), "129+sm");
    EXPECT_EQ(Field(body, "CruiseSpeed"), "450+");
}

TEST_F(VaExportTest, EconomicsFieldsFollowAnAirlineWithARouteNetwork) {
    // The first of two conditions: the fields are sent only for an airline with routes and a
    // flight of type 1, 2 or 3. The row with type 0 shows that routes alone are not enough.
    AirlineHasRoutes = 1;
    const struct {
        int type;
        const char* word;   // nullptr: the fields are left out
    } cases[] = {{1, "Cargo"}, {2, "PAX"}, {3, "Ferry"}, {0, nullptr}};
    for (const auto& k : cases) {
        // Emptied so that the new flight is record 0, the one the body is made from.
        Logbook.Count = 0;
        AddFlight(12).Type = static_cast<uint16_t>(k.type);
        std::string body;
        ASSERT_EQ(VaFlightBody(0, Units(0, 0, 0, 0, 0), "Seattle Tacoma", "Portland", 112, &body), 1);
        if (!k.word) {
            EXPECT_EQ(Field(body, "FlightType"), "<absent>") << body;
            EXPECT_EQ(body.substr(body.size() - 24), "&BitsPenaltyDisable=0&\r\n");
            continue;
        }
        // Ties the flight type to the field before it and the reputation after it; the comparisons
        // below fix the order of the rest.
        const size_t at = body.find("&BitsPenaltyDisable=0&FlightType=" + std::string(k.word) + "&CurrentReputation=");
        EXPECT_NE(at, std::string::npos) << body;
        EXPECT_LT(body.find("&CurrentReputation="), body.find("&Revenue="));
        EXPECT_LT(body.find("&Revenue="), body.find("&CrewPay="));
        EXPECT_LT(body.find("&CrewPay="), body.find("&OperationalCosts="));
        EXPECT_LT(body.find("&OperationalCosts="), body.find("&Profit="));
        // The point stands seven characters from the end, followed by six decimals, as in
        // 0.000000.
        EXPECT_EQ(Field(body, "Revenue").find('.'), Field(body, "Revenue").size() - 7) << body;   // "%f"
        EXPECT_EQ(body.substr(body.size() - 2), "\r\n");
    }
}

TEST_F(VaExportTest, ACrashSendsTheCrashFlagAndResult) {
    // The code "XX" marks a crash, which is sent as a flag and takes the place of the result's
    // word.
    AddFlight(12, "XX");
    std::string body;
    ASSERT_EQ(VaFlightBody(0, Units(0, 0, 0, 0, 0), "", "", 0, &body), 1);
    EXPECT_NE(body.find("&CrashFlag=1&"), std::string::npos);
    EXPECT_EQ(Field(body, "FlightResult"), "+Crash");
    // As grade and score, the grade's "+" stays one character of it.
    VaConfig.Style = 1;
    // Back to "--", or the record would still report a crash instead of a grade.
    Logbook.Records[0].Code[0] = '-';
    Logbook.Records[0].Code[1] = '-';
    ASSERT_EQ(VaFlightBody(0, Units(0, 0, 0, 0, 0), "", "", 0, &body), 1);
    const std::string result = Field(body, "FlightResult");
    ASSERT_GE(result.size(), 3u);
    EXPECT_EQ(result[0], '+');
    EXPECT_NE(result.find('+', 1), std::string::npos) << result;
}

// ---------------------------------------------------------------- the dialog

TEST_F(VaExportTest, StatusLineCountsTheCurrentPilotsClosedUnsentFlights) {
    // Follows the status line and the Export button through three openings: no settings, settings
    // but no flights, and a mixed logbook. The window is opened anew each time because the state
    // is worked out as the dialog opens.
    win::HWND d = Open();
    EXPECT_EQ(Status(d), "(You must configure your Virtual Airline first)");
    EXPECT_FALSE(ExportEnabled(d));
    win::DestroyWindow(d);

    Configure(1, VaSecurePort);
    d = Open();
    EXPECT_EQ(Status(d), "You have no flights ready for export to Demo VA");
    EXPECT_FALSE(ExportEnabled(d));
    win::DestroyWindow(d);

    // Of the four, only the first counts: the second belongs to pilot 8, the third is still open
    // and the fourth has been sent.
    AddFlight(1);
    AddFlight(2).PilotNo = 8;
    AddFlight(3).Status = 0;
    AddFlight(4).VaState = 1;
    d = Open();
    EXPECT_EQ(Status(d), "You have 1 flight ready for export to Demo VA");
    EXPECT_TRUE(ExportEnabled(d));
    EXPECT_EQ(VaExport.Busy, 1);
    Click(d, 1087);   // every record, every pilot
    // Flights 1 and 4. The button cleared the mark of 4, but the line still counts only the
    // current pilot's closed flights.
    EXPECT_EQ(Status(d), "You have 2 flights ready for export to Demo VA");
    EXPECT_EQ(Logbook.Records[1].VaState, 0);
    EXPECT_EQ(FlightLog.LogChanged, 1);
    Click(d, 1088);
    EXPECT_EQ(Status(d), "You have no flights ready for export to Demo VA");
    // The other button marks the whole logbook as sent, the open flight and the other pilot's
    // included.
    for (int i = 0; i < Logbook.Count; ++i) EXPECT_EQ(Logbook.Records[i].VaState, 1);
    Click(d, win::IDCANCEL);
    // Busy holds for as long as the dialog is open and must fall when it closes.
    EXPECT_EQ(VaExport.Busy, 0);
}

TEST_F(VaExportTest, PlainExportPostsLoginAndFlightsAndKeepsTheMarks) {
    // One reply for each request, in order: the login and then three flights, one with each
    // verdict.
    LocalServer server({Whole(HttpReply(200, "#Answer# connected; Weight=1 #welcome#Welcome aboard\r\n#endwelcome#")),
                        Whole(HttpReply(200, "#Answer# Ok - Saved;")),
                        Whole(HttpReply(200, "#Answer# Flight already exist;")),
                        Whole(HttpReply(200, "#Answer# No such pilot;"))});
    // The "&" would end the field if it were sent as it is. It goes out as a%26b, and that longer
    // form is also what the log must hide.
    Configure(server.port(), VaPlainPort, "a&b");
    // Puts the requests into the log, which is read further down.
    Options.EnableDiscoveryLogging = 1;
    AddFlight(12);
    AddFlight(13);
    AddFlight(14);
    const win::HWND d = Open();
    Click(d, 1);
    const std::vector<std::string> lines = ListLines(d);
    const std::string site = "127.0.0.1:" + std::to_string(server.port());
    // Stops the test here if lines are missing, since the next checks index into the list.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Connecting to " + site + "...");
    EXPECT_NE(lines[1].find("port 80"), std::string::npos) << lines[1];
    EXPECT_TRUE(Has(lines, "Welcome aboard"));
    EXPECT_TRUE(Has(lines, "Starting Export..."));
    EXPECT_TRUE(Has(lines, "Flight 12 Exported Successfully."));
    EXPECT_TRUE(Has(lines, "Flight 13 Already Exists in Database."));
    EXPECT_TRUE(Has(lines, "Flight 14 was NOT exported; the reply was: #Answer# No such pilot"));
    // Only the newly saved flight counts; the one already in the VA's database is kept in its own
    // counter.
    EXPECT_EQ(lines.back(), "A total of 1 were exported.");
    EXPECT_EQ(FlightLog.LogChanged, 1);
    EXPECT_EQ(VaExport.Saved, 1);
    EXPECT_EQ(VaExport.AlreadyPresent, 1);

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    // The request line carries the full address, not just the path. 48 is the length of the login
    // body with its line end.
    EXPECT_EQ(requests[0], "POST http://" + site +
                               "/va/export.php HTTP/1.1\r\nAccept: */*\r\nContent-Type: "
                               "application/x-www-form-urlencoded\r\nUser-Agent: Skyhollow 1.8.3\r\nHost: " +
                               site + "\r\nContent-Length: 48\r\nCache-Control: no-cache\r\n\r\n"
                               "FsPAskConnexion=yes&UserName=u&Password=a%26b&\r\n");
    EXPECT_EQ(Body(requests[1]).rfind("FsPAskToRegister=yes&UserName=u&Password=a%26b&CompanyName=Demo&", 0), 0u);
    EXPECT_EQ(Field(Body(requests[1]), "FlightId"), "DMO12");
    EXPECT_EQ(Field(Body(requests[1]), "StartAircraftWeight"), "0+lb");   // the VA asked for pounds
    // The logged requests show the password as asterisks.
    const std::string log = ReadHost(win::HostPath(Log.LogPath));
    // Five asterisks for the five characters of a%26b.
    EXPECT_NE(log.find("FsPAskConnexion=yes&UserName=u&Password=*****&"), std::string::npos);
    EXPECT_NE(log.find("FsPAskToRegister=yes&UserName=u&Password=*****&"), std::string::npos);
    EXPECT_EQ(log.find("a%26b"), std::string::npos);
    win::DestroyWindow(d);
    // 1 is sent and 2 already there. The refused flight stays at 0, so it is offered again at the
    // next export.
    EXPECT_EQ(StoredStates(), (std::vector<int>{1, 2, 0}));

    // The Flight Log page shows what the VA answered.
    WriteText("C:\\FSX\\Skyhollow\\Airlines\\DEMO.cfg", "NAME=Demo Air\nCODE=DMO\nSHORTNAME=Demo\n");
    const win::HWND page =
        win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(136), nullptr, FlightLogProc);
    ASSERT_NE(page, nullptr);
    // The three states 1, 2 and 0 as the page words them: a flight that was refused shows as
    // merely closed.
    EXPECT_EQ(ListCellText(page, 1000, 0, 1), "Sent");
    EXPECT_EQ(ListCellText(page, 1000, 1, 1), "Already Sent");
    EXPECT_EQ(ListCellText(page, 1000, 2, 1), "Closed");
    win::DestroyWindow(page);
}

TEST_F(VaExportTest, SecurePortUsesTlsAndHttps) {
    std::filesystem::create_directories(c / "pki");
    // Makes a certificate authority for the test and a certificate for 127.0.0.1. The variable
    // SKH_TRUST_STORE makes the client accept that authority, and only for the first half of the
    // test.
    nettest::TestPki pki((c / "pki").string());
    const nettest::ServerIdentity id = pki.Issue("127.0.0.1", "va");
    ::setenv("SKH_TRUST_STORE", pki.caFile().c_str(), 1);
    LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;"))}, &id);
    // The server's own port is a free one; the Port setting of 443 is what selects TLS and https.
    Configure(server.port(), VaSecurePort);
    AddFlight(12);
    const win::HWND d = Open();
    Click(d, 1);
    const std::vector<std::string> lines = ListLines(d);
    ::unsetenv("SKH_TRUST_STORE");
    EXPECT_TRUE(Has(lines, "Flight 12 Exported Successfully."));
    for (const std::string& l : lines) EXPECT_EQ(l.find("port 80"), std::string::npos) << l;
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].rfind("POST https://127.0.0.1:" + std::to_string(server.port()) + "/va/export.php HTTP/1.1\r\n", 0),
              0u);
    // The handshake succeeded on its first try, so no attempt with the certificate was turned down
    // on the way.
    EXPECT_EQ(server.failedHandshakes(), 0);
    win::DestroyWindow(d);

    // A server the trust store does not vouch for is never sent the login.
    LocalServer unknown({Whole(HttpReply(200, LoginOk))}, &id);
    // The same certificate as before, but the trust store is no longer named, so the connection
    // has to fail.
    Configure(unknown.port(), VaSecurePort);
    win::ClearDialogLog();
    const win::HWND e = Open();
    Click(e, 1);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"VA Export HTTPS Connect | Unable to connect to host https://127.0.0.1:" +
                                                       std::to_string(unknown.port())});
    // No request arrived: the handshake failed before the user name and password could go out.
    EXPECT_TRUE(unknown.requests().empty());
    EXPECT_EQ(VaExport.Busy, 0);
    win::DestroyWindow(e);
}

TEST_F(VaExportTest, AFailureMidRunKeepsTheFlightsAlreadyAccepted) {
    Reply dropped;   // the connection closes without a reply
    // Login, an accepted flight and a broken connection, so the failure comes when part of the
    // work is done.
    LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;")), dropped});
    Configure(server.port(), VaPlainPort);
    AddFlight(12);
    AddFlight(13);
    const win::HWND d = Open();
    Click(d, 1);
    const std::vector<std::string> lines = ListLines(d);
    EXPECT_TRUE(Has(lines, "Flight 12 Exported Successfully."));
    EXPECT_EQ(lines.back(), "Send timed out...disconnected");
    EXPECT_EQ(VaExport.Busy, 0);
    win::DestroyWindow(d);
    // Flight 12 was saved as sent before the connection broke, so the next export will not post it
    // again. Flight 13 is still to go.
    EXPECT_EQ(StoredStates(), (std::vector<int>{1, 0}));
}

TEST_F(VaExportTest, RepliesWithoutAnHttpHeadAreReadAsTheyCame) {
    // Whole sends these bytes as they stand, without status line or headers. They must be taken as
    // the answer and not be dropped for lack of a head.
    LocalServer server({Whole("#Answer# connected; Weight=1\n"), Whole("<html>Server error</html>\n"),
                        Whole("#Answer# Ok - Saved;\n")});
    Configure(server.port(), VaPlainPort);
    AddFlight(12);
    AddFlight(13);
    const win::HWND d = Open();
    Click(d, 1);
    const std::vector<std::string> lines = ListLines(d);
    EXPECT_TRUE(Has(lines, "Starting Export..."));
    // A reply without the marker fails that flight only. The run goes on to flight 13, unlike a
    // bad reply to the login, which ends it.
    EXPECT_TRUE(Has(lines, "Flight 12 was NOT exported; the reply was: No answer was received from the VA ('#Answer#' "
                           "not found)"));
    EXPECT_TRUE(Has(lines, "Flight 13 Exported Successfully."));
    EXPECT_EQ(lines.back(), "A total of 1 were exported.");
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(Field(Body(requests[2]), "StartAircraftWeight"), "0+lb");   // the login's units held
    win::DestroyWindow(d);
    // The failed flight keeps 0 although a later one succeeded.
    EXPECT_EQ(StoredStates(), (std::vector<int>{0, 1}));
}

TEST_F(VaExportTest, TheRunPostsEveryFlightThatIsNotOpen) {
    LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;")),
                        Whole(HttpReply(200, "#Answer# Ok - Saved;"))});
    Configure(server.port(), VaPlainPort);
    AddFlight(12);
    // Status 2 is neither open nor counted as closed. The status line leaves it out, but the run
    // posts it; only status 0 is held back.
    AddFlight(13).Status = 2;
    AddFlight(14).Status = 0;
    const win::HWND d = Open();
    EXPECT_EQ(Status(d), "You have 1 flight ready for export to Demo VA");   // the closed ones
    Click(d, 1);
    const std::vector<std::string> lines = ListLines(d);
    EXPECT_TRUE(Has(lines, "Flight 12 Exported Successfully."));
    EXPECT_TRUE(Has(lines, "Flight 13 Exported Successfully."));
    EXPECT_EQ(lines.back(), "A total of 2 were exported.");
    // The login and two flights: the open flight 14 was not posted.
    EXPECT_EQ(server.requests().size(), 3u);
    win::DestroyWindow(d);
    EXPECT_EQ(StoredStates(), (std::vector<int>{1, 1, 0}));
}

TEST_F(VaExportTest, LoginFailuresEndTheRun) {
    // Each reply is the answer to the login. The line shown last must tell a reply that could not
    // be understood from a refused login.
    const struct {
        std::string reply;
        const char* line;
        bool raw = false;   // sent as it is, not as an HTTP reply
    } cases[] = {
        {"<html>Welcome</html>", "Invalid or Unknown Answer from Host... Check Your Administrator Log... Disconnected"},
        {"#Answer# wrong password;", "Invalid Username or Password...Disconnected"},
        // More than the reply buffer holds is no answer, not a time-out.
        {"#Answer# connected; " + std::string(70000, 'x'),
         "Invalid or Unknown Answer from Host... Check Your Administrator Log... Disconnected"},
        // A reply with an empty body came: no answer in it, but no time-out either.
        {"", "Invalid or Unknown Answer from Host... Check Your Administrator Log... Disconnected"},
        // Bytes without an HTTP head are the answer itself.
        {"<html>Welcome</html>\n", "Invalid or Unknown Answer from Host... Check Your Administrator Log... Disconnected",
         true},
        {"#Answer# wrong password;\n", "Invalid Username or Password...Disconnected", true},
    };
    for (const auto& k : cases) {
        // A new server for each row, giving a single reply.
        LocalServer server({Whole(k.raw ? k.reply : HttpReply(200, k.reply))});
        Configure(server.port(), VaPlainPort);
        Logbook.Count = 0;
        AddFlight(12);
        const win::HWND d = Open();
        Click(d, 1);
        const std::vector<std::string> lines = ListLines(d);
        EXPECT_EQ(lines.back(), k.line);
        // Only the login was posted, so no flight goes out after a failed one and the flight stays
        // unsent.
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(Logbook.Records[0].VaState, 0);
        win::DestroyWindow(d);
    }

    // Nothing listening: the box names the scheme.
    int freePort = 0;
    {
        // Takes a free port and gives it up again at the end of the block, so that nothing listens
        // on it when the export connects.
        LocalServer gone({Whole("")});
        freePort = gone.port();
    }
    Configure(freePort, VaPlainPort);
    win::ClearDialogLog();
    const win::HWND d = Open();
    Click(d, 1);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"VA Export Connect | Unable to connect to host http://127.0.0.1:" +
                                                       std::to_string(freePort)});
    win::DestroyWindow(d);

    // A site that would change the request's lines is refused, and the pilot is told why.
    scpy(VaConfig.Site, sizeof VaConfig.Site, "va example.test");
    ASSERT_EQ(WriteVaDefaults(), 1);
    win::ClearDialogLog();
    const win::HWND e = Open();
    Click(e, 1);
    EXPECT_TRUE(Has(ListLines(e), "The VA site or export script holds blanks or control characters; correct it "
                                  "under Configure."));
    EXPECT_EQ(MessageBoxes(),
              std::vector<std::string>{"VA Export Connect | Unable to connect to host http://" + std::string(VaConfig.Site)});
    win::DestroyWindow(e);
}

TEST_F(VaExportTest, AnUnknownAirportEndsTheRunBeforeItsPost) {
    LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;"))});
    Configure(server.port(), VaPlainPort);
    AddFlight(12);
    // Changes the departure airport of the stored record, since AddFlight returns a reference to
    // it.
    std::strcpy(AddFlight(13).SRC, "ZZZZ");
    // A file with its header and no airports: the table loads, and ZZZZ is simply not in it.
    // Without the file the export would ask for a rebuild, which is the next test.
    WriteText("C:\\FSX\\Skyhollow\\Config\\airports.cfg", AirportsHeader + std::string("\n"));
    const win::HWND d = Open();
    Click(d, 1);
    EXPECT_TRUE(Has(ListLines(d), "Flight 12 Exported Successfully."));
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{
                                  "Export | The Departure ICAO ( ZZZZ ) was not found in the Airline's database. Exp-1"});
    // The login and flight 12. The airport is looked up before the post, so nothing of flight 13
    // was sent.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(Logbook.Records[1].VaState, 0);
    win::DestroyWindow(d);
    EXPECT_EQ(StoredStates(), (std::vector<int>{1, 0}));   // the flight sent before stays sent
}

TEST_F(VaExportTest, AnUnloadableAirportTableAsksForTheRebuild) {
    // No airports.cfg: an airport outside the table cannot be looked up.
    {
        // Cancel: the flight goes with an empty airport name.
        LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;"))});
        Configure(server.port(), VaPlainPort);
        std::strcpy(AddFlight(12).SRC, "ZZZZ");
        win::ClearDialogLog();
        // Declines the rebuild, which does not stop the run.
        win::PushAnswers("cancel");
        const win::HWND d = Open();
        Click(d, 1);
        EXPECT_EQ(MessageBoxes(),
                  std::vector<std::string>{"Flights | Unable to Load Airport Database.\nClick 'OK' to rebuild."});
        EXPECT_TRUE(Has(ListLines(d), "Flight 12 Exported Successfully."));
        const std::vector<std::string> requests = server.requests();
        ASSERT_EQ(requests.size(), 2u);
        // The code goes out with nothing after the "+". The other airport is in the table and
        // keeps its name, but with one end unknown the distance is 0.
        EXPECT_EQ(Field(Body(requests[1]), "DepartureIcaoName"), "ZZZZ+");
        EXPECT_EQ(Field(Body(requests[1]), "ArrivalIcaoName"), "KPDX+Portland");
        EXPECT_EQ(Field(Body(requests[1]), "TotalDistance"), "0+km");
        // The number in brackets tells the answers apart in the log: 0 after Cancel, 1 after OK in
        // the second half.
        EXPECT_NE(ReadHost(win::HostPath(Log.LogPath)).find("APDB-DlgE(0)"), std::string::npos);
        win::DestroyWindow(d);
    }
    {
        // OK, then a rebuild that does not succeed: the run ends before the post.
        LocalServer server({Whole(HttpReply(200, LoginOk)), Whole(HttpReply(200, "#Answer# Ok - Saved;"))});
        Configure(server.port(), VaPlainPort);
        // Drops the flight of the first half, so that record 0 is flight 13, this time with an
        // unknown arrival.
        Logbook.Count = 0;
        std::strcpy(AddFlight(13).DST, "ZZZZ");
        win::ClearDialogLog();
        // OK to the rebuild, then no to running MakeRwys.exe first. The rebuild finds nothing to
        // work from and fails.
        win::PushAnswers("ok,no");
        const win::HWND d = Open();
        Click(d, 1);
        const std::vector<std::string> boxes = MessageBoxes();
        // At least two, since more boxes may follow from the failed rebuild; only the first two
        // are fixed.
        ASSERT_GE(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], "Flights | Unable to Load Airport Database.\nClick 'OK' to rebuild.");
        EXPECT_EQ(boxes[1], "Skyhollow Airport Database Check | Click 'Yes' to run MakeRwys.exe before rebuilding.\n");
        // Only the login was posted. Having asked for a rebuild, the pilot does not get the flight
        // sent with an empty name.
        EXPECT_EQ(server.requests().size(), 1u);
        EXPECT_EQ(Logbook.Records[0].VaState, 0);
        EXPECT_EQ(VaExport.Busy, 0);
        EXPECT_NE(ReadHost(win::HostPath(Log.LogPath)).find("APDB-DlgE(1)"), std::string::npos);
        win::DestroyWindow(d);
    }
}
