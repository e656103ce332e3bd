// The offer fuzz checks over seed files and random mutations of them, in
// every build.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fuzz/offers_fuzz_body.h"
#include "mutations.h"

// Runs two seed texts, and 30 mutated copies of each, through RunOffersInput, 62 inputs in all;
// the checks are made in there.
TEST(OffersFuzz, SeedsAndMutationsKeepTheListsSound) {
    // One seed is a contract file with a copy line, the other a campaign file with an overlong
    // name and incomplete lines.
    const std::string seeds[] = {
        "MISSION=1,OFFERED=KSEA,PRIORITY=50,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=FIRST CONTRACT\n"
        "TARGET=T,LAT=47.5,LONG=-122.3,METERS=500,MINAGL=0,MAXAGL=0,ACTION=A\n"
        "STAGE=1,START=$KSEA,DEST=T,END=$KSEA,TYPE=1,PAX=5,CARGO=0,TIME=0,SPECIAL=0\n"
        "REQUIREMENT=HELICOPTER\n/COPY INC.ASL\n"
        "CONTRACT=2,OFFERED=*,PRIORITY=100,TIMES=1,VOLMIN=0,VOLMAX=4,NAME=SECOND ONE\n"
        "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0\n",
        "; campaign\n5,Bridge,1\n6,A_NAME_WELL_OVER_SIXTEEN,0\n,,\n7\n",
    };
    // The fixed seed repeats the same random draws in each run.
    std::mt19937 rng(20261227);
    const char alphabet[] = "=,;:$/\\.\r\n\tMISONTAGEPR0123456789 ";
    for (const std::string& base : seeds) {
        offersfuzz::RunOffersInput(reinterpret_cast<const uint8_t*>(base.data()), base.size());
        for (int round = 0; round < 30; ++round) {
            const std::string s = MutatedText(base, rng, alphabet);
            offersfuzz::RunOffersInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
        }
    }
    win::ClearDriveMaps();
    std::error_code ec;
    // The error code keeps a failed removal from throwing.
    std::filesystem::remove_all(offersfuzz::Root(), ec);
}
