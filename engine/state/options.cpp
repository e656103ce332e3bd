/*
 * Builds the start values of the global option set: zero everything, apply each table row's
 * default according to its kind, then fill the arrays and derived fields the loop does not cover.
 * A static object runs this once during static initialisation.
 */
#include "engine/state/options.h"

#include <cstring>

#include "engine/state/optiontable.h"

OptionSet Options;

void ResetOptions() {
    std::memset(&Options, 0, sizeof Options);
    for (const OptionRow& r : OptionTable) {
        switch (r.Kind) {
        case OK_INT: *OptionInt(Options, r) = r.Default; break;
        case OK_HOTKEY: *OptionByte(Options, r) = static_cast<unsigned char>(r.Default); break;
        case OK_REAL: *OptionReal(Options, r) = r.RealDefault; break;
        case OK_PATH:
        case OK_NAME:
        case OK_SITE:
            // A row without a default text keeps the empty string left by the memset.
            if (r.TextDefault) {
                char* t = OptionText(Options, r);
                std::strncpy(t, r.TextDefault, r.Size - 1);
                // strncpy adds no terminator when the text fills its limit: with Size 8 it copies
                // at most 7 characters, and this line ends them.
                t[r.Size - 1] = 0;
            }
            break;
        case OK_URL: break;
        case OK_CPI: break;
        case OK_WALOFT: break;
        }
    }
    std::memcpy(Options.CpiMinutes, CpiMinutesDefault, sizeof Options.CpiMinutes);
    std::memcpy(Options.CpiOdds, CpiOddsDefault, sizeof Options.CpiOdds);
    Options.WaloftCautionLevels[0] = WaloftCautionDefault[0];
    Options.WaloftCautionLevels[1] = WaloftCautionDefault[1];

    Options.ZirFeaturesOn = 1;
    Options.DispatchUrlLast = -1;
    // Each entry is two bytes, room for one sign and its terminator.
    std::strcpy(Options.WindSignTexts[0], "+");
    std::strcpy(Options.WindSignTexts[1], "-");
    std::strcpy(Options.WindSignTexts[2], "+");
    std::strcpy(Options.WindSignTexts[3], "-");
    Options.NiceLandingRates[0] = 0;
    Options.NiceLandingRates[1] = 200;
    // The derived values read other options, so they must follow the loop. The halving drops the
    // remainder: 5 gives 2.
    Options.MsdHalfThreshold = Options.MsdThreshold / 2;
    Options.IbbMinimumFuelFraction = Options.IbbMinimumFuel / 1000.0;
    Options.GoOutSpeed = static_cast<float>(Options.VelocityToGoOut);
    Options.GroundIceHoldLimit = 9999;
}

namespace {
struct InitialOptions {
    InitialOptions() { ResetOptions(); }
} initialOptions;
}  // namespace
