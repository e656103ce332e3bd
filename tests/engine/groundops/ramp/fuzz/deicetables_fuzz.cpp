// The de-icing table readers (DeIce.cfg, Ice.cfg, HOT.cfg) under libFuzzer
// (clang only). The first byte chooses the table (0 DeIce.cfg, 1 Ice.cfg,
// 2 HOT.cfg), the next the intensity letter, the rest is the file.
// Whatever the file holds, the fluid flags stay 0 or 1, the restriction is
// one of its values and the readers' arithmetic stays inside int.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/groundops/ramp.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "platform/win/paths.h"

#define FUZZ_CHECK(cond)                                                                   \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

void RemoveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(Root(), ec);
}

const std::filesystem::path& Tree() {
    if (Root().empty()) {
        char tmpl[] = "/tmp/skh_fuzz_deice_XXXXXX";
        const char* p = mkdtemp(tmpl);
        if (!p) std::abort();
        Root() = p;
        std::filesystem::create_directories(Root() / "SIM/Skyhollow/Config");
        std::atexit(RemoveRoot);
    }
    return Root();
}

void Write(const char* name, const uint8_t* data, size_t size) {
    std::ofstream out(Tree() / "SIM/Skyhollow/Config" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    win::ClearDriveMaps();
    win::SetDriveMap('C', Tree().string());
    ResetFolderState();
    ResetOptions();
    ResetRampState();
    std::strcpy(Folders.RootFolder, "C:\\SIM\\");
    Folders.ConfigLoaded = 0;
    const int table = data[0] % 3;
    const char intensity = "VLMHS?"[data[1] % 6];
    static const char* const names[3] = {"DeIce.cfg", "Ice.cfg", "HOT.cfg"};
    Write(names[table], data + 2, size - 2);
    switch (table) {
    case 0:
        FUZZ_CHECK(LoadDeIce("KSEA") == 1);
        for (int a : Icing.FluidAvailable) FUZZ_CHECK(a == 0 || a == 1);
        FUZZ_CHECK(Icing.StandDeIceRestriction == 0 || Icing.StandDeIceRestriction == 1 ||
                   Icing.StandDeIceRestriction == 3 || Icing.StandDeIceRestriction == 5);
        break;
    case 1: {
        Icing.IcePossible = 1;
        // Whatever the ranges say, the arithmetic stays inside int (UBSan).
        GII("Freezing Fog", intensity, static_cast<int>(data[1]) * 10, -5, 3, 90);
        break;
    }
    default:
        for (int fluid = 0; fluid <= 5; ++fluid) {
            FindHoldover("Freezing Fog", fluid, fluid == 5 ? 0 : 4 - fluid % 4, 50, -5, intensity);
        }
        break;
    }
    return 0;
}
