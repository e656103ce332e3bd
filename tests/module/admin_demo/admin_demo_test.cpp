// The Administrator demo: simhost opens the Administrator through the
// module's event 11, the scenario visits every page, commits the demo
// flight, applies a setting and closes the sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Returns a whole file as bytes, the means by which the test judges a simhost run from its frames,
// files and output. A missing file gives an empty string, so a search for text in it fails like
// one for wrong text.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Runs simhost as a separate process on a private copy of the demo directory, then checks its exit
// code, the saved frames and the files the product wrote.
TEST(AdminDemo, EveryPageIsSavedAndTheSettingIsWritten) {
    // mkdtemp writes the final name into this array, so it must be writable and end in the six X.
    char tmpl[] = "/tmp/skh_admin_demo_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::filesystem::path dir = tmpl;
    const std::filesystem::path root = dir / "root";
    const std::filesystem::path frames = dir / "frames";
    // The run changes options and writes a logbook, so it works on a copy and leaves the source
    // tree alone.
    std::filesystem::copy(std::filesystem::path(SKH_SOURCE_DIR) / "demo", root,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(frames);
    // The socket lies in the test's own directory, so runs side by side do not meet. SKH_DRIVES
    // and SKH_CWD are removed so that the caller's environment has no influence.
    const std::string cmd = "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' SKH_MODULE_PATH='" MODULE_DIR
                            "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE "' --root '" + root.string() +
                            "' --scenario '" + (root / "Administrator.scn").string() + "' --ui-frames '" +
                            frames.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = ReadAll(dir / "out.txt");
    ASSERT_EQ(rc, 0) << out;

    for (const char* page : {"admin-1-achievements", "admin-2-areas-of-concern", "admin-3-flight-dispatch",
                             "admin-4-flight-log", "admin-5-profile-and-settings", "admin-6-airline-definitions",
                             "admin-7-aircraft-characteristics", "admin-8-load-maps", "admin-9-applied",
                             "admin-10-flight-selected", "admin-11-flight-committed"}) {
        EXPECT_TRUE(std::filesystem::exists(frames / (std::string(page) + ".png"))) << page;
        EXPECT_TRUE(std::filesystem::exists(frames / (std::string(page) + ".txt"))) << page;
    }
    // Each frame shows its own page in front.
    EXPECT_NE(ReadAll(frames / "admin-5-profile-and-settings.txt").find("dialog 107 \"Profile and Settings\"\n"),
              std::string::npos);
    // The closing tab is not part of this line but of the option below, where it ends the value:
    // 6000 would not match 600.
    EXPECT_NE(ReadAll(frames / "admin-8-load-maps.txt").find("dialog 155 \"Load Maps\"\n"), std::string::npos);
    EXPECT_NE(ReadAll(root / "Skyhollow" / "Config" / "options.cfg").find("SIM_AUTOSAVE_SECONDS=600\t"),
              std::string::npos);
    // The demo flight was committed: its open record, manifest, preflight file and release.
    const std::filesystem::path data = root / "Skyhollow" / "Data";
    const std::string log = ReadAll(data / "Cascadia Connect.log");
    // A header of 5 bytes and one record of 276 make 281. The offsets below are therefore written
    // as 5 plus the position in the record.
    ASSERT_EQ(log.size(), 5u + 276u) << "one record";
    EXPECT_EQ(log[5 + 40], 0) << "open";
    // The length 5 keeps the closing zero byte in the comparison. Each code takes five bytes, so
    // the destination follows at 84 + 5 = 89.
    EXPECT_EQ(log.compare(5 + 84, 5, std::string("KSEA\0", 5)), 0);
    EXPECT_EQ(log.compare(5 + 89, 5, std::string("KPDX\0", 5)), 0);
    EXPECT_TRUE(std::filesystem::exists(data / "Manifests" / "Cascadia Connect_release_101_KPDX.txt"));
    EXPECT_NE(ReadAll(frames / "admin-10-flight-selected.txt").find("Flight 101 KSEA"), std::string::npos);
    // The sheet was closed: nothing was left for the host to close.
    EXPECT_EQ(out.find("closed as by the user"), std::string::npos) << out;

    // With an error code a failed clean-up does not throw and cannot fail the test. After a failed
    // ASSERT this is not reached and the directory stays for inspection.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
