#include "platform/win/print.h"

#include <cstdio>
#include <map>
#include <string>

#include "platform/win/files.h"
#include "platform/win/frame.h"
#include "platform/win/paths.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

struct Job {
    uint64_t serial = 0;   // the context it belongs to
    ABORTPROC abort = nullptr;
    bool started = false;
    bool inPage = false;
    bool aborted = false;
    int id = 0;
    int pages = 0;
    std::string name;
};

std::map<HDC, Job>& Jobs()
{
    static std::map<HDC, Job> m;
    return m;
}

// The printing state of a live printer context; a context freed and made
// again at the same address starts afresh.
Job* JobOf(HDC dc, bool make)
{
    if (!gdi_detail::IsPrinterDC(dc)) return nullptr;
    uint64_t serial = gdi_detail::DCSerial(dc);
    auto it = Jobs().find(dc);
    if (it != Jobs().end() && it->second.serial != serial) Jobs().erase(it), it = Jobs().end();
    if (it == Jobs().end()) {
        if (!make) return nullptr;
        it = Jobs().emplace(dc, Job{}).first;
        it->second.serial = serial;
    }
    return &it->second;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

std::string ReadAll(const std::string& winPath)
{
    FILE* f = OpenFile(winPath.c_str(), "rb");
    if (!f) return "";
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

// The next job id: one past the jobs the folder's list already holds.
int NextJobId(const std::string& folder)
{
    std::string list = ReadAll(Join(folder, "jobs.txt"));
    int n = 0;
    for (char c : list) n += c == '\n';
    return n + 1;
}

bool AddJobLine(const Job& j)
{
    std::string folder = PrintFolder();
    std::string path = Join(folder, "jobs.txt");
    std::string name = j.name;
    for (char& c : name)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    std::string list = ReadAll(path) + std::to_string(j.id) + "\t" + std::to_string(j.pages) + "\t" +
                       (j.aborted ? "aborted" : "printed") + "\t" + name + "\n";
    if (!WriteFileAtomic(path.c_str(), list)) {
        std::fprintf(stderr, "[print] cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WritePage(HDC dc, const Job& j)
{
    Surface* page = gdi_detail::PrinterPage(dc);
    if (!page) return false;
    std::string folder = PrintFolder();
    char base[64];
    std::snprintf(base, sizeof base, "job%04d-page%03d", j.id, j.pages + 1);
    std::vector<uint8_t> png;
    if (!EncodePng(*page, &png)) return false;
    // The grid's cell is the first text's, else a 9-point cell at this scale.
    int cw = 9, ch = 19;
    if (!page->texts.empty()) {
        cw = std::max(1, page->texts.front().cellWidth);
        ch = std::max(1, page->texts.front().cellHeight);
    }
    std::string text = TextGrid(*page, nullptr, cw, ch);
    std::string pngPath = Join(folder, std::string(base) + ".png");
    std::string txtPath = Join(folder, std::string(base) + ".txt");
    bool ok = WriteFileAtomic(pngPath.c_str(), std::string(png.begin(), png.end())) &&
              WriteFileAtomic(txtPath.c_str(), text);
    if (!ok) std::fprintf(stderr, "[print] cannot write page %s in %s\n", base, folder.c_str());
    return ok;
}

void ClearPage(HDC dc)
{
    Surface* page = gdi_detail::PrinterPage(dc);
    if (!page) return;
    for (size_t i = 0; i < page->rgba.size(); ++i) page->rgba[i] = 255;
    page->texts.clear();
}

// Asks the abort procedure; false (and the job aborted) when it says stop.
bool KeepGoing(HDC dc, Job* j)
{
    if (!j->abort || j->abort(dc, 0)) return true;
    j->aborted = true;
    j->inPage = false;
    AddJobLine(*j);
    return false;
}

} // namespace

std::string PrintFolder()
{
    std::string v = EnvSetting("SKH_PRINT_FOLDER");
    return FullPathName(v.empty() ? "Printed" : v.c_str());
}

HDC CreatePrinterDC() { return gdi_detail::CreatePrinterContext(kPrinterDpi, kPrinterScale, kPrinterPageW, kPrinterPageH); }

int SetAbortProc(HDC dc, ABORTPROC proc)
{
    Job* j = JobOf(dc, true);
    if (!j) return SP_ERROR;
    j->abort = proc;
    return 1;
}

int StartDoc(HDC dc, const DOCINFO* doc)
{
    Job* j = JobOf(dc, true);
    if (!j || j->started) return SP_ERROR;
    std::string folder = PrintFolder();
    if (!CreateDirectories(folder.c_str())) {
        std::fprintf(stderr, "[print] cannot make the print folder %s\n", folder.c_str());
        return SP_ERROR;
    }
    j->started = true;
    j->aborted = false;
    j->inPage = false;
    j->pages = 0;
    j->name = doc && doc->lpszDocName ? doc->lpszDocName : "";
    j->id = NextJobId(folder);
    return j->id;
}

int StartPage(HDC dc)
{
    Job* j = JobOf(dc, false);
    if (!j || !j->started || j->aborted || j->inPage) return SP_ERROR;
    if (!KeepGoing(dc, j)) return SP_ERROR;
    ClearPage(dc);
    j->inPage = true;
    return 1;
}

int EndPage(HDC dc)
{
    Job* j = JobOf(dc, false);
    if (!j || !j->started || j->aborted || !j->inPage) return SP_ERROR;
    j->inPage = false;
    if (!WritePage(dc, *j)) return SP_ERROR;
    ++j->pages;
    if (!KeepGoing(dc, j)) return SP_APPABORT;
    return 1;
}

int EndDoc(HDC dc)
{
    Job* j = JobOf(dc, false);
    if (!j || !j->started || j->aborted) {
        if (j) j->started = false;
        return SP_ERROR;
    }
    if (j->inPage && WritePage(dc, *j)) ++j->pages;
    j->inPage = false;
    j->started = false;
    return AddJobLine(*j) ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    Job* j = JobOf(dc, false);
    if (!j || !j->started || j->aborted) return SP_ERROR;
    j->aborted = true;
    j->started = false;
    j->inPage = false;
    AddJobLine(*j);
    return 1;
}

} // namespace win
