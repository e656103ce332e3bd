// The contract fuzz checks over seed contracts and random mutations of
// them, in every build.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/contract_fuzz_body.h"
#include "mutations.h"

namespace {

// Two seed contract files, each run through RunContractInput unchanged and then in forty mutated
// forms. Only the comma after a seed's last piece separates the two, since adjacent literals join
// into one string. The first ends its lines with LF and has no line end at its very end; the
// second uses CRLF.
const char* const Seeds[] = {
    "MISSION=101,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=2,NAME=HARBOR SUPPLY RUN,SCORE=10\n"
    "TEXT=Deliver the supplies to the harbour and return.\n"
    "TARGET=HARBOR,LAT=47.60,LONG=-122.34,METERS=500,MINAGL=0,MAXAGL=0,ACTION=U\n"
    "STAGE=1,START=$KSEA,DEST=HARBOR,END=$KSEA,TYPE=2,PAX=0,CARGO=1200,TIME=0,SPECIAL=0\n"
    "POINT=P1,LAT=47.61,LONG=-122.35\n"
    "ROUTE=R1,POINTS=P1,[WAIT;30],[BOMB;TRUCK1;500;3;10],[XFR;R1]\n"
    "OBJECT=TRUCK1,TITLE=Harbor Truck,TYPE=GROUND,POINT=P1,ODDS=100,ROLE=10,ROUTE=R1\n"
    "EFFECT=E1,TITLE=fx,POINT=P1,ACTIVE=0,DURATION=5\n"
    "MESSAGE=M1,TEXT=Hello, world\n"
    "REQUIREMENT=STOCK,KSEA\nBRIEFING=..\\..\\X\nCAMPAIGN=C:\\X\nTIMED=MAXMINUTES,9\n"
    "/COPY INC.ASL\nOBJECT=BOX,TITLE=Crate,TYPE=DROP,TIMES=2,MANUAL=1,ZONE=300,DELAY=9",
    "CONTRACT=7,OFFERED=*,PRIORITY=1,TIMES=1,VOLMIN=0,VOLMAX=4,NAME=TWO STAGES\r\n"
    "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0\r\n"
    "SIMOBJECT=X,TYPE=AIR,CLASS=PLANE,SIMOBJECTTITLE=A$B,..\\C\r\n"
    "STAGE=2,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0\r\n",
};

} // namespace

TEST(ContractFuzz, SeedsAndMutationsKeepTheRecordsSound) {
    // The fixed seed gives the same number sequence on each run, so a failing round comes up
    // again.
    std::mt19937 rng(20241227);
    // Separators, path characters, line ends, digits and enough letters to spell MISSION, STAGE,
    // TARGET and POINT, so that mutations hit the grammar itself.
    const char alphabet[] = "=,;:[]$/\\.\r\n\tMISONTAGEPR0123456789 ";
    for (const char* seed : Seeds) {
        const std::string base = seed;
        contractfuzz::RunContractInput(reinterpret_cast<const uint8_t*>(base.data()), base.size());
        for (int round = 0; round < 40; ++round) {
            const std::string s = MutatedText(base, rng, alphabet);
            contractfuzz::RunContractInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        }
    }
    // Drive C: is unmapped before its scratch folder is deleted, so that no path resolves into a
    // removed tree.
    win::ClearDriveMaps();
    std::error_code ec;
    std::filesystem::remove_all(contractfuzz::Root(), ec);
}
