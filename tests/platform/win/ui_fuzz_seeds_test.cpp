// The fuzz targets' bodies over their seeds, in every build.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fuzz/ui_fuzz_body.h"
#include "win_test_util.h"

namespace {

// Runs the fuzz bodies as an ordinary test: each corpus file is read whole and passed on as raw
// bytes. A folder that can't be opened counts as 0 seeds, so the minimum of 3 in the test also
// catches a wrong path.
template <class Body>
int RunSeeds(const std::string& folder, Body body)
{
    int n = 0;
    DIR* d = opendir(folder.c_str());
    if (!d) return 0;
    while (dirent* e = readdir(d)) {
        // Skips . and .., which readdir also returns, and hidden files.
        if (e->d_name[0] == '.') continue;
        std::string bytes = wintest::ReadHost(folder + "/" + e->d_name);
        body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++n;
    }
    closedir(d);
    return n;
}

TEST(UiFuzzSeeds, ScriptAndTemplateBodiesRunTheirSeeds)
{
    const std::string seeds = std::string(SKH_SOURCE_DIR) + "/tests/platform/win/fuzz/corpus/";
    testing::internal::CaptureStderr();
    EXPECT_GE(RunSeeds(seeds + "uiscript", uifuzz::UiScriptFuzzOne), 3);
    EXPECT_GE(RunSeeds(seeds + "dlgtemplate", uifuzz::DialogTemplateFuzzOne), 3);
    // No result is compared here; the body only has to return.
    const char* odd[] = {"", "#", "\"", "type", "select 1 #99999999999", "row 1030 #0 shift double",
                         "dialog \"x\" 0", "wait 86400000"};
    for (const char* s : odd) uifuzz::UiScriptFuzzOne(reinterpret_cast<const uint8_t*>(s), std::strlen(s));
    testing::internal::GetCapturedStderr();
}

} // namespace
