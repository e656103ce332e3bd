/*
 * Gives every test of a derived fixture its own temporary folder as drive C: and removes it
 * afterwards. SetUp makes the tree, maps the drive and only then enters C:\FSX, so relative
 * product paths land inside it; a derived SetUp has to run this one first. Put and Get use the
 * real folder in binary mode, so a test can compare exact bytes.
 */
#pragma once
// A scratch simulator folder at C:\FSX (the current folder) with the older
// product tree below it, and the older records at their built-in values.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/common/config.h"
#include "platform/win/paths.h"
#include "platform/win/textfile.h"

class LegacyEnv : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::filesystem::path sim;   // C:\FSX

    void SetUp() override {
        char tmpl[] = "/tmp/skh_legacy_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        sim = root / "FSX";
        for (const char* d : {"Config", "Data", "Airlines", "Aircraft", "Backup"})
            std::filesystem::create_directories(sim / "Skyhollow" / d);
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        // C:\FSX exists only through the drive map, so the map has to be set before this call.
        ASSERT_EQ(win::SetCurrentDirectory("C:\\FSX"), 1);
        legacy::ResetLegacyConfig();
        win::ForgetTextFiles();
    }

    void TearDown() override {
        win::ClearDriveMaps();
        // With an error code the removal cannot throw out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A file below the product folder ("Config/base.cfg").
    void Put(const std::string& rel, const std::string& text) {
        std::ofstream(sim / "Skyhollow" / rel, std::ios::binary) << text;
    }
    std::string Get(const std::string& rel) const {
        // A missing file reads as an empty text, so LogLines gives no lines then.
        std::ifstream in(sim / "Skyhollow" / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& rel) const { return std::filesystem::exists(sim / "Skyhollow" / rel); }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Get("Config/Qorm.log"));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : LogLines())
            if (l == line) return true;
        return false;
    }
};
