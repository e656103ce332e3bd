#pragma once
// The older product tree the legacy fuzz programs read from: C: mapped to a
// temporary folder made once per process, the simulator folder C:\FSX the
// current folder, and the older records fresh before every input.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "legacy/common/config.h"
#include "platform/win/paths.h"
#include "platform/win/textfile.h"
#include "fuzz_check.h"

namespace legacyfuzz {

inline const std::filesystem::path& Product() {
    static std::filesystem::path product;
    if (product.empty()) {
        char tmpl[] = "/tmp/skh_legacy_fuzz_XXXXXX";
        const char* p = mkdtemp(tmpl);
        if (!p) std::abort();
        product = std::filesystem::path(p) / "FSX" / "Skyhollow";
        for (const char* d : {"Config", "Data", "Airlines", "Aircraft", "Backup"})
            std::filesystem::create_directories(product / d);
        win::ClearDriveMaps();
        win::SetDriveMap('C', p);
        if (!win::SetCurrentDirectory("C:\\FSX")) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Product().parent_path().parent_path(), ec);
        });
    }
    return product;
}

// Fresh records, no configuration files, an empty log.
inline void Fresh() {
    const std::filesystem::path& p = Product();
    std::error_code ec;
    for (const char* f : {"Config/profile.cfg", "Config/base.cfg", "Config/Options.cfg", "Config/Qorm.log"})
        std::filesystem::remove(p / f, ec);
    legacy::ResetLegacyConfig();
    win::ForgetTextFiles();
}

// True when the file below the product folder holds exactly these bytes.
inline bool Holds(const char* rel, const uint8_t* data, size_t size) {
    std::ifstream in(Product() / rel, std::ios::binary);
    const std::string got{std::istreambuf_iterator<char>(in), {}};
    return got == std::string(reinterpret_cast<const char*>(data), size);
}

inline void Write(const char* rel, const uint8_t* data, size_t size) {
    std::ofstream(Product() / rel, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                            static_cast<std::streamsize>(size));
}

inline bool Terminated(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// What every reader must leave: counts in their tables, every text ended.
inline void CheckRecords() {
    using namespace legacy;
    FUZZ_CHECK(Pilots.Count >= 0 && Pilots.Count <= PilotMax);
    FUZZ_CHECK(Profile.AirlineCount >= 0 && Profile.AirlineCount <= AirlineListMax);
    FUZZ_CHECK(Profile.DispatcherCount >= 0 && Profile.DispatcherCount <= DispatcherMax);
    for (const LegacyPilot& p : Pilots.Pilots) FUZZ_CHECK(Terminated(p.Name, sizeof p.Name));
    FUZZ_CHECK(Terminated(Pilots.CurrentName, sizeof Pilots.CurrentName));
    for (const auto& a : Profile.Airlines) FUZZ_CHECK(Terminated(a, sizeof a));
    for (const auto& d : Profile.Dispatchers) FUZZ_CHECK(Terminated(d, sizeof d));
    FUZZ_CHECK(Terminated(Profile.CurrentAirline, sizeof Profile.CurrentAirline));
    FUZZ_CHECK(Terminated(Profile.Font, sizeof Profile.Font));
    FUZZ_CHECK(Terminated(Profile.MetarType, sizeof Profile.MetarType));
    FUZZ_CHECK(Terminated(Profile.MetarData, sizeof Profile.MetarData));
    FUZZ_CHECK(Terminated(Folders.Data, sizeof Folders.Data));
    FUZZ_CHECK(Terminated(Folders.Backup, sizeof Folders.Backup));
    for (const char* t : {Options.WxSite1, Options.WxGet1, Options.WindSite1, Options.WindGet1, Options.WxSite2,
                          Options.WxGet2, Options.WindSite2, Options.WindGet2})
        FUZZ_CHECK(Terminated(t, OptionTextSize));
}

} // namespace legacyfuzz
