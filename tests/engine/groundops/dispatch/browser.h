#pragma once
// A page the system writes, opened by headless Chromium as a pilot's
// browser or the simulator's kneeboard would open it: what it says on the
// console (the pages carry no script, so any message is a fault), the local
// files it refers to, its visible text, and a screenshot.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace browser {

// Chromium from the setting SKH_CHROMIUM, else "chromium" on PATH; empty
// when there is none.
inline std::string Chromium() {
    if (const char* set = std::getenv("SKH_CHROMIUM"); set && *set) return set;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        for (const char* name : {"chromium", "chromium-browser"})
            if (!d.empty() && ::access((std::filesystem::path(d) / name).c_str(), X_OK) == 0)
                return (std::filesystem::path(d) / name).string();
    return "";
}

struct Page {
    bool opened = false;
    std::string problems;  // one line each: console messages, missing files
    std::string text;      // what a reader sees
};

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text a reader sees: markup, scripts and styles gone, entities read.
inline std::string VisibleText(std::string dom) {
    dom = std::regex_replace(dom, std::regex("<(script|style)[^>]*>[\\s\\S]*?</\\1>", std::regex::icase), "");
    dom = std::regex_replace(dom, std::regex("<[^>]*>"), "");
    const struct {
        const char* entity;
        const char* text;
    } entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& e : entities) {
        for (size_t at = dom.find(e.entity); at != std::string::npos; at = dom.find(e.entity, at + 1))
            dom.replace(at, std::strlen(e.entity), e.text);
    }
    return dom;
}

// Opens `page` twice: once for its rendered DOM and console, once for a
// screenshot into `shot`. Each run of the browser is stopped after
// `seconds`: a browser that hangs fails the check instead of the test run.
inline Page Open(const std::filesystem::path& page, const std::filesystem::path& shot,
                 const std::filesystem::path& scratch, int seconds = 60) {
    Page out;
    const std::string chromium = Chromium();
    if (chromium.empty()) return out;
    std::filesystem::create_directories(scratch);
    const std::filesystem::path dom = scratch / "dom.html", log = scratch / "console.txt";
    std::string flags = " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --user-data-dir='" +
                        (scratch / "profile").string() + "'";
    // Chromium will not start as root inside its own sandbox.
    if (::geteuid() == 0) flags += " --no-sandbox";
    const std::string url = "'file://" + std::filesystem::absolute(page).string() + "'";
    const std::string bounded = "timeout -k 5 " + std::to_string(seconds) + " '" + chromium + "'";
    const std::string read = bounded + flags + " --enable-logging=stderr --v=0 --dump-dom " + url +
                             " > '" + dom.string() + "' 2> '" + log.string() + "'";
    if (std::system(read.c_str()) != 0) {
        out.problems = "chromium did not open the page\n" + ReadAll(log);
        return out;
    }
    std::filesystem::create_directories(shot.parent_path());
    const std::string picture = bounded + flags + " --hide-scrollbars --window-size=900,1800 --screenshot='" +
                                shot.string() + "' " + url + " > /dev/null 2>&1";
    if (std::system(picture.c_str()) != 0 || !std::filesystem::exists(shot)) out.problems += "no screenshot\n";
    out.opened = true;

    std::istringstream lines(ReadAll(log));
    for (std::string line; std::getline(lines, line);)
        if (line.find(":CONSOLE") != std::string::npos) out.problems += "console: " + line + "\n";
    // Every local file the page refers to is there.
    const std::string html = ReadAll(page);
    const std::regex ref("(?:src|href)\\s*=\\s*['\"]([^'\"]*)['\"]", std::regex::icase);
    for (auto it = std::sregex_iterator(html.begin(), html.end(), ref); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        if (target.find("://") != std::string::npos && target.rfind("file://", 0) != 0) continue;
        if (target.empty() || target[0] == '#' || target.rfind("mailto:", 0) == 0) continue;
        std::filesystem::path local = target.rfind("file://", 0) == 0 ? std::filesystem::path(target.substr(7))
                                                                      : page.parent_path() / target;
        if (!std::filesystem::exists(local)) out.problems += "missing: " + target + "\n";
    }
    out.text = VisibleText(ReadAll(dom));
    return out;
}

} // namespace browser
