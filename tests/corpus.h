#pragma once
// The corpus: real files written by other tools (weather reports, flight
// plans, add-on lists, a compiled airport), kept outside the repository
// beside the checkout in ../shared/corpus (SOURCES.md there gives each
// file's origin and licence). Tests read them in place and skip, saying
// why, when they are absent. SKH_CORPUS_DIR in the environment points
// elsewhere.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace corpus {

inline std::string Dir() {
    const char* env = std::getenv("SKH_CORPUS_DIR");
    return env && *env ? env : SKH_CORPUS_DIR;
}

// "" when the sub-folder is there, else the reason for GTEST_SKIP().
inline std::string Missing(const std::string& sub) {
    std::error_code ec;
    const std::string path = Dir() + "/" + sub;
    if (std::filesystem::is_directory(path, ec)) return "";
    return "the corpus of real files is not at " + path +
           " (it sits beside the checkout in ../shared/corpus, or where SKH_CORPUS_DIR says; see the README)";
}

} // namespace corpus
