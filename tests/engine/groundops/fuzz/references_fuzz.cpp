// The reference list readers and the release reader under libFuzzer (clang
// only). The first byte chooses the file: '0' a release, '1' the customs
// exceptions, '2' the pre-clearance list, '3' the airline's welcome text,
// '4' its aircraft values, '5' the de-icing crew's files.cfg, '6' the
// military list. Whatever the input holds, counts stay within their tables
// and every text ends inside its slot.
#include "engine/groundops/references.h"
#include "engine/world/airline.h"
#include "tests/engine/fuzz_env.h"

namespace {

using fuzzenv::Ends;

void Write(const char* rel, const uint8_t* data, size_t size) {
    fuzzenv::Write(std::string("SIM/Skyhollow/") + rel, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    // The log stays closed: the readers' lines are not what is tested here.
    Folders.ConfigLoaded = 0;
    std::strcpy(Profile.CurrentAirline, "Test");
    const fuzzenv::Split in = fuzzenv::Choose(data, size, 7);
    const ReferenceListState& r = References;
    switch (in.choice) {
    case 0: {
        Write("Data/release.txt", in.data, in.size);
        static char out[ReleaseTextMax + 1];
        const int got = ReadRelease("C:\\SIM\\Skyhollow\\Data\\release.txt", out, sizeof out);
        FUZZ_CHECK(got == 1);
        FUZZ_CHECK(Ends(out, sizeof out));
        FUZZ_CHECK(ReleaseFlightNumber == -1 || ReleaseFlightNumber != 0);
        FUZZ_CHECK(Ends(r.ReleaseDeparture, sizeof r.ReleaseDeparture) && Ends(r.ReleaseArrival, sizeof r.ReleaseArrival));
        char small[8];
        ReadRelease("C:\\SIM\\Skyhollow\\Data\\release.txt", small, sizeof small);
        FUZZ_CHECK(Ends(small, sizeof small));
        break;
    }
    case 1:
    case 2: {
        const bool exceptions = in.choice == 1;
        Write(exceptions ? "Config/customs_exceptions.txt" : "Config/customs_preclearance.txt", in.data, in.size);
        FUZZ_CHECK((exceptions ? LoadCustomsExceptions("SSF G101") : LoadCustomsPreclearance("SSF F101")) == 1);
        const int count = exceptions ? r.CustomsExceptionCount : r.PreclearanceCount;
        FUZZ_CHECK(count >= 0 && count <= CustomsEntryMax);
        for (int i = 0; i < count; ++i) {
            const char* e = exceptions ? r.CustomsExceptions[i] : r.Preclearance[i];
            FUZZ_CHECK(Ends(e, exceptions ? CustomsExceptionSize : PreclearanceSize));
            FUZZ_CHECK(std::strchr(e, '=') != nullptr && e[0] != ';');
        }
        break;
    }
    case 3:
        Write("Airlines/TEST_Welcome.txt", in.data, in.size);
        FUZZ_CHECK(LoadAirlineWelcome() == 1);
        FUZZ_CHECK(r.WelcomeCount >= 0 && r.WelcomeCount <= WelcomeLineMax);
        for (int i = 0; i < r.WelcomeCount; ++i) FUZZ_CHECK(Ends(r.Welcome[i], WelcomeLineSize));
        break;
    case 4: {
        Write("Airlines/TEST_Aircraft.cfg", in.data, in.size);
        const int got = LoadAirlineAircraft("B738");
        FUZZ_CHECK(got == 1 || got == -1);
        break;
    }
    case 5:
        Write("sound/DeIce/files.cfg", in.data, in.size);
        FUZZ_CHECK(LoadDeIceVoices() == 1);
        FUZZ_CHECK(r.DeIceCount >= 0 && r.DeIceCount <= DeIceClipMax);
        for (int i = 0; i < r.DeIceCount; ++i) {
            FUZZ_CHECK(Ends(r.DeIce[i].Code, sizeof r.DeIce[i].Code) && r.DeIce[i].Code[0]);
            FUZZ_CHECK(r.DeIce[i].Count >= 0 && r.DeIce[i].Count < PaxSoundCounters);
            for (int d = 0; d < VoiceDelaySlots; ++d)
                FUZZ_CHECK(r.DeIce[i].Delay[d] == 0 || (r.DeIce[i].Delay[d] >= 1 && r.DeIce[i].Delay[d] <= 25));
        }
        break;
    default:
        Write("Config/military.cfg", in.data, in.size);
        IsMilitary("Smith AFB");
        FUZZ_CHECK(r.MilitaryCount >= 0 && r.MilitaryCount <= MilitaryEntryMax);
        for (int i = 0; i < r.MilitaryCount; ++i)
            FUZZ_CHECK(Ends(r.Military[i], MilitaryEntrySize) && r.Military[i][0] == ' ');
        break;
    }
    return 0;
}
