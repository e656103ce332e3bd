#pragma once
// A product folder for the options tests: drive C maps to a fresh temporary
// folder holding FSX\Skyhollow\Config and Data\Logs, with the engine state
// reset and the log open for reading back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/paths.h"
#include "platform/win/textfile.h"

namespace fs = std::filesystem;

class OptionsEnv : public ::testing::Test {
protected:
    fs::path drive;   // host folder behind C:
    fs::path config;  // C:\FSX\Skyhollow\Config
    fs::path logs;

    void SetUp() override {
        char tmpl[] = "/tmp/skh_options_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        drive = tmpl;
        config = drive / "FSX" / "Skyhollow" / "Config";
        logs = drive / "FSX" / "Skyhollow" / "Data" / "Logs";
        fs::create_directories(config);
        fs::create_directories(logs);
        win::SetDriveMap('C', drive.string());
        ResetAll();
    }

    void TearDown() override {
        std::error_code ec;
        fs::remove_all(drive, ec);
    }

    // Back to a new run: state, log and files in Config and Logs.
    void ResetAll() {
        ResetState();
        for (const fs::path& dir : {config, logs})
            for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    }

    // A new run over the files as they are.
    void ResetState() {
        ResetFolderState();
        ResetSimKind();
        ResetOptions();
        ResetProfileState();
        ResetRunwayState();
        ResetLogState();
        win::ForgetTextFiles();
        std::snprintf(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\FSX\\");
        std::snprintf(Folders.DocumentsFolder, sizeof Folders.DocumentsFolder, "C:\\Users\\Pilot\\Documents");
        Folders.ConfigLoaded = 1;
    }

    void WriteConfig(const std::string& name, const std::string& text) {
        std::ofstream(config / name, std::ios::binary) << text;
    }

    static std::string ReadHost(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string ReadConfig(const std::string& name) const { return ReadHost(config / name); }
    bool ConfigHas(const std::string& name) const { return fs::exists(config / name); }

    static std::string Fixture(const std::string& name) {
        return ReadHost(fs::path(SKH_SOURCE_DIR) / "tests" / "fixtures" / "options" / name);
    }

    // The texts of the log lines, without the tag and the time.
    std::vector<std::string> LogTexts() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(logs)) {
            std::istringstream in(ReadHost(e.path()));
            std::string line;
            while (std::getline(in, line)) out.push_back(line.size() > 20 ? line.substr(20) : "");
        }
        return out;
    }
    bool Logged(const std::string& text) const {
        for (const auto& t : LogTexts())
            if (t == text) return true;
        return false;
    }
    bool LoggedStarting(const std::string& prefix) const {
        for (const auto& t : LogTexts())
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }
};
