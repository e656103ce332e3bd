// The older Administrator's start-up readers: the first byte chooses FSX's
// module list ('0' and anything else: the block added to its text; '2':
// the whole registration over the file) or an installed aircraft's
// aircraft.cfg ('1'); the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_check.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/startup.h"
#include "legacy/common/config.h"
#include "platform/win/bomtext.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"

namespace {

// C:\FS with one aircraft folder and the product's Aircraft folder, made
// once per process.
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        char tmpl[] = "/tmp/skh_admin07_fuzz_XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        const std::filesystem::path r = tmpl;
        std::filesystem::create_directories(r / "FS" / "SimObjects" / "Airplanes" / "X");
        std::filesystem::create_directories(r / "FS" / "Skyhollow" / "Aircraft");
        std::filesystem::create_directories(r / "FS" / "Skyhollow" / "Config");
        win::ClearDriveMaps();
        win::SetDriveMap('C', r.string());
        static std::filesystem::path kept;
        kept = r;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(kept, ec);
        });
        return r;
    }();
    return root;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t which = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (which == '2') {
        // The whole registration over DLL.XML: a list is rewritten only
        // when the block was added, and then names the module in the
        // encoding it came in.
        Root();
        win::SetAppDataFolder("C:\\AppData");
        const std::filesystem::path dir = Root() / "AppData" / "MICROSOFT" / "FSX";
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "DLL.XML", std::ios::binary) << text;
        const int result = legacy::RegisterModule();
        std::ifstream in(dir / "DLL.XML", std::ios::binary);
        const std::string after{std::istreambuf_iterator<char>(in), {}};
        std::string decoded, before;
        win::BomEncoding encoding{}, was{};
        if (result == legacy::ModuleListAdded) {
            FUZZ_CHECK(win::DecodeBomText(after, &decoded, &encoding));
            FUZZ_CHECK(win::DecodeBomText(text, &before, &was) && encoding == was);
            FUZZ_CHECK(legacy::NamesModule(decoded));
        } else {
            FUZZ_CHECK(after == text);
        }
        win::SetAppDataFolder("");
        return 0;
    }
    if (which != '1') {
        int replaced = -1;
        const std::string out = legacy::AddModuleBlock(text, &replaced);
        FUZZ_CHECK(replaced >= 0);
        // Each replaced line gives one closing line and names the module.
        if (replaced > 0) FUZZ_CHECK(legacy::NamesModule(out));
        FUZZ_CHECK(Count(out, "        <Name>Skyhollow</Name>" + std::string(win::TextLineEnd(text))) >=
                   static_cast<size_t>(replaced));
        if (replaced == 0) FUZZ_CHECK(out == text);
        return 0;
    }
    Root();
    legacy::ResetLegacyConfig();
    legacy::SetProductFolders("C:\\FS\\");
    legacy::AdminState.InstalledCount = 0;
    std::ofstream(Root() / "FS" / "SimObjects" / "Airplanes" / "X" / "aircraft.cfg", std::ios::binary) << text;
    // The same text as the flight_model.cfg beside it, read for the weights.
    std::ofstream(Root() / "FS" / "SimObjects" / "Airplanes" / "X" / "flight_model.cfg", std::ios::binary) << text;
    legacy::ScanInstalledAircraft("C:\\FS\\SimObjects/Airplanes");
    FUZZ_CHECK(legacy::AdminState.InstalledCount == 1);
    const legacy::InstalledAircraft& a = legacy::AdminState.Installed[0];
    FUZZ_CHECK(strnlen(a.Name, sizeof a.Name) < sizeof a.Name);
    FUZZ_CHECK(strnlen(a.Definition, sizeof a.Definition) < sizeof a.Definition);
    FUZZ_CHECK(strnlen(a.CfgPath, sizeof a.CfgPath) < sizeof a.CfgPath);
    return 0;
}
