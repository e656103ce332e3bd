#include "engine/admin/update.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "engine/admin/weatherfetch.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/adminstart.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/net/trust.h"
#include "platform/net/wininet.h"
#include "platform/win/dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/process.h"
#include "platform/win/window.h"

namespace {

constexpr int ProgressSteps = 310;
constexpr char SiteLine[] = "The new version can be downloaded from the Skyhollow web site.";

void Tell(win::HWND dialog, const char* caption, const std::string& text) {
    LoggedBox(dialog, text.c_str(), caption);
}

// The whole body of url into file (a Windows path), 64 KB a read. With
// progress the progress window counts the reads and its Cancel stops the
// download. 1 complete; 0 the server gave nothing (no file written);
// -1 the file could not be made, -2 a read failed, -3 cancelled.
int Download(const char* url, const char* file, bool progress, const char* caption) {
    net::HINTERNET request = net::InternetOpenUrl(AdminInternet, url, nullptr, 0, net::INTERNET_FLAG_RELOAD, 0);
    if (!request) return 0;
    unsigned status = 0, length = sizeof status;
    if (net::HttpQueryInfo(request, net::HTTP_QUERY_STATUS_CODE | net::HTTP_QUERY_FLAG_NUMBER, &status, &length,
                           nullptr) &&
        status >= 400) {
        net::InternetCloseHandle(request);
        return 0;
    }
    if (progress) {
        OpenProgress(caption, ProgressSteps);
        SetProgress(0);
    }
    FILE* out = win::OpenFile(file, "wb");
    if (!out) {
        net::InternetCloseHandle(request);
        if (progress) CloseProgress();
        return -1;
    }
    static char block[net::kInternetReadMax];
    int result = 1;
    int reads = 0;
    for (;;) {
        unsigned got = 0;
        if (!net::InternetReadFile(request, block, sizeof block, &got)) {
            result = -2;
            break;
        }
        if (progress && Progress.Aborted) {
            result = -3;
            break;
        }
        if (got == 0) break;
        if (std::fwrite(block, 1, got, out) != got) {
            result = -1;
            break;
        }
        if (progress) {
            // Past 310 reads the bar stays full.
            ++reads;
            SetProgress(reads < ProgressSteps ? reads : ProgressSteps);
            win::PumpPending();
            if (Progress.Aborted) {
                result = -3;
                break;
            }
        }
    }
    if (std::fclose(out) != 0 && result == 1) result = -1;
    net::InternetCloseHandle(request);
    if (progress && result != -3) CloseProgress();
    return result;
}

void DownloadAndInstall(win::HWND dialog) {
    const int* v = AdminStart.LatestVersion;
    char name[128];
    UpdateFileName(v, name, sizeof name);
    if (!Options.UpdateServer[0]) {
        Tell(dialog, "Download Error",
             std::string("No update server is set (UPDATE_SERVER in options.cfg).\n") + SiteLine);
        return;
    }
    std::string url = Options.UpdateServer;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/downloads/";
    url += name;

    char folder[2400];
    scpy(folder, sizeof folder, Folders.RootFolder);
    BoundedCat(folder, sizeof folder, "Skyhollow\\Data\\Updates");
    win::CreateDirectory(folder);
    char file[2600];
    std::snprintf(file, sizeof file, "%s\\%s", folder, name);

    char caption[96];
    std::snprintf(caption, sizeof caption, "Downloading Skyhollow %d.%d.%d", v[0], v[1], v[2]);
    LogF("Downloading %s", url.c_str());
    const int got = Download(url.c_str(), file, true, caption);
    if (got == 0) {
        Tell(dialog, "Download Error",
             std::string("The update file could not be found on the server.\n") + SiteLine);
        return;
    }
    if (got == -3) {
        Tell(dialog, "Cancelled",
             "The download was cancelled. The new version can always be downloaded and installed by hand from "
             "the Skyhollow web site.");
        return;
    }
    if (got < 0) {
        Tell(dialog, "Download Error",
             std::string(got == -1 ? "The update could not be saved as " : "The download broke off; ") +
                 (got == -1 ? std::string(file) + "." : std::string("the partial file was not started.")) + "\n" +
                 SiteLine);
        return;
    }
    // The publisher's signature travels beside the installer; without it
    // the check below refuses the file.
    const std::string sigUrl = url + ".sig";
    const std::string sigFile = std::string(file) + ".sig";
    win::DeleteFile(sigFile.c_str());
    Download(sigUrl.c_str(), sigFile.c_str(), false, nullptr);

    win::AllowProgramStart(file);
    int pid = 0, shell = 0;
    const long trust = net::RunVerifiedProgram(file, folder, &pid, &shell);
    if (trust != net::TRUST_SUCCESS) {
        char text[2600];
        std::snprintf(text, sizeof text,
                      "The downloaded update is not signed by the Skyhollow publisher (0x%08lX) and was not "
                      "started.\n%s",
                      static_cast<unsigned long>(trust), SiteLine);
        Tell(dialog, "Update Not Verified", text);
        return;
    }
    if (shell <= 32) {
        Tell(dialog, "Download Error",
             std::string("The update installer could not be run; administrator rights are probably missing.\n") +
                 SiteLine);
        return;
    }
    // The installer takes over: the Administrator ends.
    LogF("Update installer started: %s", file);
    AdminStart.EndRequested = 1;
    win::EndDialog(dialog, win::IDOK);
    CloseAdministrator();
}

} // namespace

int ParseVersionText(const char* text, size_t size, int version[3]) {
    size_t i = 0;
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    int v[3] = {};
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (i >= size || text[i] != '.') return 0;
            ++i;
        }
        int digits = 0;
        while (i < size && std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (++digits > 3) return 0;
            v[part] = v[part] * 10 + (text[i] - '0');
            ++i;
        }
        if (!digits) return 0;
    }
    // "1.10.2x" or "1.10.2.7" is no version of ours.
    if (i < size && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '.')) return 0;
    for (int k = 0; k < 3; ++k) version[k] = v[k];
    return 1;
}

int FetchLatestVersion() {
    if (!Options.UpdateVersionUrl[0] || !AdminInternet) return 0;
    net::HINTERNET request =
        net::InternetOpenUrl(AdminInternet, Options.UpdateVersionUrl, nullptr, 0, net::INTERNET_FLAG_RELOAD, 0);
    if (!request) {
        LogF("Latest version not known: %s did not answer", Options.UpdateVersionUrl);
        return 0;
    }
    unsigned status = 0, length = sizeof status;
    const bool bad = net::HttpQueryInfo(request, net::HTTP_QUERY_STATUS_CODE | net::HTTP_QUERY_FLAG_NUMBER,
                                        &status, &length, nullptr) &&
                     status >= 400;
    // The version stands at the start: a small read is enough.
    char text[256];
    size_t have = 0;
    unsigned got = 0;
    while (!bad && have < sizeof text &&
           net::InternetReadFile(request, text + have, static_cast<unsigned>(sizeof text - have), &got) && got)
        have += got;
    net::InternetCloseHandle(request);
    int v[3];
    if (bad || !ParseVersionText(text, have, v)) {
        LogF("Latest version not known: no version in the answer of %s", Options.UpdateVersionUrl);
        return 0;
    }
    for (int k = 0; k < 3; ++k) AdminStart.LatestVersion[k] = v[k];
    LogF("Latest version %d.%d.%d", v[0], v[1], v[2]);
    return 1;
}

bool NewerThanRunning(const int version[3]) {
    if (version[0] != VersionMajor) return version[0] > VersionMajor;
    if (version[1] != VersionMinor) return version[1] > VersionMinor;
    return version[2] > VersionBuild;
}

const char* UpdateEditionWord() {
    if (Sim.SimVersion == 9) return "FS9";
    if (Sim.P3dVersion >= 4) return "SC-64";
    return "SC-32";
}

void UpdateFileName(const int version[3], char* out, size_t size) {
    std::snprintf(out, size, "Skyhollow_Update_%d%d%d_%s.exe", version[0], version[1], version[2],
                  UpdateEditionWord());
}

win::INT_PTR UpdateAvailableProc(win::HWND dialog, win::UINT message, win::WPARAM wParam, win::LPARAM) {
    if (message == win::WM_INITDIALOG) {
        ReportWriteFailure();
        char text[160];
        const int* v = AdminStart.LatestVersion;
        std::snprintf(text, sizeof text, "Your current version is %d.%d.%d and the latest version is %d.%d.%d.",
                      VersionMajor, VersionMinor, VersionBuild, v[0], v[1], v[2]);
        win::SetDlgItemText(dialog, 1333, text);
        return 1;
    }
    if (message != win::WM_COMMAND) return 0;
    switch (win::LOWORD(wParam)) {
    case win::IDOK:
    case win::IDCANCEL:
        win::EndDialog(dialog, win::IDOK);
        return 1;
    case 1087:
        Profile.CheckVersion[0] = 9999;
        Profile.CheckVersion[1] = 999;
        win::EndDialog(dialog, win::IDOK);
        return 1;
    case 1355:
        DownloadAndInstall(dialog);
        return 1;
    default:
        return 0;
    }
}
