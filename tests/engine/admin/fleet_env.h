/*
 * Brings the global fleet state to a known start before each test and turns the results into plain
 * strings that tests can compare. SetUp runs the base fixture first, then the log, the table
 * resets and the options; TearDown goes the other way and frees the fleet table before the base is
 * torn down. The tests fill the shared globals through the engine's own calls, and the helpers
 * here read them back from AdminStart and the fleet table.
 */
#pragma once
// The fleet tests' simulator: the fixture tree copied to C:\FSX, the log
// ready, a clean fleet, rule table and SimObjects list.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/admin/fleet.h"
#include "engine/core/core_env.h"
#include "engine/state/adminstart.h"

class FleetEnv : public CoreEnv {
protected:
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        ResetAdminStart();
        ResetIgnoreRules();
        ResetAircraftTables();
        Sim.SimVersion = 10;
        // With the autoscan on, LoadMyAircraft returns false whatever is stored, so a test that
        // reads the database back must set this to 0.
        Options.AutoscanAircraftOnStart = 1;
    }
    void TearDown() override {
        FreeFleetTable();
        CoreEnv::TearDown();
    }
    static std::string Fixture(const std::string& rel) {
        return std::string(SKH_SOURCE_DIR) + "/tests/fixtures/fleet/" + rel;
    }
    void CopyFixtureTree() {
        std::filesystem::copy(Fixture("sim"), Host("C:\\FSX\\"),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    std::vector<std::string> SimObjectFolders() const {
        std::vector<std::string> out;
        for (int i = 0; i < AdminStart.AddOnFolderCount; ++i) out.push_back(AdminStart.AddOnFolderList[i]);
        return out;
    }
    // type|registration|name|folder of every entry.
    static std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (int i = 0; i < FleetCount(); ++i) {
            const FleetEntry& e = *FleetAt(i);
            out.push_back(std::string(e.type) + "|" + e.registration + "|" + e.name + "|" + e.folderName);
        }
        return out;
    }
    static std::string Regs(const FleetEntry& e) {
        std::string s = e.registrationList;
        // Each id in the list ends with the byte 1, so N1 and N2 come out as "N1/N2/", with a
        // slash after the last one too.
        for (char& ch : s)
            if (ch == '\x01') ch = '/';
        return s;
    }
    // The fields of one CSV line, quoted fields with doubled quotes.
    static std::vector<std::string> CsvFields(const std::string& line) {
        std::vector<std::string> out;
        std::string cur;
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char ch = line[i];
            if (quoted) {
                if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    cur += '"';
                    ++i;
                } else if (ch == '"') {
                    quoted = false;
                } else {
                    cur += ch;
                }
            } else if (ch == '"') {
                quoted = true;
            } else if (ch == ',') {
                out.push_back(cur);
                cur.clear();
            } else {
                cur += ch;
            }
        }
        // No comma follows the last field, so it is added here; an empty line therefore gives one
        // empty field.
        out.push_back(cur);
        return out;
    }
};
