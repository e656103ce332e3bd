// The demo flight with the older gauge in the panel: simhost flies it with
// Skyhollow and Qorm, clicking the gauge's keys from its script and saving
// its frames, and again as FS2004 with Qorm9 alone; and the flight the
// older Administrator dispatches, which the older gauge then resumes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/common/logbook.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing and one that is empty both give an empty string, so callers check the
// size or content before they index into it.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A last line without a newline is kept, and a final newline adds no empty line. A carriage return
// would stay on its line. A missing file gives an empty list.
std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> out;
    std::ifstream in(p);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Compares whole lines, unlike the shows helpers in the tests, which accept a part. An
// EXPECT_FALSE on it therefore says only that this exact line is absent.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

// What a finished run leaves for the test to examine. The folder is still on disk when Fly
// returns, and the calling test removes it.
struct FlightRun {
    fs::path dir, root, frames;
    // The raw status of std::system, not the exit code: on Linux an exit with 2 arrives here as
    // 512. Only the comparison with 0 is meaningful as it stands.
    int rc = -1;
    std::string out;
};

// Builds a fresh product copy, writes the scenario, runs simhost to its end and collects its
// status and output. The tag goes into the folder name and keeps the runs of one process apart;
// the process id does so between processes.
FlightRun Fly(const std::string& tag, const std::string& scenarioHead, const char* modules, const char* moduleDir) {
    FlightRun r;
    r.dir = fs::temp_directory_path() / ("skh-demo-qorm-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(r.dir);
    fs::create_directories(r.dir);
    r.root = r.dir / "root";
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", r.root, fs::copy_options::recursive);
    // The older gauge's own files, in the older formats, as the demo run
    // puts them over the copy's.
    const auto over = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(r.root / "legacy/Config", r.root / "Skyhollow/Config", over);
    fs::copy(r.root / "legacy/Aircraft", r.root / "Skyhollow/Aircraft", over);
    // The head comes straight before the scenario's first line, so a head that isn't empty has to
    // end in a newline, as "simulator fs2004\n" does.
    std::ofstream(r.dir / "flight.scn") << scenarioHead << ReadAll(r.root / "legacy/KSEA_KPDX.scn");
    r.frames = r.dir / "frames";
    // The modules file is looked up in the copy's legacy folder, while moduleDir is the folder of
    // the built modules. Clearing the SKH variables leaves the options as the one source of these
    // settings.
    const std::string cmd = "SKH_SIM_SOCKET='" + (r.dir / "sim.sock").string() +
                            "' env -u SKH_DRIVES -u SKH_CWD -u SKH_MODULE_PATH '" SIMHOST_EXE "' --root '" +
                            r.root.string() + "' --scenario '" + (r.dir / "flight.scn").string() +
                            "' --modules '" + (r.root / "legacy" / modules).string() +
                            "' --module-path '" + moduleDir + "' --device-script '" +
                            (r.root / "legacy" / "qorm.script").string() + "' --gauge-frames '" + r.frames.string() +
                            "' > '" + (r.dir / "out.txt").string() + "' 2>&1";
    r.rc = std::system(cmd.c_str());
    r.out = ReadAll(r.dir / "out.txt");
    return r;
}

TEST(DemoLegacyFlight, TheOlderGaugeFliesTheDemoFlightBesideTheModule) {
    const FlightRun r = Fly("fsx", "", "dll.xml", QORM_DIR);
    ASSERT_EQ(r.rc, 0) << r.out;
    const std::vector<std::string> log = Lines(r.root / "Skyhollow/Config/Qorm.log");
    // Asserted because front() and back() on an empty list are undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Qorm Initialization Log: 1.2.0");
    EXPECT_EQ(log.back(), "Qorm Shutdown Complete");
    EXPECT_TRUE(Has(log, "SimConnect Initialized Successfully"));
    EXPECT_TRUE(Has(log, "FSX FSUIPC Initialized Successfully"));
    EXPECT_TRUE(Has(log, "LoadCfg() = 1"));
    // The current module answers its link check with 8: no link.
    EXPECT_FALSE(Has(log, "Qorm Link to Skyhollow.dll established"));
    EXPECT_FALSE(Has(log, "Skyhollow.dll was not found"));
    EXPECT_TRUE(Has(log, "Current Airport: KSEA ptr 0"));
    // A new flight makes its log here; the resumed flight in the last test must not show this
    // line.
    EXPECT_TRUE(Has(log, "New Log Created"));
    EXPECT_TRUE(Has(log, "LoadMapping (B737_800) = 1"));
    EXPECT_TRUE(Has(log, "Writelog(0) Location 06"));   // the arrival's record
    for (const std::string& l : log) EXPECT_EQ(l.find("is no file name"), std::string::npos) << l;
    // Each frame's top row names its page: the script's walk from the start
    // page through dispatch, the loading and the pushback, the flight and
    // the arrival to Flight Complete, in order.
    struct Frame {
        const char* name;
        const char* title;   // "" for the blank screen before power
        int page;            // -1: a screen without a page number
    };
    // The rows are compared by position with the sorted file names, so they have to stand in
    // ascending order, and a frame added to the script needs its row here.
    const Frame frames[] = {
        {"00000025-start", "", 0},
        {"00000100-powered", "", 0},
        {"00000200-dispatch", "Dispatch Online", 10},
        {"00000300-offers", "Flight Available", 11},
        {"00000400-review", "Flight Review", 13},
        {"00000500-commit", "Load Confirm", 42},
        {"00003000-ready", "Ready to Load", 20},
        {"00003200-loading", "Load in Progress", 21},
        {"00043500-boarded", "Load in Progress", 21},
        {"00043700-departure", "Load Complete", 22},
        {"00043800-pushback", "Pushback", 56},
        {"00044750-pushing", "Pushback", 56},
        {"00048000-taxi", "Flight Status", 23},
        {"00098500-approach", "Message", -1},
        {"00108000-arrival", "Arrival", 29},
        {"00108200-flight-complete", "Flight Complete", 30},
        {"00126000-deboarded", "Flight Complete", 30},
    };
    std::vector<std::string> txts;
    // A directory is listed in no fixed order. The names begin with eight zero-padded digits, so
    // sorting them as text also sorts them by number: 00003200 comes before 00043500.
    for (const auto& e : fs::directory_iterator(r.frames))
        if (e.path().extension() == ".txt") txts.push_back(e.path().stem().string());
    std::sort(txts.begin(), txts.end());
    // Must stop the test on a mismatch, because the loop below indexes frames by the number of
    // files found.
    ASSERT_EQ(txts.size(), std::size(frames));
    for (size_t i = 0; i < txts.size(); ++i) {
        const Frame& f = frames[i];
        // One missing or additional frame would shift every later row, so the first wrong name
        // ends the test.
        ASSERT_EQ(txts[i], f.name);
        EXPECT_TRUE(fs::exists(r.frames / (std::string(f.name) + ".png"))) << f.name;
        const std::vector<std::string> grid = Lines(r.frames / (std::string(f.name) + ".txt"));
        ASSERT_FALSE(grid.empty()) << f.name;
        if (!*f.title) continue;
        const std::string& top = grid.front();
        EXPECT_NE(top.find(f.title), std::string::npos) << f.name << ": " << top;
        if (f.page < 0) continue;
        // The page has to be the last thing in the row, and the space in front keeps 30 from
        // matching a row that ends in 130. For page 10 the last three characters are compared with
        // " 10". A row shorter than that would make the unsigned subtraction wrap and substr
        // throw.
        const std::string page = " " + std::to_string(f.page);
        EXPECT_EQ(top.substr(top.size() - page.size()), page) << f.name << ": " << top;
    }
    // True when one line of the named frame contains the text, leading spaces included. A frame
    // that was not saved reads as no lines and gives false.
    auto shows = [&](const char* frame, const char* text) {
        for (const std::string& l : Lines(r.frames / (std::string(frame) + ".txt")))
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shows("00000100-powered", "   F1 to login or F2 for Offline Mode"));
    EXPECT_TRUE(shows("00000300-offers", " From  : KSEA Seattle-Tacoma Intl"));
    EXPECT_TRUE(shows("00000300-offers", " To    : KPDX Portland Intl"));
    // Everyone and everything aboard before the pushback.
    EXPECT_TRUE(shows("00003200-loading", "Do Not Move Aircraft or Close Door"));
    EXPECT_TRUE(shows("00043500-boarded", "Ready To Proceed"));
    EXPECT_TRUE(shows("00043500-boarded", " PAX    :"));
    // Each line that names passengers, payload or fuel must also say READY. The loop alone would
    // pass if no such line existed; the " PAX    :" check just above rules that out for the
    // passengers.
    for (const std::string& l : Lines(r.frames / "00043500-boarded.txt")) {
        if (l.find("PAX") != std::string::npos || l.find("Payload:") != std::string::npos ||
            l.find("Fuel   :") != std::string::npos) {
            EXPECT_NE(l.find("READY"), std::string::npos) << l;
        }
    }
    EXPECT_TRUE(shows("00043700-departure", "CLEARED FOR DEPARTURE"));
    EXPECT_TRUE(shows("00043700-departure", "F4=Pushback"));
    EXPECT_TRUE(shows("00044750-pushing", "F8=Stop"));
    EXPECT_TRUE(shows("00048000-taxi", "Flight Stage: Taxi for Departure"));
    EXPECT_TRUE(shows("00098500-approach", "CLRD APCH KPDX"));
    EXPECT_TRUE(shows("00108000-arrival", "Flight 101 has arrived at KPDX"));
    EXPECT_TRUE(shows("00108200-flight-complete", "Flight 101 has been logged."));
    EXPECT_TRUE(shows("00126000-deboarded", "F1=Proceed  F2=Details  F3=Statistics"));   // everyone off
    // The tug, not the scenario, pushed the aircraft off the gate.
    const size_t on = r.out.find("engines-on");
    // Asserted because substr below throws when given npos as its start.
    ASSERT_NE(on, std::string::npos) << r.out;
    std::istringstream out(r.out);
    // The rfind with position 0 succeeds only at the start of the line, so this looks at phase
    // lines alone and not at other output that mentions a pushback.
    for (std::string l; std::getline(out, l);)   // no pushback of the scenario's own
        EXPECT_FALSE(l.rfind("phase ", 0) == 0 && l.find(" pushback ") != std::string::npos) << l;
    // The rest of the line from "engines-on" up to its newline. Without a newline the count is
    // still large enough to reach the end of the text.
    const std::string started = r.out.substr(on, r.out.find('\n', on) - on);
    // These are the coordinates at the gate; finding them here would mean the aircraft had not
    // moved by the time its engines started.
    EXPECT_EQ(started.find("lat 47.44360 lon -122.30160"), std::string::npos) << started;   // off the gate
    EXPECT_NE(started.find("hdg 000"), std::string::npos) << started;   // nose north
    // The manifest and release of the flight, by the airline's short name.
    EXPECT_TRUE(fs::exists(r.root / "Skyhollow/Data/Manifests/Cascadia Connect_manifest_101.txt"));
    EXPECT_TRUE(fs::exists(r.root / "Skyhollow/Data/Manifests/Cascadia Connect_release_101.txt"));

    // The older logbook holds the one flight, closed at the arrival.
    const std::string book = ReadAll(r.root / "Skyhollow/Data/CCX.log");
    // Exactly one record behind a five-byte header. The size is asserted first because the decoder
    // is handed a bare pointer and cannot tell where the bytes end.
    ASSERT_EQ(book.size(), 5u + legacy::FlightRecordSize);
    EXPECT_EQ(book[0], 'A');
    EXPECT_EQ(book[1], legacy::LogbookVersion);
    legacy::FlightRecord rec;
    // Skips the header, whose first two bytes, the letter and the format number, were checked
    // above.
    legacy::DecodeFlightRecord(reinterpret_cast<const uint8_t*>(book.data()) + 5, rec);
    EXPECT_EQ(rec.Logno, 101);
    // Status is 1 once the flight has been closed; the last test sees 0 in the same field while
    // its flight is open.
    EXPECT_EQ(rec.Status, 1);
    EXPECT_STREQ(rec.SRC, "KSEA");
    EXPECT_STREQ(rec.DST, "KPDX");
    EXPECT_STREQ(rec.ACType, "B738");
    EXPECT_GT(rec.PAX, 0);
    // The passenger count is not fixed in advance, so the screen is compared with whatever the
    // logbook recorded.
    EXPECT_TRUE(shows("00108200-flight-complete", ("Passengers Onboard: " + std::to_string(rec.PAX)).c_str()));
    // Both bounds are strict: 30 and 60 themselves fail.
    EXPECT_GT(rec.Minutes, 30);   // gate to gate
    EXPECT_LT(rec.Minutes, 60);
    fs::remove_all(r.dir);
}

TEST(DemoLegacyFlight, AsFs2004TheOlderGaugeReachesTheSimulatorThroughFsuipcAlone) {
    // The head line turns the same scenario into an FS2004 run, and the module list and module
    // folder are changed along with it.
    const FlightRun r = Fly("fs9", "simulator fs2004\n", "dll9.xml", QORM9_DIR);
    ASSERT_EQ(r.rc, 0) << r.out;
    EXPECT_NE(r.out.find("simulator FS2004"), std::string::npos);
    // Programs of their own find no SimConnect either.
    EXPECT_NE(r.out.find("simhost: no SimConnect socket"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(r.dir / "sim.sock"));
    const std::vector<std::string> log = Lines(r.root / "Skyhollow/Config/Qorm.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Qorm Initialization Log: 1.2.0");
    EXPECT_TRUE(Has(log, "FS9 FSUIPC Initialized Successfully"));
    EXPECT_FALSE(Has(log, "SimConnect Initialized Successfully"));
    // Neither outcome may be logged. Checking the success line alone would let a failed SimConnect
    // attempt pass.
    EXPECT_FALSE(Has(log, "SimConnect Initialization Failed"));
    EXPECT_TRUE(Has(log, "Panel Shutdown FS9"));
    EXPECT_EQ(log.back(), "Qorm Shutdown Complete");
    fs::remove_all(r.dir);
}

// Two programs work one after the other on the same product folder: the Administrator writes the
// logbook record and its papers, then simhost's gauge picks them up. Fly is not used, as it would
// start from a new copy and run simhost at once. Nothing may reset root between the two commands.
TEST(DemoLegacyFlight, TheOlderGaugeResumesAndFliesTheFlightTheOlderAdministratorCommitted) {
    const fs::path dir = fs::temp_directory_path() / ("skh-demo-qorm-dispatch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path root = dir / "FS", appData = dir / "AppData", frames = dir / "frames";
    fs::create_directories(dir);
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    const auto over = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(root / "legacy/Config", root / "Skyhollow/Config", over);
    fs::copy(root / "legacy/Aircraft", root / "Skyhollow/Aircraft", over);
    std::ofstream(root / "FSX.EXE").close();
    fs::create_directories(appData / "MICROSOFT/FSX");
    // The Administrator's frames get a subfolder of their own, apart from those the gauge saves in
    // frames. Creating it creates frames as well.
    fs::create_directories(frames / "admin");
    fs::copy_file(root / "legacy/admin07-modules.xml", appData / "MICROSOFT/FSX/DLL.XML");
    const fs::path book = root / "Skyhollow/Data/CCX.log";
    // Decodes the logbook's record if it holds exactly one; any other size returns false and
    // leaves *rec untouched. It is used before and after the flight, so a second record added by
    // the gauge would fail the later call.
    auto record = [&](legacy::FlightRecord* rec) {
        const std::string bytes = ReadAll(book);
        if (bytes.size() != 5u + legacy::FlightRecordSize) return false;
        legacy::DecodeFlightRecord(reinterpret_cast<const uint8_t*>(bytes.data()) + 5, *rec);
        return true;
    };

    // The Administrator's commit: one open record and its paperwork.
    const std::string admin = "env -u SKH_DRIVES -u SKH_CWD '" ADMIN07_EXE "' --root '" + root.string() +
                              "' --drives 'D=" + appData.string() +
                              "' --appdata D: --virtual-clock 2024-06-03T14:00:00Z --tz-minutes -420 --ui-script '" +
                              (root / "legacy/admin07-dispatch.uiscript").string() + "' --ui-frames '" +
                              (frames / "admin").string() + "' > '" + (dir / "admin.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(admin.c_str()), 0) << ReadAll(dir / "admin.txt");
    legacy::FlightRecord open{};
    ASSERT_TRUE(record(&open)) << ReadAll(dir / "admin.txt");
    EXPECT_EQ(open.Logno, 101);
    EXPECT_EQ(open.Status, 0);
    EXPECT_STREQ(open.SRC, "KSEA");
    EXPECT_STREQ(open.DST, "KPDX");
    EXPECT_STREQ(open.ACType, "B738");
    // No aircraft is assigned yet. The gauge does that on resuming, and the closed record below
    // carries N801CC.
    EXPECT_STREQ(open.ACID, "");
    // Stamped on the day of the commit, the scheduled 0800 local (UTC-7)
    // in UTC.
    EXPECT_EQ(open.OutYear, 2024);
    // Day of the year, counted from 1: 2024 is a leap year, so January to May have 31+29+31+30+31
    // = 152 days, and 3 June is day 155.
    EXPECT_EQ(open.OutDay, 155);
    // 08:00 local is 480 minutes; taking away the offset of -420 gives 900 minutes, which is 15:00
    // UTC.
    EXPECT_EQ(open.OutHour, 15);
    EXPECT_EQ(open.LogOutMin, 0);
    for (const char* f : {"preflight", "release"})
        EXPECT_TRUE(fs::exists(root / ("Skyhollow/Data/Manifests/Cascadia Connect_" + std::string(f) + "_101.txt"))) << f;
    // The same search as in the first test, but on a full path, since the two programs' frames lie
    // in different folders.
    auto shows = [&](const fs::path& frame, const char* text) {
        for (const std::string& l : Lines(frame))
            if (l.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shows(frames / "admin/dispatch-4-log.txt", "\"101\" \"Open\" \"KSEA\" \"KPDX\" \"03-JUN-24\" \"15:00Z\""))
        << ReadAll(frames / "admin/dispatch-4-log.txt");

    // The gauge on the same folder resumes it at the departure and flies it.
    const std::string cmd = "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() +
                            "' env -u SKH_DRIVES -u SKH_CWD -u SKH_MODULE_PATH '" SIMHOST_EXE "' --root '" +
                            root.string() + "' --scenario '" + (root / "legacy/KSEA_KPDX.scn").string() +
                            "' --modules '" + (root / "legacy/dll.xml").string() + "' --module-path '" QORM_DIR
                            "' --device-script '" + (root / "legacy/qorm-resume.script").string() +
                            "' --gauge-frames '" + frames.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(dir / "out.txt");
    const std::vector<std::string> log = Lines(root / "Skyhollow/Config/Qorm.log");
    EXPECT_TRUE(Has(log, "Open Flight Assigned to Jordan Avery A/C N801CC"));
    EXPECT_TRUE(Has(log, "Flight 101-0 being started/resumed"));
    // Resuming has to reuse the open record; a new log would mean the gauge had started another
    // flight.
    EXPECT_FALSE(Has(log, "New Log Created"));
    // The manifest, the Administrator's or (when its draw built none) the
    // one the gauge makes for a resumed flight without one.
    EXPECT_TRUE(fs::exists(root / "Skyhollow/Data/Manifests/Cascadia Connect_manifest_101.txt"));
    struct Shown {
        const char* frame;
        const char* text;
    };
    // Several texts may be expected in one frame, and their order here does not matter. The 08:00
    // departure is the record's 15:00 UTC shown in local time.
    const Shown shown[] = {
        {"00000200-resume", "Resume Flight"},
        {"00000200-resume", "Resuming Flight 101 to KPDX"},
        {"00000200-resume", "SCHED DEPT 08:00 ARRV 09:00"},
        {"00000300-review", " Flight : 101"},
        {"00000300-review", " To     : KPDX"},
        {"00000400-commit", "Press F1 to COMMIT Flight 101 to KPDX"},
        {"00003200-loading", "CCX Flight 101 KSEA to KPDX"},
        {"00043700-departure", "CLEARED FOR DEPARTURE"},
        {"00048000-taxi", "Flight Stage: Taxi for Departure"},
        {"00108000-arrival", "Flight 101 has arrived at KPDX"},
        {"00108200-flight-complete", "Flight 101 has been logged."},
    };
    for (const Shown& s : shown)
        EXPECT_TRUE(shows(frames / (std::string(s.frame) + ".txt"), s.text))
            << s.frame << ": " << ReadAll(frames / (std::string(s.frame) + ".txt"));

    // The same record, now closed, is still the logbook's only one.
    legacy::FlightRecord closed{};
    // On failure the message gives the file's size, which shows whether the record is missing or
    // another was added.
    ASSERT_TRUE(record(&closed)) << ReadAll(book).size();
    EXPECT_EQ(closed.Logno, 101);
    EXPECT_EQ(closed.Status, 1);
    EXPECT_STREQ(closed.SRC, "KSEA");
    EXPECT_STREQ(closed.DST, "KPDX");
    EXPECT_STREQ(closed.ACType, "B738");
    EXPECT_STREQ(closed.ACID, "N801CC");
    EXPECT_GT(closed.PAX, 0);
    EXPECT_GT(closed.Minutes, 30);   // gate to gate
    EXPECT_LT(closed.Minutes, 60);
    // Removed only after a clean pass, so that the frames and both outputs can be examined after a
    // failed EXPECT too.
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

} // namespace
