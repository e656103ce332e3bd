// The older generation on a user file that cannot be read whole: its
// Administrator (admin07) and its gauge inside simhost keep the file and its
// backup byte for byte, and name the file and why: admin07 in a message box,
// the gauge on simhost's terminal and on its start page.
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
using damaged::Garbage;
using damaged::Utf16WithoutMark;
using demorun::ReadAll;

// One row is one user file and the four ways it gets damaged. The test loops over the whole
// damages array, so a row with fewer than four entries would still run the unfilled ones. A
// nullptr in backup or notice skips the steps and checks that use it.
struct OlderFile {
    const char* file;     // under the root's Skyhollow folder
    const char* backup;   // its backup there, or nullptr
    const char* notice;   // the gauge's start page notice, or nullptr
    Damage damages[4];
};

// Must stay above Files, whose initializer reads it: objects in one source file are constructed in
// the order they are defined.
const std::string Record = [] {
    std::string r(276, '\0');
    r[0] = 1;   // log number 1
    return r;
}();

// Each third string is a fragment of the expected message, not the whole of it. The cut logbook is
// 5 header bytes, one whole record of 276 bytes and 95 bytes of a second, 376 in all, so 95 is the
// remainder the message must give. The explicit length 5 keeps the header's zero bytes, at which a
// plain C string would end.
const OlderFile Files[] = {
    {"Config/profile.cfg", nullptr, "profile.cfg unreadable",
     {{"garbage", Garbage, "it is not text"},
      {"cut short", "; shipped prof", "could be read in it"},
      {"empty", "", "it is empty"},
      {"UTF-16 without a mark", Utf16WithoutMark("PILOT=1,Jordan Avery,1\r\n"), "it is UTF-16 without a byte-order mark"}}},
    {"Config/options.cfg", nullptr, "options.cfg unreadable",
     {{"garbage", Garbage, "it is not text"},
      {"cut short", "; the pil", "could be read in it"},
      {"empty", "", "it is empty"},
      {"UTF-16 without a mark", Utf16WithoutMark("ALLOW_BYPASS_OF_READYTO=1\r\n"),
       "it is UTF-16 without a byte-order mark"}}},
    {"Data/CCX.log", "Backup/CCX_Flt_0.log", nullptr,
     {{"garbage", Garbage, "no logbook"},
      {"cut short", std::string("A\x07\0\0\0", 5) + Record + Record.substr(0, 95), "it is cut short (95 bytes"},
      {"empty", "", "it is empty"},
      {"UTF-16 without a mark", Utf16WithoutMark(";Version,7\nCCX,1\n"), "UTF-16 without a byte-order mark"}}},
};

// A copy of the demo with the older generation's own files over it.
fs::path OlderCopy(const fs::path& dir) {
    const fs::path root = dir / "FS";
    // The folder dir must already exist and root must not hold these files yet, since a copy
    // without an overwrite option throws on an existing file.
    fs::copy(fs::path(SKH_SOURCE_DIR) / "demo", root, fs::copy_options::recursive);
    // Merges into the existing folders: files of the same name are replaced, the others stay.
    const auto over = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(root / "legacy/Config", root / "Skyhollow/Config", over);
    fs::copy(root / "legacy/Aircraft", root / "Skyhollow/Aircraft", over);
    return root;
}

struct Deliverable {
    const char* name;
    // Writes the program's input files into dir and returns the shell line without running it. The
    // line has to send its output to dir/out.txt, where the test reads it.
    std::string (*command)(const fs::path& dir, const fs::path& root);
    bool gauge;
};

// The Flight Log page reads the logbook; an option set and applied writes
// the profile.
std::string Admin07(const fs::path& dir, const fs::path& root) {
    std::ofstream(root / "FSX.EXE").close();
    // Drive D: is mapped to dir/AppData and given as --appdata, so the copied list is
    // D:\MICROSOFT\FSX\DLL.XML to the program.
    fs::create_directories(dir / "AppData/MICROSOFT/FSX");
    fs::copy_file(root / "legacy/admin07-modules.xml", dir / "AppData/MICROSOFT/FSX/DLL.XML");
    std::ofstream(dir / "admin07.ui") << "tab \"Flight Log\"\ntab \"Options for All Airlines\"\n"
                                         "set 1089 \"12.34\"\napply\nok\n";
    // Variables of the caller's shell would compete with the options, so they are removed first.
    // The paths stand in single quotes and must not contain one.
    return "env -u SKH_DRIVES -u SKH_CWD '" ADMIN07_EXE "' --root '" + root.string() + "' --drives 'D=" +
           (dir / "AppData").string() + "' --appdata D: --ui-script '" + (dir / "admin07.ui").string() + "' > '" +
           (dir / "out.txt").string() + "' 2>&1";
}

// Its first draw, the power key, the login (which reads the logbook).
std::string OlderGauge(const fs::path& dir, const fs::path& root) {
    std::ofstream(dir / "short.scn") << "start 2024-06-03 14:20:00\nwait 8s\n";
    std::ofstream(dir / "gauge.script") << "25 frame start -1\n50 key ON\n100 frame powered -1\n125 key 1\n";
    // The socket lies in dir, so this run cannot meet a simulator started elsewhere.
    return "SKH_SIM_SOCKET='" + (dir / "sim.sock").string() + "' env -u SKH_DRIVES -u SKH_CWD -u SKH_MODULE_PATH '" SIMHOST_EXE
           "' --root '" + root.string() + "' --scenario '" + (dir / "short.scn").string() + "' --modules '" +
           (root / "legacy/dll.xml").string() + "' --module-path '" QORM_DIR "' --device-script '" +
           (dir / "gauge.script").string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
}

const Deliverable Deliverables[] = {{"admin07", Admin07, false}, {"the older gauge", OlderGauge, true}};

TEST(LegacyDamagedFilesRun, AFileNotReadWholeIsKeptWithItsBackupAndNamedWhereTheUserLooks) {
    const fs::path dir = fs::temp_directory_path() / ("skh-legacy-damaged-" + std::to_string(::getpid()));
    for (const Deliverable& p : Deliverables)
        for (const OlderFile& f : Files)
            for (const Damage& d : f.damages) {
                SCOPED_TRACE(std::string(p.name) + ", " + f.file + ", " + d.kind);
                // Starting from nothing each time keeps an earlier case's out.txt or repaired file
                // from passing for this one's.
                fs::remove_all(dir);
                fs::create_directories(dir);
                const fs::path root = OlderCopy(dir);
                const fs::path file = root / "Skyhollow" / f.file;
                std::ofstream(file, std::ios::binary) << d.bytes;
                const std::string backup = "the last backup";
                if (f.backup) {
                    fs::create_directories((root / "Skyhollow" / f.backup).parent_path());
                    std::ofstream(root / "Skyhollow" / f.backup, std::ios::binary) << backup;
                }
                // The exit status is not looked at; a program that never started is caught below
                // by its missing messages.
                std::system(p.command(dir, root).c_str());
                const std::string said = ReadAll(dir / "out.txt");

                EXPECT_EQ(ReadAll(file), d.bytes) << "the file byte for byte";
                if (f.backup) {
                    EXPECT_EQ(ReadAll(root / "Skyhollow" / f.backup), backup) << "and its backup";
                }
                const std::string named = file.string() + (p.gauge ? " cannot be read: " : ": ");
                // For admin07 the path counts only from the message box text onwards, so an
                // earlier mention of the file is not enough. The gauge has no box and is searched
                // from the start.
                const size_t box = p.gauge ? 0 : said.find("could not be read and ");
                ASSERT_NE(box, std::string::npos) << said;
                const size_t at = said.find(named, box);
                ASSERT_NE(at, std::string::npos) << said;
                // Searching from the file's name onwards ties the reason to this file.
                EXPECT_NE(said.find(d.reason, at), std::string::npos) << said;
                if (p.gauge && f.notice) {
                    EXPECT_NE(said.find(f.notice), std::string::npos) << said;
                }
            }
    // A failed ASSERT returns before this and leaves the last case's folder in place.
    fs::remove_all(dir);
}

}  // namespace
