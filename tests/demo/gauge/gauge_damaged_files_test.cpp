// The gauges inside simhost with a user file that cannot be read whole: the
// file and its backup stay byte for byte, simhost's terminal names the file
// and why, and the Configuration Error page says which file.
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

using demorun::ReadAll;
using damaged::Damage;
using damaged::Files;
using damaged::UserFile;

// One program under test. The module list decides which gauge simhost loads, and the script has to
// use that gauge's own keys.
struct Gauge {
    const char* name;
    const char* modules;   // the module list under the root
    const char* script;    // power on, log in, the page
};

const Gauge Gauges[] = {
    {"device gauge", "gauge/dll.xml", "25 key ON\n100 key R6\n175 frame login 0\n"},
    {"communicator", "qorm/dll.xml", "25 key F11\n100 key F1\n175 frame login\n"},
};

TEST(GaugeDamagedFiles, AFileNotReadWholeIsKeptWithItsBackupAndNamedOnTheTerminalAndThePage) {
    const fs::path dir = fs::temp_directory_path() / ("skh-gauge-damaged-" + std::to_string(::getpid()));
    // Each gauge meets each damage of each file, in a simhost run of its own.
    for (const Gauge& g : Gauges)
        for (const UserFile& f : Files)
            for (const Damage& d : f.damages) {
                SCOPED_TRACE(std::string(g.name) + ", " + f.file + ", " + d.kind);
                // The runs share one folder, so it is emptied first: a backup or output left by
                // the last run would otherwise be taken for this one's.
                fs::remove_all(dir);
                fs::create_directories(dir);
                const fs::path root = dir / "root";
                fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
                const fs::path file = root / "Skyhollow" / f.file;
                // Binary mode keeps the bytes exact for the comparison below, and the temporary
                // stream closes at the semicolon, before simhost starts.
                std::ofstream(file, std::ios::binary) << d.bytes;
                const std::string backup = "; the backup of the last run\r\n";
                if (f.backup) std::ofstream(root / "Skyhollow" / f.backup, std::ios::binary) << backup;
                // The scripts' last step is at cycle 175, which at 25 cycles a second is 7 s, so
                // the 8 s stay reaches it.
                std::ofstream(dir / "short.scn") << "start 2024-06-03 14:20:00\nwait 8s\n";
                std::ofstream(dir / "gauge.script") << g.script;
                // The two streams go to separate files: the complaint is looked for in err.txt,
                // the page in out.txt.
                const std::string cmd =
                    "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE
                    "' --root '" + root.string() + "' --scenario '" + (dir / "short.scn").string() + "' --modules '" +
                    (root / g.modules).string() + "' --device-script '" + (dir / "gauge.script").string() + "' > '" +
                    (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
                std::system(cmd.c_str());
                const std::string err = ReadAll(dir / "err.txt");
                const std::string out = ReadAll(dir / "out.txt");

                EXPECT_EQ(ReadAll(file), d.bytes) << "the file byte for byte";
                if (f.backup) {
                    EXPECT_EQ(ReadAll(root / "Skyhollow" / f.backup), backup) << "and its backup";
                }
                const std::string told = file.string() + " cannot be read: ";
                const size_t at = err.find(told);
                // This stops the whole test and leaves the folder for a look. The searches below
                // start from this position, so they need it to be real.
                ASSERT_NE(at, std::string::npos) << err;
                EXPECT_NE(err.find(d.reason, at), std::string::npos) << err;
                EXPECT_EQ(err.find(told, at + 1), std::string::npos) << "told once\n" << err;
                // A null pageRow means there is no row to look for, so only the checks above
                // apply.
                if (!f.pageRow) continue;
                const size_t row = out.find(f.pageRow);
                ASSERT_NE(row, std::string::npos) << out;
                // The row's first showing must not be the "file not found" wording. If that
                // wording is absent, find gives npos, which also differs from row.
                EXPECT_NE(out.find(std::string(f.pageRow) + " file not found"), row) << out;
            }
    fs::remove_all(dir);
}

} // namespace
