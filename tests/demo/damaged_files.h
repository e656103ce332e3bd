#pragma once
// The user files the programs read, each cut, emptied, garbled and saved as
// UTF-16 without its mark: what each program must keep byte for byte and
// name with the reason.
#include <string>

namespace damaged {

inline std::string Utf16WithoutMark(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

struct Damage {
    const char* kind;
    std::string bytes;
    const char* reason;
};

inline const std::string Garbage("\x8F\x01\x00\xFFK\x00\x9C\x10", 8);

struct UserFile {
    const char* file;      // under the root's Skyhollow folder
    const char* backup;    // its backup there, or nullptr
    const char* pageRow;   // the Configuration Error page's row of it, or nullptr
    Damage damages[4];
};

// The logbook's header (its version, 7) and part of a 276-byte record.
inline const std::string CutLogbook = std::string("A\x07\0\0\0", 5) + std::string(95, 'x');

inline const UserFile Files[] = {
    {"Config/options.cfg", "Config/options.bak", "* Options.cfg",
     {{"garbage", Garbage, "it is not text"},
      {"cut short", "; the pil", "could be read in it"},
      {"empty", "", "it is empty"},
      {"UTF-16 without a mark", Utf16WithoutMark("ALLOW_BYPASS_OF_READYTO=1\r\n"),
       "it is UTF-16 without a byte-order mark"}}},
    {"Config/profile.cfg", nullptr, "* Profile.cfg",
     {{"garbage", Garbage, "it is not text"},
      {"cut short", "; This file is wri", "could be read in it"},
      {"empty", "", "it is empty"},
      {"UTF-16 without a mark", Utf16WithoutMark("LOGROOT=Skyhollow\\Data\\\r\nCABINPCT=9\r\n"),
       "it is UTF-16 without a byte-order mark"}}},
    {"Data/Cascadia Connect.log", "Data/Cascadia Connect.log_backup", nullptr,
     {{"garbage", Garbage, "it is no logbook"},
      {"cut short", CutLogbook, "it is cut short"},
      {"empty", "", "it is empty"},
      {"UTF-16 without a mark", Utf16WithoutMark(";VERSION=7\r\n"), "it is UTF-16 without a byte-order mark"}}},
};

}  // namespace damaged
