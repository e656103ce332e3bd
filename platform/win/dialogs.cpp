#include "platform/win/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/text_util.h"

namespace win {
namespace {

struct DialogState {
    bool loaded = false;
    std::deque<std::string> answers;
    std::vector<DialogRecord> log;
    unsigned lastError = 0;
};

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

void AddAnswers(DialogState& d, const std::string& list)
{
    size_t i = 0;
    while (i <= list.size()) {
        size_t j = list.find(',', i);
        if (j == std::string::npos) j = list.size();
        std::string a = Trim(list.substr(i, j - i));
        if (!a.empty()) d.answers.push_back(a);
        i = j + 1;
    }
}

DialogState& State()
{
    static DialogState d;
    if (!d.loaded) {
        d.loaded = true;
        AddAnswers(d, EnvSetting("SKH_ANSWERS"));
    }
    return d;
}

bool NextAnswer(std::string* out)
{
    DialogState& d = State();
    if (d.answers.empty()) return false;
    *out = d.answers.front();
    d.answers.pop_front();
    return true;
}

struct ButtonName {
    const char* name;
    int id;
};
constexpr ButtonName kButtons[] = {
    {"ok", IDOK},       {"cancel", IDCANCEL},     {"abort", IDABORT},      {"retry", IDRETRY},
    {"ignore", IDIGNORE}, {"yes", IDYES},         {"no", IDNO},            {"tryagain", IDTRYAGAIN},
    {"continue", IDCONTINUE},
};

const char* NameOfButton(int id)
{
    for (const auto& b : kButtons)
        if (b.id == id) return b.name;
    return "?";
}

int ButtonOfName(const std::string& name)
{
    for (const auto& b : kButtons)
        if (EqualNoCase(name, b.name)) return b.id;
    return 0;
}

// The buttons a box of this type has, and what closing it answers.
std::vector<int> ButtonsOf(unsigned type, int* closeAnswer)
{
    switch (type & 0xF) {
    case MB_OKCANCEL: *closeAnswer = IDCANCEL; return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: *closeAnswer = IDABORT; return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: *closeAnswer = IDCANCEL; return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: *closeAnswer = IDNO; return {IDYES, IDNO};
    case MB_RETRYCANCEL: *closeAnswer = IDCANCEL; return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: *closeAnswer = IDCANCEL; return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: *closeAnswer = IDOK; return {IDOK};
    }
}

bool IsAbsoluteWin(const std::string& p)
{
    return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

int FileDialog(OpenFileName* ofn, bool save)
{
    DialogState& d = State();
    const char* kind = save ? "save" : "open";
    d.lastError = 0;
    if (!ofn || !ofn->file || ofn->fileSize == 0) {
        d.lastError = CDERR_INITIALIZATION;
        d.log.push_back({kind, "", "", ofn ? ofn->flags : 0u, 0});
        return 0;
    }
    std::string caption = ofn->title ? ofn->title : (save ? "Save As" : "Open");
    std::string initial(ofn->file, strnlen(ofn->file, ofn->fileSize));
    auto cancel = [&](const char* why) {
        std::fprintf(stderr, "[dialog] %s: %s -> cancel%s\n", caption.c_str(), initial.c_str(), why);
        d.log.push_back({kind, caption, "", ofn->flags, 0});
        return 0;
    };

    std::string answer;
    if (!NextAnswer(&answer)) return cancel("");
    if (EqualNoCase(answer, "cancel")) {
        d.log.push_back({kind, caption, "", ofn->flags, 0});
        return 0;
    }
    if (answer.size() < 5 || !EqualNoCase(answer.substr(0, 5), "file:")) {
        std::fprintf(stderr, "[dialog] %s: answer '%s' does not fit a file dialog\n", caption.c_str(),
                     answer.c_str());
        return cancel("");
    }
    std::string path = Trim(answer.substr(5));
    if (path.empty()) return cancel(" (no file named)");
    if (!IsAbsoluteWin(path) && ofn->initialDir && *ofn->initialDir) {
        std::string dir = ofn->initialDir;
        if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
        path = dir + path;
    }
    path = FullPathName(path.c_str());
    size_t cut = path.find_last_of('\\');
    std::string title = path.substr(cut + 1);
    if (title.empty()) return cancel(" (no file named)");
    if (ofn->defExt && *ofn->defExt && title.find('.') == std::string::npos) {
        path += std::string(".") + ofn->defExt;
        title += std::string(".") + ofn->defExt;
    }
    if ((ofn->flags & OFN_FILEMUSTEXIST) && !FileExists(path.c_str()))
        return cancel(" (no such file)");
    if ((ofn->flags & OFN_PATHMUSTEXIST) && !FolderExists(path.substr(0, cut + 1).c_str()))
        return cancel(" (no such folder)");

    if (path.size() + 1 > ofn->fileSize) {
        ofn->file[0] = '\0';
        d.lastError = FNERR_BUFFERTOOSMALL;
        d.log.push_back({kind, caption, "", ofn->flags, 0});
        return 0;
    }
    CopyOut(path, ofn->file, ofn->fileSize);
    if (ofn->fileTitle && ofn->fileTitleSize > 0) {
        size_t n = std::min<size_t>(title.size(), ofn->fileTitleSize - 1);
        title.copy(ofn->fileTitle, n);
        ofn->fileTitle[n] = '\0';
    }
    d.log.push_back({kind, caption, path, ofn->flags, 1});
    return 1;
}

} // namespace

int MessageBox(HWND, const char* text, const char* caption, unsigned type)
{
    DialogState& d = State();
    std::string cap = caption ? caption : "Error";
    std::string txt = text ? text : "";
    int closeAnswer = IDOK;
    std::vector<int> buttons = ButtonsOf(type, &closeAnswer);

    int result = 0;
    std::string answer;
    if (NextAnswer(&answer)) {
        int id = ButtonOfName(answer);
        for (int b : buttons)
            if (b == id) result = id;
        if (!result)
            std::fprintf(stderr, "[dialog] %s: %s -> answer '%s' does not fit, %s\n", cap.c_str(),
                         txt.c_str(), answer.c_str(), NameOfButton(closeAnswer));
    } else {
        std::fprintf(stderr, "[dialog] %s: %s -> %s\n", cap.c_str(), txt.c_str(), NameOfButton(closeAnswer));
    }
    if (!result) result = closeAnswer;
    d.log.push_back({"messagebox", cap, txt, type, result});
    return result;
}

int GetOpenFileName(OpenFileName* ofn) { return FileDialog(ofn, false); }
int GetSaveFileName(OpenFileName* ofn) { return FileDialog(ofn, true); }
unsigned CommDlgExtendedError() { return State().lastError; }

void PushAnswer(const std::string& answer)
{
    std::string a = Trim(answer);
    if (!a.empty()) State().answers.push_back(a);
}

void PushAnswers(const std::string& commaList) { AddAnswers(State(), commaList); }
void ClearAnswers() { State().answers.clear(); }
size_t PendingAnswers() { return State().answers.size(); }

const std::vector<DialogRecord>& DialogLog() { return State().log; }
void ClearDialogLog() { State().log.clear(); }

} // namespace win
