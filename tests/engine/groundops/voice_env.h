#pragma once
// A product tree at C:\FSX with the sound records reset, the current folder
// at the root (the players build relative paths), the stand-in sound
// record emptied, and helpers for voice packs and transcripts.
#include <string>

#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "engine/simlink/link_env.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/monitor.h"
#include "engine/state/sounds.h"
#include "engine/simlink/vars.h"
#include "platform/sound/sound.h"
#include "silentwav.h"

void VoiceQueueStep();

class VoiceEnv : public linktest::LinkEnv {
protected:
    // Both folders end in a backslash, so file names are appended directly.
    const std::string Sound = "C:\\FSX\\Skyhollow\\Sound\\";
    const std::string Cfg = "C:\\FSX\\Skyhollow\\Config\\";

    void SetUp() override {
        LinkEnv::SetUp();
        win::SetCurrentDirectory("C:\\FSX\\");
        ResetSoundState();
        ResetMonitorState();
        ResetAircraftState();
        ClearStandInVars();
        // These records are plain data cleared byte by byte, so no airline or plan text carries
        // over from an earlier test.
        std::memset(&Airline, 0, sizeof Airline);
        std::memset(&Plan, 0, sizeof Plan);
        std::memset(&DumpIn, 0, sizeof DumpIn);
        Pages.VoiceMute = 0;
        Pages.AirlineMode = 1;
        sound::ResetSound();
        Options.VoicetextSeconds = 10;
        Options.AllowUnprofessionalAudios = 1;
        Options.VoicetextWhenMuted = 1;
        Options.EnableCombi = 1;
    }

    // A WAV file of about ms milliseconds (8 kHz, 8-bit mono silence).
    void Wav(const std::string& win, int ms = 100) const { WriteText(win, testwav::Silence(ms)); }

    static std::string B64(const std::string& in) {
        static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        size_t i = 0;
        // Writing i + 2 < size avoids size - 2, which would wrap to a huge number for inputs
        // shorter than two bytes.
        for (; i + 2 < in.size(); i += 3) {
            // Without the casts, a byte above 127 could become negative and spoil the bits of its
            // neighbours. Three bytes form 24 bits, read as four groups of six: "Man" becomes
            // "TWFu".
            const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
            out += A[v >> 18];
            out += A[(v >> 12) & 63];
            out += A[(v >> 6) & 63];
            out += A[v & 63];
        }
        if (in.size() - i == 1) {
            // One byte left over fills two characters, and two signs pad the group: "M" becomes
            // "TQ==".
            const unsigned v = (unsigned char)in[i] << 16;
            out += A[v >> 18];
            out += A[(v >> 12) & 63];
            out += "==";
        } else if (in.size() - i == 2) {
            // Two bytes left over fill three characters and need one sign: "Ma" becomes "TWE=".
            const unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
            out += A[v >> 18];
            out += A[(v >> 12) & 63];
            out += A[(v >> 6) & 63];
            out += "=";
        }
        return out;
    }
    // The second pass encodes the padding too: "M" gives "TQ==" and then "VFE9PQ==".
    static std::string B64Twice(const std::string& in) { return B64(B64(in)); }

    // The files the stand-in PlaySound played, in order.
    static std::vector<std::string> LocalPlays() {
        std::vector<std::string> out;
        // The record holds events of other kinds as well, so both the interface and the action are
        // checked.
        for (const sound::SoundEvent& e : sound::SoundEvents())
            if (e.api == "playsound" && e.action == "play") out.push_back(e.file);
        return out;
    }
};
