// Sound calls are recorded and play for their WAV length on the virtual clock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sound/sound.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

// Appends the value lowest byte first, the byte order RIFF files use, whatever the host's own
// order. For 44100 (0xAC44) the bytes added are 44 AC 00 00.
void Le32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Le16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
// Copies exactly four characters and no terminator, so t must point to at least four.
void Tag(std::vector<uint8_t>& v, const char* t) { v.insert(v.end(), t, t + 4); }

// A PCM WAV: `rate` samples a second, `channels`, 16 bits, `dataBytes` of
// silence; `claimed` is what the data chunk header says (0: the real size).
// An optional chunk goes before the format chunk.
std::vector<uint8_t> Wav(uint32_t rate, uint16_t channels, uint32_t dataBytes, uint32_t claimed = 0,
                         uint32_t extraChunk = 0) {
    std::vector<uint8_t> v;
    Tag(v, "RIFF");
    Le32(v, 0);   // filled below
    Tag(v, "WAVE");
    if (extraChunk) {
        Tag(v, "LIST");
        // The header carries the size without the padding byte: for 7 it says 7 while 8 bytes
        // follow, and a reader has to skip all 8 to find the next chunk.
        Le32(v, extraChunk);
        v.insert(v.end(), extraChunk + (extraChunk & 1), 0);   // padded to even
    }
    Tag(v, "fmt ");
    // The format body is 16 bytes: format, channels, sample rate, byte rate, frame size and bits
    // (2+2+4+4+2+2). Format 1 is plain PCM.
    Le32(v, 16);
    Le16(v, 1);
    Le16(v, channels);
    Le32(v, rate);
    // Bytes a second, with two bytes a sample: 22050 Hz mono gives 44100, so 44100 bytes of data
    // last one second.
    Le32(v, rate * channels * 2);
    Le16(v, static_cast<uint16_t>(channels * 2));
    Le16(v, 16);
    Tag(v, "data");
    // A claimed size changes only this header field. The bytes that follow are still dataBytes
    // long, which is how a file shorter than its header is made.
    Le32(v, claimed ? claimed : dataBytes);
    v.insert(v.end(), dataBytes, 0);
    // The RIFF size leaves out the tag and the size field themselves, hence the 8. It is known
    // only once all chunks are in, so it is patched over the zero at offsets 4 to 7. With 16000
    // data bytes and no extra chunk the vector is 16044 long and the field says 16036.
    uint32_t riff = static_cast<uint32_t>(v.size() - 8);
    for (int i = 0; i < 4; ++i) v[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return v;
}

TEST(WavLength, FromTheHeader) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int64_t ms;
    } cases[] = {
        {"one second mono 22 kHz", Wav(22050, 1, 44100), 1000},
        {"stereo 44.1 kHz, 1.5 s", Wav(44100, 2, 264600), 1500},
        {"a chunk of odd size before the format", Wav(8000, 1, 16000, 0, 7), 1000},
        {"data shorter than its header says", Wav(8000, 1, 8000, 0xFFFFFFF0u), 500},
        {"no data", Wav(8000, 1, 0), 0},
    };
    // The expected length is the data present, times 1000, over the byte rate. Stereo: 264600
    // bytes at 176400 a second is 1500 ms. With the oversized header only the 8000 bytes really
    // there count, 500 ms at 16000 a second.
    for (const Case& c : cases)
        EXPECT_EQ(sound::WavLengthMsOfBytes(c.bytes.data(), c.bytes.size()), c.ms) << c.what;

    // A good one-second file apart from its first byte, so the result of 0 can come only from the
    // RIFF tag check.
    std::vector<uint8_t> notRiff = Wav(8000, 1, 16000);
    notRiff[0] = 'X';
    EXPECT_EQ(sound::WavLengthMsOfBytes(notRiff.data(), notRiff.size()), 0);
    std::vector<uint8_t> cut = Wav(8000, 1, 16000);
    // The RIFF header takes 12 bytes and the chunk header 8, so the format body spans offsets 20
    // to 35 and the cut leaves 10 of its 16 bytes.
    cut.resize(30);   // ends inside the format chunk
    EXPECT_EQ(sound::WavLengthMsOfBytes(cut.data(), cut.size()), 0);
    // A rate of 0 also makes the byte rate 0, which must give length 0 and not a division by zero.
    std::vector<uint8_t> zeroRate = Wav(0, 1, 16000);
    EXPECT_EQ(sound::WavLengthMsOfBytes(zeroRate.data(), zeroRate.size()), 0);
}

// Sound state and the clock are global to the process, so each test starts from a reset on a
// virtual clock at a fixed time, and both are put back afterwards. Tests move time only through
// the virtual clock, which makes the lengths exact to the millisecond.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        sound::ResetSound();
        // The process id keeps test processes running side by side out of each other's directory,
        // which TearDown deletes whole.
        dir = fs::temp_directory_path() / ("skh_sound_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        win::UseVirtualClock(1700000000000LL);
        // 32000 bytes at 8000 samples of two bytes a second last 2000 ms, the figure most timings
        // below are built on.
        twoSeconds = Write("bgair.wav", Wav(8000, 1, 32000));
        // This file exists but has no RIFF tag, so it can be opened and yet has length 0. The
        // missing path below is only a name and no file is ever written there.
        notWav = Write("music.mp3", std::vector<uint8_t>(4000, 0x55));
        missing = win::WinPath((dir / "nothere.wav").string());
    }
    void TearDown() override {
        sound::ResetSound();
        win::UseRealClock();
        fs::remove_all(dir);
    }
    // Replaces the content when the name already exists. The stream closes as the function
    // returns, so the bytes are in the file before the caller uses the path. The result is the
    // path in Windows form, as the sound calls take it; host file calls use dir instead.
    std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return win::WinPath((dir / name).string());
    }
    static int Status(const char* channel) {
        // Starts at -1 so that a call that leaves the status unwritten differs from both 0 (not
        // playing) and 1 (playing).
        int s = -1;
        sound::GaugeSoundStatus(channel, &s);
        return s;
    }
    fs::path dir;
    std::string twoSeconds, notWav, missing;
};

TEST_F(SoundTest, LibraryStatusEndsAfterTheWavLength) {
    EXPECT_EQ(sound::WavLengthMs(twoSeconds.c_str()), 2000);
    ASSERT_EQ(sound::GaugePlaySound(twoSeconds.c_str(), "voice", 0), 1);
    EXPECT_EQ(Status("voice"), 1);
    // The two advances pin the end exactly: still playing at 1999 ms, over at 2000.
    win::AdvanceVirtualClock(1999);
    EXPECT_EQ(Status("voice"), 1);
    win::AdvanceVirtualClock(1);
    EXPECT_EQ(Status("voice"), 0);

    // The play is the oldest event, so the length query before it left nothing in the log. Its
    // time is still the start time although the clock has since moved 2000 ms: an event keeps the
    // moment of its call.
    const sound::SoundEvent& e = sound::SoundEvents().front();
    EXPECT_EQ(e.api, "library");
    EXPECT_EQ(e.action, "play");
    EXPECT_EQ(e.channel, "voice");
    EXPECT_EQ(e.file, twoSeconds);
    EXPECT_EQ(e.lengthMs, 2000);
    EXPECT_EQ(e.simTimeMs, 1700000000000LL);
}

TEST_F(SoundTest, LoopsPlayUntilStopped) {
    sound::GaugePlaySound(twoSeconds.c_str(), "ss_background", 1);
    // Thirty times the length of the clip, so only the loop flag can keep the channel playing.
    win::AdvanceVirtualClock(60000);
    EXPECT_EQ(Status("ss_background"), 1);
    EXPECT_EQ(sound::GaugeStopSound("ss_background"), 1);
    EXPECT_EQ(Status("ss_background"), 0);
    // The status was asked after the stop, and the stop is still the newest event: library status
    // queries are not logged.
    EXPECT_EQ(sound::SoundEvents().back().action, "stop");
    EXPECT_EQ(sound::SoundEvents().back().simTimeMs, 1700000060000LL);
}

TEST_F(SoundTest, MissingAndNonWavFilesPlayForNothing) {
    // A missing file fails the call with 0 but is still logged, with the reason in the text. The
    // non-WAV file below succeeds with 1 and is over at once, because its length is 0.
    EXPECT_EQ(sound::GaugePlaySound(missing.c_str(), "ss_pax", 0), 0);
    EXPECT_EQ(Status("ss_pax"), 0);
    EXPECT_EQ(sound::SoundEvents().back().lengthMs, 0);
    EXPECT_EQ(sound::SoundEvents().back().text, "file not found");

    EXPECT_EQ(sound::GaugePlaySound(notWav.c_str(), "safety", 0), 1);
    EXPECT_EQ(Status("safety"), 0);
    EXPECT_EQ(sound::SoundEvents().back().lengthMs, 0);
}

// A clip's length is read again whenever its file may have changed, even
// when the file kept its size and its time.
TEST_F(SoundTest, ChangedWavFilesGiveTheirNewLength) {
    const fs::path host = dir / "bgair.wav";
    // Times an hour back (files installed long before), `secondsBack` more.
    auto settle = [&](const fs::path& p, int secondsBack) {
        // File times come from the system and not from the virtual clock, so the real clock is
        // read here. Entry 0 is the access time and entry 1 the modification time. With the
        // nanoseconds cleared, calls made within one second with the same secondsBack give equal
        // times.
        struct timespec t[2];
        clock_gettime(CLOCK_REALTIME, &t[0]);
        t[0].tv_sec -= 3600 + secondsBack;
        t[0].tv_nsec = 0;
        t[1] = t[0];
        ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), t, 0), 0);
    };
    // Asks twice so that an answer given again for an unchanged file is compared with the first
    // one.
    auto lengthTwice = [&] {
        const int64_t first = sound::WavLengthMs(twoSeconds.c_str());
        EXPECT_EQ(sound::WavLengthMs(twoSeconds.c_str()), first);
        return first;
    };
    settle(host, 0);
    EXPECT_EQ(lengthTwice(), 2000);

    // This write is not settled at once, so the file's time is fresh when the first new length is
    // read: 16000 bytes at 16000 a second, 1000 ms.
    Write("bgair.wav", Wav(8000, 1, 16000));   // shorter
    EXPECT_EQ(lengthTwice(), 1000);
    settle(host, 0);
    EXPECT_EQ(lengthTwice(), 1000);
    // The file stays 16044 bytes long, but at 32000 bytes a second it lasts 500 ms. Size alone
    // cannot show this change; the time, set seven seconds further back, can.
    Write("bgair.wav", Wav(16000, 1, 16000));   // same size, twice the rate
    settle(host, 7);
    EXPECT_EQ(lengthTwice(), 500);

    // Another file of the same size and time moved into its place.
    Write("next.wav", Wav(4000, 1, 16000));
    settle(dir / "next.wav", 7);
    // The rename puts a different file under the old name. At 4000 Hz the same 16000 data bytes
    // last 2000 ms, so an answer kept by name, size and modification time would still say 500.
    ASSERT_EQ(std::rename((dir / "next.wav").c_str(), host.c_str()), 0);
    EXPECT_EQ(lengthTwice(), 2000);

    // Once the file is gone, no remembered length may stand in for it: the length is 0 and an open
    // fails as for any missing file.
    fs::remove(host);
    EXPECT_EQ(lengthTwice(), 0);
    EXPECT_EQ(sound::MciSendString(("open \"" + twoSeconds + "\" alias a").c_str(), nullptr, 0),
              sound::MCIERR_FILE_NOT_FOUND);
}

TEST_F(SoundTest, VolumesUnloadAndTerminate) {
    sound::SetSoundVolume("voice", -1400);            // before any play
    sound::GaugePlaySound(twoSeconds.c_str(), "voice", 0);
    // The play call has no volume parameter, so the event can only show the value stored for the
    // channel beforehand.
    EXPECT_EQ(sound::SoundEvents().back().volume, -1400);   // the channel keeps it
    sound::GaugePlaySound(twoSeconds.c_str(), "ss_pushback", 1);
    EXPECT_EQ(sound::UnloadSound("voice"), 1);
    // The return value tells whether the channel is known, and the status pointer may be null. A
    // second unload finds nothing and returns 0.
    EXPECT_EQ(sound::GaugeSoundStatus("voice", nullptr), 0);  // gone
    EXPECT_EQ(sound::UnloadSound("voice"), 0);
    sound::TerminateSounds();
    EXPECT_EQ(Status("ss_pushback"), 0);
    EXPECT_EQ(sound::SoundEvents().back().action, "terminate");
}

TEST_F(SoundTest, LibraryLoadsByFileAndBindsByName) {
    std::string bin = win::WinPath((dir / "bin").string());
    fs::create_directories(dir / "bin");
    // The directory exists but the library file does not yet. The name is given without its
    // extension, and the load works once a file with .dll added is there.
    EXPECT_EQ(sound::LoadSoundLibrary((bin + "\\OrvoSound").c_str()), nullptr);
    // The temporary stream closes at the end of this statement, so the file exists before the
    // load. Its content is plain text: the load goes by the file's presence.
    std::ofstream(dir / "bin" / "OrvoSound.dll") << "stand-in";
    sound::SoundLibrary lib = sound::LoadSoundLibrary((bin + "\\OrvoSound").c_str());
    ASSERT_NE(lib, nullptr);
    for (const char* name : {"GaugePlaySound", "GaugeStopSound", "GaugeSoundStatus", "SetSoundVolume",
                             "UnloadSound", "TerminateSounds"})
        EXPECT_NE(sound::GetSoundProc(lib, name), nullptr) << name;
    EXPECT_EQ(sound::GetSoundProc(lib, "PlayEverything"), nullptr);

    // The setting takes effect on a library that is already loaded, so a program's handling of an
    // absent entry point can be tested without another file.
    sound::SetSoundExportMissing("TerminateSounds", true);
    EXPECT_EQ(sound::GetSoundProc(lib, "TerminateSounds"), nullptr);

    // Bound entry points are the library's own calls.
    using Play = int (*)(const char*, const char*, int);
    // The pointer type has to match the real function exactly, since calling through a different
    // one is undefined behaviour. The status check after the call shows that bound and direct
    // calls share the same channels.
    auto play = reinterpret_cast<Play>(sound::GetSoundProc(lib, "GaugePlaySound"));
    EXPECT_EQ(play(twoSeconds.c_str(), "voice", 0), 1);
    EXPECT_EQ(Status("voice"), 1);
}

TEST_F(SoundTest, MciAliasPlaysForItsLength) {
    char ans[256];
    std::string open = "open \"" + twoSeconds + "\" alias voice type MPEGvideo";
    ASSERT_EQ(sound::MciSendString(open.c_str(), ans, sizeof ans), 0);
    ASSERT_EQ(sound::MciSendString("set voice time format ms", ans, sizeof ans), 0);
    ASSERT_EQ(sound::MciSendString("status voice mode", ans, sizeof ans), 0);
    EXPECT_STREQ(ans, "stopped");
    ASSERT_EQ(sound::MciSendString("play voice ", ans, sizeof ans), 0);
    sound::MciSendString("status voice mode", ans, sizeof ans);
    EXPECT_STREQ(ans, "playing");

    // A pause keeps the rest of the sound for after the resume.
    win::AdvanceVirtualClock(500);
    // 500 of the 2000 ms have been played, so 1500 remain. The 10000 ms spent paused do not count,
    // and after the resume the sound ends at 1499 + 1 ms.
    sound::MciSendString("pause voice", ans, sizeof ans);
    win::AdvanceVirtualClock(10000);
    sound::MciSendString("status voice mode", ans, sizeof ans);
    EXPECT_STREQ(ans, "paused");
    sound::MciSendString("resume voice", ans, sizeof ans);
    win::AdvanceVirtualClock(1499);
    sound::MciSendString("status voice mode", ans, sizeof ans);
    EXPECT_STREQ(ans, "playing");
    win::AdvanceVirtualClock(1);
    sound::MciSendString("status voice mode", ans, sizeof ans);
    EXPECT_STREQ(ans, "stopped");

    // The sound is over but its alias stays open, so it still takes commands. Only the close makes
    // the name unknown again.
    sound::MciSendString("setaudio voice volume to 500", ans, sizeof ans);
    EXPECT_EQ(sound::SoundEvents().back().volume, 500);
    EXPECT_EQ(sound::MciSendString("close voice", ans, sizeof ans), 0);
    EXPECT_EQ(sound::MciSendString("status voice mode", ans, sizeof ans), sound::MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(SoundTest, MciErrors) {
    char ans[256];
    struct Case {
        std::string command;
        int error;
    } cases[] = {
        {"status music mode", sound::MCIERR_INVALID_DEVICE_NAME},   // never opened
        {"play music ", sound::MCIERR_INVALID_DEVICE_NAME},
        {"close music", sound::MCIERR_INVALID_DEVICE_NAME},
        {"open \"" + missing + "\" alias music type MPEGvideo", sound::MCIERR_FILE_NOT_FOUND},
        {"frobnicate music", sound::MCIERR_UNRECOGNIZED_COMMAND},
        {"", sound::MCIERR_UNRECOGNIZED_COMMAND},
    };
    for (const Case& c : cases) EXPECT_EQ(sound::MciSendString(c.command.c_str(), ans, sizeof ans), c.error) << c.command;

    // The legacy form: no quotes, no type. A second open of the alias fails.
    std::string legacy = "open " + notWav + " alias music";
    ASSERT_EQ(sound::MciSendString(legacy.c_str(), ans, sizeof ans), 0);
    EXPECT_EQ(sound::MciSendString(legacy.c_str(), ans, sizeof ans), sound::MCIERR_DUPLICATE_ALIAS);
    sound::MciSendString("play music", ans, sizeof ans);
    sound::MciSendString("status music mode", ans, sizeof ans);
    EXPECT_STREQ(ans, "stopped");   // not a WAV: over at once

    // Room for three characters and the terminator, so "stopped" comes back as "sto", still a
    // proper string.
    char small[4];
    sound::MciSendString("status music mode", small, sizeof small);
    EXPECT_STREQ(small, "sto");      // cut to the buffer

    // The status query in any case, spacing or quoting gives one answer; an
    // alias not open is logged as an error with the alias as written.
    for (const char* c : {"status music mode", "STATUS Music MODE", "  status\tmusic  mode ", "status \"music\" mode",
                          "status music mode extra"}) {
        // The filler shows that the call really writes the buffer: the answer on success, an empty
        // string in the error loop below.
        std::strcpy(ans, "x");
        EXPECT_EQ(sound::MciSendString(c, ans, sizeof ans), 0) << c;
        EXPECT_STREQ(ans, "stopped") << c;
    }
    for (const char* c : {"status voice mode", "Status VOICE mode", "status \"voice\" mode"}) {
        // Cleared for each command, so the size of 1 below proves that one failed query logs
        // exactly one event.
        sound::ClearSoundEvents();
        std::strcpy(ans, "x");
        EXPECT_EQ(sound::MciSendString(c, ans, sizeof ans), sound::MCIERR_INVALID_DEVICE_NAME) << c;
        EXPECT_STREQ(ans, "") << c;
        ASSERT_EQ(sound::SoundEvents().size(), 1u) << c;
        const sound::SoundEvent& e = sound::SoundEvents().back();
        EXPECT_EQ(e.action, "error") << c;
        // The channel keeps the case the caller used and loses the quotes, while the text holds
        // the whole command unchanged.
        EXPECT_EQ(e.channel, std::string(c).find("VOICE") != std::string::npos ? "VOICE" : "voice") << c;
        EXPECT_EQ(e.text, c);
        EXPECT_EQ(e.result, sound::MCIERR_INVALID_DEVICE_NAME);
    }

    char text[128];
    EXPECT_EQ(sound::MciGetErrorString(sound::MCIERR_INVALID_DEVICE_NAME, text, sizeof text), 1);
    EXPECT_GT(std::string(text).size(), 0u);
}

TEST_F(SoundTest, PlaySoundPlaysOneAtATime) {
    using sound::SND_ASYNC;
    using sound::SND_FILENAME;
    using sound::SND_LOOP;
    ASSERT_EQ(sound::PlaySound(twoSeconds.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP), 1);
    // Well past the 2000 ms of the clip, so the sound is active only because it loops.
    win::AdvanceVirtualClock(5000);
    EXPECT_TRUE(sound::PlaySoundActive());
    ASSERT_EQ(sound::PlaySound(twoSeconds.c_str(), nullptr, SND_FILENAME | SND_ASYNC), 1);  // replaces the loop
    // If the loop had survived the second call, something would still be playing here.
    win::AdvanceVirtualClock(2000);
    EXPECT_FALSE(sound::PlaySoundActive());
    EXPECT_EQ(sound::PlaySound(missing.c_str(), nullptr, SND_FILENAME | SND_ASYNC), 0);
    EXPECT_EQ(sound::SoundEvents().back().lengthMs, 0);

    // A synchronous sound holds the caller for its length.
    int64_t before = win::NowUtcMs();
    // Without SND_ASYNC the call itself moves the virtual clock on by the clip's length, so no
    // advance is needed before the check.
    sound::PlaySound(twoSeconds.c_str(), nullptr, SND_FILENAME);
    EXPECT_EQ(win::NowUtcMs() - before, 2000);

    sound::PlaySound(twoSeconds.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_LOOP);
    // A null name starts nothing and ends the current sound, which is logged as a stop.
    sound::PlaySound(nullptr, nullptr, 0);
    EXPECT_FALSE(sound::PlaySoundActive());
    EXPECT_EQ(sound::SoundEvents().back().action, "stop");
}

} // namespace

// Every call is an event, many a second: the log keeps the newest ones only.
TEST_F(SoundTest, EventLogIsABoundedRing) {
    sound::ClearSoundEvents();
    // Volumes run from 0 down to -(ring + 2). The three oldest, 0, -1 and -2, are pushed out, so
    // -3 is at the front. The cast comes before the minus sign because negating a size_t would
    // wrap round.
    for (size_t i = 0; i < sound::kSoundEventRing + 3; ++i) sound::SetSoundVolume("ring", -static_cast<long>(i));
    EXPECT_EQ(sound::SoundEvents().size(), sound::kSoundEventRing);
    EXPECT_EQ(sound::SoundEvents().front().volume, -3);
    EXPECT_EQ(sound::SoundEvents().back().volume, -static_cast<long>(sound::kSoundEventRing + 2));
    sound::GaugePlaySound("C:\\none.wav", "ring", 0);
    EXPECT_EQ(sound::SoundEvents().size(), sound::kSoundEventRing);
    EXPECT_EQ(sound::SoundEvents().back().channel, "ring");
}

// Every status reply asks both channels' mode: an alias not open is one
// "error" event each time, written into the ring's reused entries exactly
// as a fresh one would be; an open alias adds none.
TEST_F(SoundTest, StatusQueriesKeepTheRingExact) {
    char ans[64];
    const std::string open = "open \"" + twoSeconds + "\" alias music type MPEGvideo";
    ASSERT_EQ(sound::MciSendString(open.c_str(), ans, sizeof ans), 0);
    // Repeat keeps this alias playing however far the loop below moves the clock, so its answer
    // stays the same throughout.
    ASSERT_EQ(sound::MciSendString("play music repeat", ans, sizeof ans), 0);
    // Entries with long texts first, so reused buffers hold more than the new ones.
    const std::string longName(40, 'c');
    // Exactly one ring full of plays, which also pushes out the events of the open and the play
    // above.
    for (size_t i = 0; i < sound::kSoundEventRing; ++i) sound::GaugePlaySound(missing.c_str(), longName.c_str(), 0);

    struct Want {
        std::string channel, text;
        int64_t atMs;
    };
    std::vector<Want> want;
    const char* commands[] = {"status voice mode", "status music mode", "STATUS Voice MODE", "status v mode",
                              "status \"voice\" mode"};
    // Four of every five commands log an error, so the count is scaled by 5/4, and the 9 covers
    // the rounding. A ring of 100 would give 134 rounds and 107 errors, enough to overwrite every
    // older entry.
    for (size_t i = 0; i < sound::kSoundEventRing / 4 * 5 + 9; ++i) {
        const char* c = commands[i % 5];
        std::strcpy(ans, "x");
        const int r = sound::MciSendString(c, ans, sizeof ans);
        if (i % 5 == 1) {
            ASSERT_EQ(r, 0);
            ASSERT_STREQ(ans, "playing");
        } else {
            ASSERT_EQ(r, sound::MCIERR_INVALID_DEVICE_NAME) << c;
            ASSERT_STREQ(ans, "");
            const std::string text = c;
            std::string channel = i % 5 == 2 ? "Voice" : i % 5 == 3 ? "v" : "voice";
            want.push_back({channel, text, win::NowUtcMs()});
        }
        // Each query gets its own time, so an entry that is out of order or left over shows up in
        // the comparison.
        win::AdvanceVirtualClock(3);
    }
    ASSERT_GT(want.size(), sound::kSoundEventRing);
    // Drops the oldest expectations, leaving what the ring should still hold, oldest first.
    want.erase(want.begin(), want.end() - static_cast<std::ptrdiff_t>(sound::kSoundEventRing));
    ASSERT_EQ(sound::SoundEvents().size(), sound::kSoundEventRing);
    size_t i = 0;
    for (const sound::SoundEvent& e : sound::SoundEvents()) {
        const Want& w = want[i++];
        ASSERT_EQ(e.simTimeMs, w.atMs) << i;
        ASSERT_EQ(e.api, "mci");
        ASSERT_EQ(e.action, "error");
        ASSERT_EQ(e.channel, w.channel) << i;
        // These fields must be empty or zero in a reused entry too, whatever the event before it
        // had left there.
        ASSERT_EQ(e.file, "");
        ASSERT_EQ(e.lengthMs, 0);
        ASSERT_EQ(e.volume, 0);
        ASSERT_EQ(e.looping, 0);
        ASSERT_EQ(e.result, sound::MCIERR_INVALID_DEVICE_NAME);
        ASSERT_EQ(e.text, w.text) << i;
    }
    EXPECT_EQ(sound::SoundEvents().front().text, want.front().text);
    EXPECT_EQ(sound::SoundEvents().back().text, want.back().text);

    // After a clear the ring starts again from its first entry.
    sound::ClearSoundEvents();
    EXPECT_TRUE(sound::SoundEvents().empty());
    sound::MciSendString("status voice mode", ans, sizeof ans);
    // The second entry goes from a long text to none, and from one kind of event to another, so
    // anything not reset would show.
    sound::SetSoundVolume(longName.c_str(), -5);
    ASSERT_EQ(sound::SoundEvents().size(), 2u);
    EXPECT_EQ(sound::SoundEvents().front().channel, "voice");
    EXPECT_EQ(sound::SoundEvents().back().channel, longName);
    EXPECT_EQ(sound::SoundEvents().back().api, "library");
    EXPECT_EQ(sound::SoundEvents().back().text, "");
}

// The mode of an alias not open asked without a command string is one
// "error" event a time, at its time and in its order among the other
// events, however the log is read: in the middle of a run, after a run
// longer than the log, past a clear or a reset, for many aliases and for
// long ones.
TEST_F(SoundTest, ModeQueriesOfClosedAliasesReachTheLogInOrder) {
    struct Want {
        int64_t ms;
        std::string api, channel, text;
    };
    std::deque<Want> want;
    // Models the log itself: append, then drop the oldest once over capacity.
    auto keep = [&](Want w) {
        want.push_back(std::move(w));
        if (want.size() > sound::kSoundEventRing) want.pop_front();
    };
    auto ask = [&](const std::string& alias) {
        int mode = -1;
        EXPECT_EQ(sound::MciStatusMode(alias.c_str(), &mode), sound::MCIERR_INVALID_DEVICE_NAME) << alias;
        // The time is taken before the clock moves, matching the query's own. The expected text is
        // the command string the query stands for, although none was sent.
        keep({win::NowUtcMs(), "mci", alias, "status " + alias + " mode"});
        win::AdvanceVirtualClock(1);
    };
    auto other = [&](long volume) {
        sound::SetSoundVolume("lib", volume);
        keep({win::NowUtcMs(), "library", "lib", ""});
        win::AdvanceVirtualClock(1);
    };
    // Called only after a whole step, so the queries of a step are made with no read of the log in
    // between. Expectations carry over from step to step, and a failed ASSERT leaves only this
    // lambda, not the test.
    auto check = [&](const char* what) {
        ASSERT_EQ(sound::SoundEvents().size(), want.size()) << what;
        size_t i = 0;
        for (const sound::SoundEvent& e : sound::SoundEvents()) {
            const Want& w = want[i++];
            // The index has already moved on, so the message counts events from 1.
            ASSERT_EQ(std::tie(e.simTimeMs, e.api, e.channel, e.text), std::tie(w.ms, w.api, w.channel, w.text))
                << what << ", event " << i;
            if (w.api == "mci") {
                ASSERT_EQ(e.action, "error") << what << ", event " << i;
                ASSERT_EQ(e.result, sound::MCIERR_INVALID_DEVICE_NAME) << what << ", event " << i;
            }
        }
    };
    const std::string longAlias(40, 'v');
    const struct {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"a few",
         [&] {
             ask("voice");
             ask("music");
             ask("Voice");
         }},
        {"between other events",
         [&] {
             other(-1);
             ask("voice");
             ask("music");
             other(-2);
             ask("voice");
         }},
        {"a run longer than the log",
         [&] {
             for (size_t i = 0; i < sound::kSoundEventRing + 5; ++i) ask(i % 2 ? "music" : "voice");
         }},
        {"many aliases and long ones",
         [&] {
             // Forty different aliases, one of them 40 characters long, asked twice in the same
             // order, so each comes round again only after 39 others.
             for (int round = 0; round < 2; ++round)
                 for (int i = 0; i < 40; ++i) ask(i == 7 ? longAlias : "a" + std::to_string(i));
         }},
        {"queries dropped by a clear",
         [&] {
             ask("voice");
             other(-3);
             ask("music");
             // Drops the queries just made along with the other event. The one asked next must be
             // the only entry left.
             sound::ClearSoundEvents();
             want.clear();
             ask("music");
         }},
        {"queries dropped by a reset",
         [&] {
             ask("voice");
             sound::ResetSound();
             want.clear();
             ask("voice");
             ask("x");
             other(-4);
         }},
    };
    for (const auto& step : steps) {
        step.run();
        check(step.what);
    }
}

// Aliases asked after again and again (the module asks twice a reply) answer
// their state of the moment across opens, closes and resets, in any case,
// with a third alias asked in between.
TEST_F(SoundTest, AliasesAskedAgainFollowOpensAndCloses) {
    const std::string openVoice = "open \"" + twoSeconds + "\" alias voice";
    const std::string openMusic = "open \"" + twoSeconds + "\" alias Music";
    // Each step runs its command, if any, and then asks the alias. An empty command only asks. A
    // mode of -1 means the query failed and left the variable as it was. The order matters because
    // aliases stay open from one step to the next.
    const struct {
        const char* command;   // null: the whole stand-in reset
        const char* alias;
        int result;
        int mode;
    } steps[] = {
        {"", "voice", sound::MCIERR_INVALID_DEVICE_NAME, -1},
        {openVoice.c_str(), "voice", 0, sound::MciModeStopped},
        {"play voice", "VOICE", 0, sound::MciModePlaying},
        {openMusic.c_str(), "music", 0, sound::MciModeStopped},
        {"", "other", sound::MCIERR_INVALID_DEVICE_NAME, -1},
        {"close voice", "voice", sound::MCIERR_INVALID_DEVICE_NAME, -1},
        {"", "MUSIC", 0, sound::MciModeStopped},
        {"close all", "music", sound::MCIERR_INVALID_DEVICE_NAME, -1},
        {openVoice.c_str(), "voice", 0, sound::MciModeStopped},
        {nullptr, "voice", sound::MCIERR_INVALID_DEVICE_NAME, -1},
    };
    for (const auto& step : steps) {
        if (!step.command) {
            sound::ResetSound();
        } else if (*step.command) {
            ASSERT_EQ(sound::MciSendString(step.command, nullptr, 0), 0) << step.command;
        }
        // Both forms of the query are made twice, so a repeated answer has to match the first one
        // after every change.
        for (int ask = 0; ask < 2; ++ask) {
            int mode = -1;
            EXPECT_EQ(sound::MciStatusMode(step.alias, &mode), step.result) << step.alias << " " << ask;
            EXPECT_EQ(mode, step.mode) << step.alias << " " << ask;
            char answer[32];
            const std::string command = std::string("status ") + step.alias + " mode";
            EXPECT_EQ(sound::MciSendString(command.c_str(), answer, sizeof answer), step.result) << command;
        }
    }
}

// Aliases of one length that differ in a single byte, at its start, middle
// or end, asked one after the other, each answer their own state.
TEST_F(SoundTest, AliasesAlikeButForOneByteAnswerTheirOwnState) {
    // The names are 2, 5, 8, 9, 14 and 16 bytes long, so a comparison that skips a byte at some
    // length would take the closed alias for the open one.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"ab", "ac"}, {"abcde", "abxde"}, {"channel1", "channel2"}, {"xchannel1", "ychannel1"},
        {"long-channel-0", "long-chXnnel-0"}, {"sixteen-bytes-ab", "sixteen-bytes-ac"}};
    for (const auto& [open, closed] : pairs) {
        sound::ResetSound();
        const std::string command = "open \"" + twoSeconds + "\" alias " + open;
        ASSERT_EQ(sound::MciSendString(command.c_str(), nullptr, 0), 0) << open;
        // Open and closed alias take turns, so each query follows one for its near twin.
        for (int ask = 0; ask < 3; ++ask) {
            int mode = -1;
            EXPECT_EQ(sound::MciStatusMode(open.c_str(), &mode), 0) << open;
            EXPECT_EQ(mode, sound::MciModeStopped) << open;
            mode = -1;
            EXPECT_EQ(sound::MciStatusMode(closed.c_str(), &mode), sound::MCIERR_INVALID_DEVICE_NAME) << closed;
            EXPECT_EQ(mode, -1) << closed;
        }
        ASSERT_FALSE(sound::SoundEvents().empty());
        EXPECT_EQ(sound::SoundEvents().back().channel, closed);
    }
}

// The mode asked without a command string answers as "status <alias> mode"
// does, in every state of an alias, and records the same events.
TEST_F(SoundTest, TheModeWithoutACommandStringAnswersAsTheStringDoes) {
    char ans[64];
    auto mci = [&](const std::string& command) { return sound::MciSendString(command.c_str(), ans, sizeof ans); };
    auto same = [&](const char* alias, const char* state) {
        sound::ClearSoundEvents();
        const int byString = mci(std::string("status ") + alias + " mode");
        const std::string answer = ans;
        // Copied because the log is cleared before the second query. The clock does not move
        // between the two, so even the event times must be equal.
        const std::vector<sound::SoundEvent> stringEvents(sound::SoundEvents().begin(), sound::SoundEvents().end());
        sound::ClearSoundEvents();
        // A starting value that a failed query must leave untouched, checked below.
        int mode = -7;
        const int direct = sound::MciStatusMode(alias, &mode);
        EXPECT_EQ(direct, byString) << state;
        const char* text = mode == sound::MciModePlaying  ? "playing"
                           : mode == sound::MciModePaused ? "paused"
                           : mode == sound::MciModeStopped ? "stopped"
                                                           : "";
        // A failed query gives an empty answer string, so the mode word counts only when the
        // direct call succeeds.
        EXPECT_EQ(direct == 0 ? std::string(text) : std::string(), answer) << state;
        if (direct != 0) {
            EXPECT_EQ(mode, -7) << state;
        }
        ASSERT_EQ(sound::SoundEvents().size(), stringEvents.size()) << state;
        size_t i = 0;
        for (const sound::SoundEvent& e : sound::SoundEvents()) {
            const sound::SoundEvent& s = stringEvents[i++];
            EXPECT_EQ(std::tie(e.simTimeMs, e.api, e.action, e.channel, e.file, e.result, e.text),
                      std::tie(s.simTimeMs, s.api, s.action, s.channel, s.file, s.result, s.text))
                << state;
        }
    };
    same("voice", "never opened");
    same("Voice", "never opened, another case");
    ASSERT_EQ(mci("open \"" + twoSeconds + "\" alias voice type MPEGvideo"), 0);
    same("voice", "opened");
    mci("play voice");
    same("VOICE", "playing");
    win::AdvanceVirtualClock(500);
    mci("pause voice");
    same("voice", "paused");
    mci("resume voice");
    // 500 ms were played before the pause, so these 1500 reach the end of the clip exactly.
    win::AdvanceVirtualClock(1500);
    same("voice", "played out");
    mci("play voice repeat");
    win::AdvanceVirtualClock(60000);
    same("voice", "looping");
    mci("stop voice");
    same("voice", "stopped");
    mci("close voice");
    same("voice", "closed");
    EXPECT_EQ(sound::MciStatusMode(nullptr, nullptr), sound::MCIERR_MISSING_PARAMETER);
}

// The log a caller holds on to shows every event as it happens, whichever
// call made it: a mode query of a closed alias included.
TEST_F(SoundTest, AKeptLogShowsEachEventAsItComes) {
    // A reference and not a copy, taken once: the later checks read the log through it without
    // calling SoundEvents again.
    const win::RecentLog<sound::SoundEvent>& log = sound::SoundEvents();
    ASSERT_TRUE(log.empty());
    int mode = -1;
    EXPECT_EQ(sound::MciStatusMode("voice", &mode), sound::MCIERR_INVALID_DEVICE_NAME);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back().text, "status voice mode");
    sound::SetSoundVolume("lib", 500);
    EXPECT_EQ(log.size(), 2u);
}
