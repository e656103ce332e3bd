/*
 * Gives each test two empty temporary folders that act as drives C: and D:, and brings the
 * platform layer and the global records to a known start. Tests name files by Windows paths; Host
 * turns these into host paths for the read and write helpers, while the log helpers go through
 * win::HostPath and the drive maps. A derived fixture therefore has to run this SetUp before it
 * touches a path, and this TearDown last, since that deletes the folders.
 */
#pragma once
// A scratch product tree for the foundation tests: drive C: (and D:) mapped
// to temporary host folders, every global record reset, a fixed clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"
#include "platform/win/registry.h"
#include "platform/win/settings.h"

class CoreEnv : public ::testing::Test {
public:
    // Binary mode keeps carriage returns and zero bytes, so tests can compare files byte for byte.
    // A missing file reads as an empty string.
    static std::string ReadHost(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

protected:
    std::filesystem::path c, d;

    void SetUp() override {
        c = MakeTemp();
        d = MakeTemp();
        win::ClearDriveMaps();
        win::SetDriveMap('C', c.string());
        win::SetDriveMap('D', d.string());
        win::SetRegistryFile("");
        win::ClearAnswers();
        win::ClearDialogLog();
        win::ClearRandScript();
        int64_t ms = 0;
        win::ParseUtcIso("2022-03-03T14:05:09Z", &ms);
        win::UseVirtualClock(ms);
        win::SetTimeZoneMinutes(0);
        ResetFolderState();
        ResetSimKind();
        ResetProfileState();
        ResetLogState();
        ResetOptions();
        // Only a test that opens the Administrator amends on load.
        Logbook.AmendOnLoad = 0;
        MetarTextSource = nullptr;
        OverrunFlag = 0;
    }

    void TearDown() override {
        win::ClearAnswers();
        win::SetRegistryFile("");
        win::ClearDriveMaps();
        win::UseRealClock();
        // With an error code remove_all reports a failed delete here instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(c, ec);
        std::filesystem::remove_all(d, ec);
    }

    static std::filesystem::path MakeTemp() {
        // mkdtemp writes the chosen name over the six X's, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/skh_core_XXXXXX";
        const char* p = mkdtemp(tmpl);
        EXPECT_NE(p, nullptr);
        return p ? std::filesystem::path(p) : std::filesystem::path();
    }

    // Host path under drive C: or D: for a Windows-style relative path.
    std::filesystem::path Host(const std::string& win) const {
        // Drops the drive, colon and first backslash: C:\FSX\a.cfg becomes FSX/a.cfg under c. A
        // leading slash left in place would make the path absolute, and joining it would discard
        // the temporary folder. Paths not starting with a capital D go to c.
        std::string rest = win.substr(3);
        for (char& ch : rest)
            if (ch == '\\') ch = '/';
        return (win[0] == 'D' ? d : c) / rest;
    }

    void MakeDir(const std::string& win) const { std::filesystem::create_directories(Host(win)); }

    void WriteText(const std::string& win, const std::string& text) const {
        std::filesystem::create_directories(Host(win).parent_path());
        std::ofstream(Host(win), std::ios::binary) << text;
    }

    std::string ReadText(const std::string& win) const { return ReadHost(Host(win)); }

    // A final newline adds no empty entry, and a carriage return stays at the end of its line.
    static std::vector<std::string> SplitLines(const std::string& text) {
        std::vector<std::string> out;
        std::stringstream ss(text);
        std::string line;
        while (std::getline(ss, line)) out.push_back(line);
        return out;
    }

    // The lines of this run's program log, tag and time stripped.
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        if (!Log.LogPath[0]) return out;
        for (const std::string& l : SplitLines(ReadHost(win::HostPath(Log.LogPath)))) {
            const std::string head = std::string(Log.Tag);
            // Cuts the tag and the nine characters after it; a line without the tag, or too short
            // for both, is kept whole.
            out.push_back(l.rfind(head, 0) == 0 && l.size() >= head.size() + 9 ? l.substr(head.size() + 9) : l);
        }
        return out;
    }

    bool Logged(const std::string& text) const {
        for (const std::string& l : LogTexts())
            if (l == text) return true;
        return false;
    }

    // A product tree at C:\FSX with the program log ready to write.
    void ProductTree(const std::string& root = "C:\\FSX\\") {
        // The pieces are joined as they stand, so root must end in a backslash.
        MakeDir(root + "Skyhollow\\Config");
        MakeDir(root + "Skyhollow\\Data\\Logs");
        MakeDir(root + "Skyhollow\\bin");
        scpy(Folders.RootFolder, sizeof Folders.RootFolder, root.c_str());
    }

    void LogReady() {
        ProductTree();
        Folders.ConfigLoaded = 1;
    }
};
