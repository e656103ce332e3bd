// The write test of the product folders and the newest-file search.
#include <cstdio>
#include <cstring>

#include "legacy/common/config.h"
#include "platform/win/files.h"

namespace legacy {

namespace {

constexpr char TestText[] = "Testing123\n";

// Write, rename, read back and remove one test file; 0 when all pass, else
// the step that failed (1 create, 2 rename, 3 read, 4 delete).
int TestOneFolder(const char* folder, const char* first, const char* second) {
    char a[FolderSize + 16], b[FolderSize + 16];
    std::snprintf(a, sizeof a, "%s%s", folder, first);
    std::snprintf(b, sizeof b, "%s%s", folder, second);
    FILE* fp = win::OpenFile(a, "w");
    if (!fp) return 1;
    const bool written = std::fputs(TestText, fp) >= 0;
    if (std::fclose(fp) != 0 || !written) return 1;
    // A rename that fails is the rename's failure, whatever an older
    // second file may still hold.
    if (!win::MoveFileReplace(a, b)) return 2;
    fp = win::OpenFile(b, "r");
    if (!fp) return 2;
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, fp) != nullptr;
    if (!read || std::strcmp(line, TestText) != 0) {
        std::fclose(fp);
        return 3;
    }
    std::fclose(fp);
    win::DeleteFile(b);
    if (FILE* still = win::OpenFile(b, "r")) {
        std::fclose(still);
        return 4;
    }
    return 0;
}

} // namespace

int TestFolderAccess() {
    const struct {
        const char* folder;
        const char* first;
        const char* second;
        int base;
    } steps[] = {
        {Folders.Config, "test.cfg", "test1.cfg", 0},
        {Folders.Data, "test.log", "test1.log", -10},
        {Folders.Airlines, "test.cfg", "test1.cfg", -20},
        {Folders.Aircraft, "test.cfg", "test1.cfg", -30},
    };
    for (const auto& s : steps) {
        const int failed = TestOneFolder(s.folder, s.first, s.second);
        if (failed) return s.base - failed;
    }
    return 1;
}

int FindLatestFile(char* folder) {
    LatestFile[0] = '\0';
    if (!folder) return -1;
    folder[FolderSize - 1] = '\0';
    size_t n = std::strlen(folder);
    if ((n == 0 || folder[n - 1] != '\\') && n + 1 < FolderSize) {
        folder[n++] = '\\';
        folder[n] = '\0';
    }
    char pattern[FolderSize + 4];
    std::snprintf(pattern, sizeof pattern, "%s*.*", folder);
    char kept[sizeof(win::FindData::cFileName)] = "";
    win::FindData data;
    if (win::FindHandle h = win::FindFirstFile(pattern, &data)) {
        do {
            if (data.isDirectory || data.cFileName[0] == '.') continue;
            if (std::strcmp(data.cFileName, kept) > 0) std::memcpy(kept, data.cFileName, sizeof kept);
        } while (win::FindNextFile(h, &data));
        win::FindClose(h);
    }
    std::snprintf(LatestFile, sizeof LatestFile, "%s%s", folder, kept);
    return kept[0] ? 1 : -1;
}

} // namespace legacy
