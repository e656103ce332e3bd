// The device program beside simhost with a user file that cannot be read
// whole: the file and its backup stay byte for byte, the terminal names the
// file and why, and the device's Configuration Error page says which file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "demo/damaged_files.h"
#include "demo/demo_checks.h"

namespace fs = std::filesystem;

namespace {

using damaged::Damage;
using damaged::Files;
using damaged::UserFile;
using demorun::ReadAll;

// Every grid of the run's frames, one after the other.
std::string Frames(const fs::path& folder) {
    // The directory iterator gives no fixed order, so the joined text is good only for substring
    // searches. A missing folder gives an empty string, and the caller's search then fails instead
    // of the iterator throwing.
    std::string all;
    if (!fs::exists(folder)) return all;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".txt") all += ReadAll(e.path());
    return all;
}

TEST(VexuDamagedFiles, AFileNotReadWholeIsKeptWithItsBackupAndNamedOnTheTerminalAndTheDevice) {
    const fs::path dir = fs::temp_directory_path() / ("skh-vexu-damaged-" + std::to_string(::getpid()));
    for (const UserFile& f : Files)
        for (const Damage& d : f.damages) {
            SCOPED_TRACE(std::string(f.file) + ", " + d.kind);
            // The folder's name depends only on the process id, so each damage uses the same path.
            // It is emptied first so that no output or frame of the case before can satisfy the
            // checks.
            fs::remove_all(dir);
            fs::create_directories(dir);
            const fs::path root = dir / "root";
            fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
            const fs::path file = root / "Skyhollow" / f.file;
            // The temporary stream closes at the end of the statement, so the bytes are on disk
            // before the command starts. Binary mode keeps line ends as they are for the byte
            // comparison below.
            std::ofstream(file, std::ios::binary) << d.bytes;
            const std::string backup = "; the backup of the last run\r\n";
            if (f.backup) std::ofstream(root / "Skyhollow" / f.backup, std::ios::binary) << backup;
            std::ofstream(dir / "short.scn")
                << "start 2024-06-03 14:20:00\n"
                   "aircraft \"Boeing 737-800 Cascadia Connect\" \"SimObjects\\Airplanes\\B737_800\\B737_800.air\"\n"
                   "place KSEA 47.4436N 122.3016W 270 elev 433 parking GATE A 10\nwait 8s\n";
            std::ofstream(dir / "device.script") << "25 key ON\n100 key R6\n175 frame login 0\n";
            const fs::path frames = dir / "frames";
            // The same root is named before and after --launch, so both command lines point at the
            // copy holding the damaged file. The paths are in single quotes to survive spaces.
            const std::string cmd = "SKH_SIM_LOCKSTEP=1 SKH_SIM_SOCKET='" + (dir / "sim.sock").string() +
                                    "' SKH_MODULE_PATH='" MODULE_DIR "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                                    "' --root '" + root.string() + "' --scenario '" + (dir / "short.scn").string() +
                                    "' --launch '" VEXU_EXE "' --root '" + root.string() + "' --frames '" +
                                    frames.string() + "' --script '" + (dir / "device.script").string() +
                                    "' --answers yes > '" + (dir / "out.txt").string() + "' 2>&1";
            std::system(cmd.c_str());
            const std::string said = ReadAll(dir / "out.txt");

            EXPECT_EQ(ReadAll(file), d.bytes) << "the file byte for byte";
            if (f.backup) {
                EXPECT_EQ(ReadAll(root / "Skyhollow" / f.backup), backup) << "and its backup";
            }
            // The reason is searched from this position on, so the same words printed earlier in
            // the output do not count.
            const size_t at = said.find(file.string() + " cannot be read: ");
            ASSERT_NE(at, std::string::npos) << said;
            EXPECT_NE(said.find(d.reason, at), std::string::npos) << said;
            if (!f.pageRow) continue;
            const std::string shown = Frames(frames);
            const size_t row = shown.find(f.pageRow);
            ASSERT_NE(row, std::string::npos) << shown;
            // The first match of the row must not be the one that goes on with "file not found": a
            // damaged file is there and must not be reported as missing. If that text is nowhere,
            // find gives npos, which also differs from row.
            EXPECT_NE(shown.find(std::string(f.pageRow) + " file not found"), row) << shown;
        }
    // A failed ASSERT returns before this line and leaves the failing case's folder on disk.
    fs::remove_all(dir);
}

}  // namespace
