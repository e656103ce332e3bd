// Stands in for the two outside airport scanners, installed under their
// names (Makerwys.exe, RidazezUzirezo.exe). Each run appends one line to
// $SKH_SCANNER_LOG: its file name, then every argument after " | ".
// When $SKH_SCANNER_FAIL names it, it exits with $SKH_SCANNER_CODE (3 by
// default) and writes nothing, or, with $SKH_SCANNER_PARTIAL set, half a
// table without its header. $SKH_SCANNER_SLEEP_MS makes each run take that
// long first (a scanner that does not end in time). Otherwise the runway
// extractor writes small runway and parking files into its working
// folder, and the scenery scanner a small airports.cfg into the folder
// of its -writeto= argument.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "platform/win/paths.h"

namespace {

const char AirportsHeader[] =
    ";ICAO,Lat,Long,Alt,Rwy,Hard,Tower,ILS,Name,Surface,Hard Rwy,Private,Helicopter,Military,IATA,TA,TL,Ground,"
    "Customs,New ICAO,Status,Country,Scenery,BGL,UTCO,Runways,Extra Column\n";

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

int main(int argc, char** argv) {
    std::string name = argv[0];
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    if (const char* log = std::getenv("SKH_SCANNER_LOG")) {
        std::ofstream out(log, std::ios::app);
        out << name;
        for (int i = 1; i < argc; ++i) out << " | " << argv[i];
        out << "\n";
    }
    if (const char* sleep = std::getenv("SKH_SCANNER_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    std::string folder;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-writeto=", 9) == 0) folder = argv[i] + 9;
    const char* fail = std::getenv("SKH_SCANNER_FAIL");
    if (fail && Lower(fail) == Lower(name)) {
        if (std::getenv("SKH_SCANNER_PARTIAL") && !folder.empty())
            std::ofstream(win::HostPath((folder + "\\airports.cfg").c_str()), std::ios::binary) << "KSEA,47.4";
        const char* code = std::getenv("SKH_SCANNER_CODE");
        return code ? std::atoi(code) : 3;
    }
    if (Lower(name) == "makerwys.exe") {
        std::ofstream("r5.csv") << "KSEA,0161,47.463,-122.308,433,161.0,11901,1,150,0,0\n";
        std::ofstream("g5.csv") << "KSEA,1,GATE,A,1,47.445,-122.300,20,90,UAL\n";
        return 0;
    }
    if (folder.empty()) return 2;
    std::ofstream out(win::HostPath((folder + "\\airports.cfg").c_str()), std::ios::binary);
    out << AirportsHeader
        << "KSEA,47.4490,-122.3093,433,11901,1,1,3,Seattle-Tacoma Intl,0,11901,0,0,0,SEA,18000,180,1,1,,0,"
           "United States,,,-8,\n"
        << "KNEW,47.6000,-122.3000,100,8000,1,1,0,Rebuilt Field,0,8000,0,0,0,,18000,180,1,0,,0,United States,,,-8,\n";
    return out ? 0 : 1;
}
