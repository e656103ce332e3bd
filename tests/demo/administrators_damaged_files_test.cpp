// Both Administrators on a user file that cannot be read whole: the one
// inside simhost (the module's) and the stand-alone program. The pilot looks
// at the Flight Log and applies a setting; the file and its backup stay byte
// for byte, and a message box names the file and why.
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

struct Administrator {
    const char* name;
    // The command on a product folder at root, its output to out.
    std::string (*command)(const fs::path& dir, const fs::path& root, const fs::path& out);
    const char* under;   // where the product folder goes in the run's folder
};

std::string InSimhost(const fs::path& dir, const fs::path& root, const fs::path& out) {
    std::ofstream(dir / "admin.scn") << "start 2024-06-03 14:20:00\n+1s menu Skyhollow 11\n"
                                        "+0s ui tab \"Flight Log\"; tab \"Profile and Settings\"; set 1031 \"600\"; "
                                        "apply\n+0s ui ok\n+2s end\n";
    return "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' SKH_MODULE_PATH='" MODULE_DIR
           "' env -u SKH_DRIVES -u SKH_CWD '" SIMHOST_EXE "' --root '" + root.string() + "' --scenario '" +
           (dir / "admin.scn").string() + "' > '" + out.string() + "' 2>&1";
}

// Where Prepar3D v4 keeps its module list: the application data folder D:.
std::string Program(const fs::path& dir, const fs::path& root, const fs::path& out) {
    std::ofstream(dir / "admin.ui") << "tab \"Flight Log\"\ntab \"Profile and Settings\"\nset 1031 \"600\"\napply\nok\n";
    return "env -u SKH_DRIVES -u SKH_CWD '" ADMIN_EXE "' --root '" + root.string() + "' --drives D='" + dir.string() +
           "' --appdata D: --answers yes,ok --resources '" SKH_SOURCE_DIR "/resources' --ui-script '" +
           (dir / "admin.ui").string() + "' > '" + out.string() + "' 2>&1";
}

const Administrator Administrators[] = {
    {"the module's Administrator", InSimhost, "root"},
    {"the Administrator program", Program, "Lockheed Martin/Prepar3D V4"},
};

TEST(AdministratorDamagedFiles, AFileNotReadWholeIsKeptWithItsBackupAndNamedInAMessageBox) {
    const fs::path dir = fs::temp_directory_path() / ("skh-admin-damaged-" + std::to_string(::getpid()));
    for (const Administrator& a : Administrators)
        for (const UserFile& f : Files)
            for (const Damage& d : f.damages) {
                SCOPED_TRACE(std::string(a.name) + ", " + f.file + ", " + d.kind);
                fs::remove_all(dir);
                fs::create_directories(dir);
                const fs::path root = dir / a.under;
                fs::create_directories(root.parent_path());
                fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
                const fs::path file = root / "Skyhollow" / f.file;
                std::ofstream(file, std::ios::binary) << d.bytes;
                const std::string backup = "; the backup of the last run\r\n";
                if (f.backup) std::ofstream(root / "Skyhollow" / f.backup, std::ios::binary) << backup;
                std::system(a.command(dir, root, dir / "out.txt").c_str());
                const std::string said = ReadAll(dir / "out.txt");

                EXPECT_EQ(ReadAll(file), d.bytes) << "the file byte for byte";
                if (f.backup) {
                    EXPECT_EQ(ReadAll(root / "Skyhollow" / f.backup), backup) << "and its backup";
                }
                const size_t box = said.find("could not be read and ");
                ASSERT_NE(box, std::string::npos) << said;
                const size_t named = said.find(file.string() + ": ", box);
                ASSERT_NE(named, std::string::npos) << said;
                EXPECT_NE(said.find(d.reason, named), std::string::npos) << said;
            }
    fs::remove_all(dir);
}

}  // namespace
