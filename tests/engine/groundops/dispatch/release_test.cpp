// The dispatch release: its names and copies, the frame of the document,
// the HTML twin and the wrapped free texts.
#include "dispatch_env.h"

#include "engine/simlink/vars.h"

namespace {

// Sets the flight, fuel and manifest globals, runs WriteRelease and reads back the files it leaves
// in the Manifests folder. A normal run gives a named release, a Latest text copy and an HTML twin
// with the same characters escaped. The results differ: 1 for a finished release, 0 for a run that
// stops early, -1 for a refused path. WrapTest calls WriteWrapped directly on temporary files to
// check where long lines break.
class ReleaseTest : public DispatchEnv {
protected:
    char airline[64] = "Blue Sky Air";
    char none[8] = "";

    void SetUp() override {
        DispatchEnv::SetUp();
        Aircraft.Identified = 1;  // the route profile asks for no aircraft set-up
        // One manifest line is enough to keep the PRELIMINARY line out of an ordinary release; the
        // suffix test sets the count to 0 to bring it back.
        Manifest.LineCount[0] = 1;
        Manifest.Lines[0][0] = {"PAX", "Passenger", 1, 170, 0};
        CurrentFlight.TaxiFuel = 400;
        CurrentFlight.TripFuel = 9000;
        CurrentFlight.ReserveFuel = 2500;
        CurrentFlight.HoldFuel = 1200;
        CurrentFlight.TaxiMinutes = 20;
        CurrentFlight.BlockTime = 95;
        Plan.PlannedPayload = 20000;
    }
    std::vector<std::string> ReleaseLines(const std::string& name) const {
        return SplitLines(ReadText(Manifests + name));
    }
    // Gives what follows the first mark, or an empty string when the mark is missing, so a
    // comparison with real text then fails.
    static std::string After(const std::string& text, const std::string& mark) {
        const size_t at = text.find(mark);
        return at == std::string::npos ? std::string() : text.substr(at + mark.size());
    }
};

TEST_F(ReleaseTest, WithoutAnAirlineTheReleaseIsNamedByTheDestination) {
    // Off selects the dark page, whose two colours are checked below.
    Options.DispatchInDaytimeColors = 0;
    EXPECT_EQ(WriteRelease(none, 0, "Test", 0, 0), 1);
    ASSERT_TRUE(Exists(Manifests + "Release_KBBB.txt"));
    const std::string text = ReadText(Manifests + "Release_KBBB.txt");
    EXPECT_EQ(ReadText(Manifests + "Latest_DispatchRelease.txt"), text);
    EXPECT_TRUE(Logged("Dispatch Release data written."));
    // The twin shows the same characters inside its PRE block.
    const std::string html = ReadText(Manifests + "Latest_DispatchRelease.htm");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The line checks below use the same idiom.
    EXPECT_EQ(html.rfind("<HTML><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=iso-8859-1'>\n", 0), 0u);
    EXPECT_NE(html.find("background-color:  444444;\n      color: C0C0C0;"), std::string::npos);
    // Compares the whole rest of the twin, so an extra, lost or unescaped character anywhere in
    // the body fails.
    EXPECT_EQ(After(html, " <BODY>\n  <PRE>\n"), HtmlEscaped(text.c_str()) + "  </PRE>\n </BODY>\n</HTML>\n");
}

TEST_F(ReleaseTest, WithoutADestinationOnlyTheTemporaryReleaseIsWritten) {
    // The destination is part of the release's name. Without it the run stops at Temp.txt with
    // result 0, and that file stays until DeleteTempRelease removes it.
    CurrentFlight.Destination[0] = '\0';
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 0);
    EXPECT_TRUE(Exists(Manifests + "Temp.txt"));
    EXPECT_FALSE(Exists(Manifests + "Latest_DispatchRelease.htm"));
    EXPECT_FALSE(Exists(Manifests + "Latest_DispatchRelease.txt"));
    DeleteTempRelease();
    EXPECT_FALSE(Exists(Manifests + "Temp.txt"));
    EXPECT_TRUE(LogHas("WriteRelease (temp) deleted "));
}

TEST_F(ReleaseTest, APreliminaryReleaseHasItsSuffixItsLineAndAPlainCopy) {
    // A sequence above 0 goes into the name after the flight number, giving 123_4; at 0 the name
    // goes straight on to the destination.
    CurrentFlight.Sequence = 4;
    EXPECT_EQ(WriteRelease(airline, RELEASE_PRELIMINARY, "Test", 0, 0), 1);
    const std::vector<std::string> lines = ReleaseLines("BSA_release_123_4_KBBB_preliminary.txt");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "                        P R E L I M I N A R Y");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(ReadText(Manifests + "BSA_release_123_4_KBBB.txt"),
              ReadText(Manifests + "BSA_release_123_4_KBBB_preliminary.txt"));

    // An ordinary release of a leg without manifest lines shows the line, no copy.
    CurrentFlight.Sequence = 0;
    Manifest.LineCount[0] = 0;
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_EQ(ReleaseLines("BSA_release_123_KBBB.txt")[1], "                        P R E L I M I N A R Y");
    // The same file is written again, so the blank second line also shows that the earlier
    // PRELIMINARY text was replaced.
    Manifest.LineCount[0] = 1;
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_EQ(ReleaseLines("BSA_release_123_KBBB.txt")[1], "");
}

TEST_F(ReleaseTest, HeaderFlightAndFuelLines) {
    // The negative adjustment is printed in brackets without its sign, while the total still
    // subtracts it.
    CurrentFlight.AdjustedFuel = -200;
    // The blanks on both sides must be trimmed, both for the lookup and for the flight line, which
    // shows plain KCCC.
    std::strcpy(CurrentFlight.Alternate, " KCCC ");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    const std::vector<std::string> lines = ReleaseLines("BSA_release_123_KBBB.txt");
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "BLUE SKY AIR              DISPATCH RELEASE        SKYHOLLOW 1.8.3");
    EXPECT_EQ(lines[2].rfind("FLIGHT 123 KAAA (AAA) -- KBBB -- ALT KCCC (CC)  LOGGED  ", 0), 0u) << lines[2];
    bool extra = false, total = false;
    for (const std::string& l : lines) {
        if (l.rfind("EXTRA (", 0) == 0) {
            extra = true;
            EXPECT_EQ(l.substr(0, 16), "EXTRA (   200LB)") << l;
        }
        if (l.rfind("TOTAL  ", 0) == 0) total = true;
        if (l.rfind("DISP: ", 0) == 0) {
            EXPECT_EQ(l.rfind("DISP: A. MERCER", 0), 0u) << l;
            EXPECT_NE(l.find("/ ____________________________ (SIGNED)"), std::string::npos);
        }
    }
    EXPECT_TRUE(extra);
    EXPECT_TRUE(total);
    // The total is the sum of the parts, the minimum fuel included.
    EXPECT_EQ(Release.TotalFuel, 2500 + 1200 + CurrentFlight.AltFuel + 400 + 9000 + 2000 - 200);
    EXPECT_GT(CurrentFlight.AltFuel, 0);
}

TEST_F(ReleaseTest, OverweightMarksAndABlankAlternate) {
    // Blanks alone count as no alternate: the fuel line says NONE and both alternate amounts are
    // 0LB.
    std::strcpy(CurrentFlight.Alternate, "    ");
    Plan.PlannedPayload = 90000;  // ZFW 150000 + fuel exceeds the maximum
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    std::string tow, none, altFob;
    for (const std::string& l : ReleaseLines("BSA_release_123_KBBB.txt")) {
        if (l.find("PLANNED TOW") != std::string::npos) tow = l;
        if (l.rfind("NONE  ", 0) == 0) none = l;
        if (l.find("ALTERNATE FOB") != std::string::npos) altFob = l;
    }
    // The last 18 characters hold the limit and the two stars, so the mark has to close the line.
    EXPECT_EQ(tow.substr(tow.size() - 18), "(MAX: 150000LB) **") << tow;
    EXPECT_EQ(none.rfind("NONE        0LB", 0), 0u) << none;
    EXPECT_EQ(altFob.substr(altFob.size() - 8), "     0LB") << altFob;

    // A maximum of 0 means that no limit is known, so the line drops its MAX part.
    Plane.PlaneMaxTakeoffWeight = 0;
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    for (const std::string& l : ReleaseLines("BSA_release_123_KBBB.txt")) {
        if (l.find("PLANNED TOW") != std::string::npos) {
            EXPECT_EQ(l.find("MAX"), std::string::npos) << l;
        }
    }
}

TEST_F(ReleaseTest, AnAircraftWithoutCruiseSpeedGetsNoAlternateMinutes) {
    std::strcpy(CurrentFlight.Alternate, "KCCC");
    // A flying time cannot be worked out from a speed of 0. Minutes and fuel for the alternate
    // become 0 and the release is still completed, although the alternate itself is known.
    Plane.PlaneCruiseSpeed = 0;
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_EQ(Release.AltMinutes, 0);
    EXPECT_EQ(CurrentFlight.AltFuel, 0);
}

// The twin then holds its head alone: nothing is added to it on closing.
TEST_F(ReleaseTest, AnUnknownAlternateEndsTheRun) {
    std::strcpy(CurrentFlight.Alternate, "KXYZ");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 0);
    ASSERT_TRUE(Exists(Manifests + "Latest_DispatchRelease.htm"));
    const std::string html = ReadText(Manifests + "Latest_DispatchRelease.htm");
    EXPECT_EQ(html.rfind("<HTML><META HTTP-EQUIV='Content-Type' CONTENT='text/html; charset=iso-8859-1'>\n", 0), 0u);
    const std::string head_end = "  </style>\n </head>\n <BODY>\n  <PRE>\n";
    // Needed before the subtraction below: the sizes are unsigned, and a shorter file would wrap
    // to a huge start position.
    ASSERT_GE(html.size(), head_end.size());
    EXPECT_EQ(html.substr(html.size() - head_end.size()), head_end);
    EXPECT_EQ(html.find("</HTML>"), std::string::npos);
}

TEST_F(ReleaseTest, OutsideTextsAreEscapedInTheTwinOnly) {
    Profile.DispatcherCount = 1;
    std::strcpy(Profile.Dispatchers[0], "Bob <b>&\"Co\"");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    // The text file keeps the marks as they are and changes only the case.
    EXPECT_NE(ReadText(Manifests + "BSA_release_123_KBBB.txt").find("DISP: BOB <B>&\"CO\""), std::string::npos);
    const std::string html = ReadText(Manifests + "Latest_DispatchRelease.htm");
    // The entities are in lower case while the name is in capitals, so the escaping has to come
    // after the upper-casing.
    EXPECT_NE(html.find("DISP: BOB &lt;B&gt;&amp;&quot;CO&quot;"), std::string::npos);
    EXPECT_EQ(html.find("<B>"), std::string::npos);
}

TEST_F(ReleaseTest, TheDispatcherOfTheDayAndTheSignatureColumn) {
    SetStandInVar("(E:ZULU YEAR,number)", 2022);
    SetStandInVar("(E:ZULU DAY OF YEAR,number)", 62);
    Profile.DispatcherCount = 3;
    std::strcpy(Profile.Dispatchers[0], "Ann");
    std::strcpy(Profile.Dispatchers[1], "Ben");
    // A name of 40 characters fills its column. The slash then follows at 6 + 40 = 46, counting
    // the six of the label, and the PIC line must pad its own name to the same place.
    std::strcpy(Profile.Dispatchers[2], std::string(40, 'C').c_str());
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    std::string disp, pic;
    for (const std::string& l : ReleaseLines("BSA_release_123_KBBB.txt")) {
        if (l.rfind("DISP: ", 0) == 0) disp = l;
        if (l.rfind("PIC : ", 0) == 0) pic = l;
    }
    EXPECT_EQ(disp, "DISP: " + std::string(40, 'C') + "/ ____________________________ (SIGNED)");
    EXPECT_EQ(pic.find('/'), 46u) << pic;
}

TEST_F(ReleaseTest, CallerPathsStayInTheDataFolder) {
    EXPECT_EQ(WriteRelease(airline, 0, "..\\..\\Config\\options.cfg", 0, 0), -1);
    EXPECT_EQ(WriteRelease(airline, 0, "C:\\Windows\\evil.txt", 0, 0), -1);
    // This path starts in an allowed folder and climbs out later, so checking its beginning would
    // not be enough.
    EXPECT_EQ(WriteRelease(airline, 0, "Manifests\\..\\..\\x.txt", 0, 0), -1);
    EXPECT_TRUE(LogHas("refused the path"));
    // A name with a folder is taken as the target itself, relative to the data folder or in full.
    // A bare word such as Test leaves the release under its standard name.
    EXPECT_EQ(WriteRelease(airline, 0, "Manifests\\Mine.txt", 0, 0), 1);
    EXPECT_TRUE(Exists(Manifests + "Mine.txt"));
    EXPECT_EQ(WriteRelease(airline, 0, (Manifests + "Full.txt").c_str(), 0, 0), 1);
    EXPECT_TRUE(Exists(Manifests + "Full.txt"));
    EXPECT_TRUE(Logged("WriteRelease() directly to " + Manifests + "Full.txt"));
    // The short name becomes part of the file name, so it is checked too, even when the caller's
    // own argument is accepted.
    std::strcpy(Airline.ShortName, "..");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), -1);
}

TEST_F(ReleaseTest, ADriveLogrootTakesEveryFile) {
    std::strcpy(Folders.DataFolder, "D:\\Data\\");
    // The folder is made by hand here because the data folder has moved to another drive after
    // SetUp.
    MakeDir("D:\\Data\\Manifests");
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_TRUE(Exists("D:\\Data\\Manifests\\BSA_release_123_KBBB.txt"));
    EXPECT_TRUE(Exists("D:\\Data\\Manifests\\Latest_DispatchRelease.txt"));
}

TEST_F(ReleaseTest, ARestoredReleaseTextStandsAlone) {
    const std::string saved(80, 'R');
    // The saved text replaces the composed document: it is written unchanged, with no header or
    // added line end, and no twin is made.
    std::strcpy(Release.SavedText, saved.c_str());
    EXPECT_EQ(WriteRelease(airline, 0, "Test", 0, 0), 1);
    EXPECT_EQ(ReadText(Manifests + "BSA_release_123_KBBB.txt"), saved);
    EXPECT_FALSE(Exists(Manifests + "Latest_DispatchRelease.htm"));
}

TEST_F(ReleaseTest, TheDegreeSignIsTheLatinOneByte) {
    EXPECT_EQ(std::strlen(ReleaseDegreeSign), 1u);
    // The pages declare iso-8859-1, where the sign is this one byte. Saved as UTF-8 it would be
    // two bytes and would also shift the columns.
    EXPECT_EQ(static_cast<unsigned char>(ReleaseDegreeSign[0]), 0xB0);
}

class WrapTest : public DispatchEnv {
protected:
    // Hands both outputs to WriteWrapped and returns the text one; the HTML one is copied out when
    // the caller asks for it. Both files are read in either case, since reading also closes them
    // and so deletes them.
    std::string Wrapped(const std::string& text, std::string* html = nullptr) {
        FILE* t = std::tmpfile();
        FILE* h = std::tmpfile();
        WriteWrapped(text.c_str(), t, h);
        auto slurp = [](FILE* f) {
            std::string s;
            // The position stands at the end after writing, and C requires a repositioning between
            // writing and reading the same stream.
            std::rewind(f);
            // The character is held as an int so that EOF stays distinct from a byte of 0xFF.
            for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
            std::fclose(f);
            return s;
        };
        const std::string out = slurp(t);
        const std::string twin = slurp(h);
        if (html) *html = twin;
        return out;
    }
};

TEST_F(WrapTest, LongTextsBreakAtTheBlankBeforeColumn71) {
    // 100 characters; the 71st falls inside "BKN025".
    const std::string metar =
        "KBBB 031151Z 27015G25KT 10SM FEW015 SCT020 BKN022 BKN024 OVC080 XX12 BKN025 19/12 A2992 RMK AO2 SLP1";
    ASSERT_EQ(metar.size(), 100u);
    ASSERT_EQ(metar.substr(70, 1), "K");
    std::string html;
    const std::string out = Wrapped(metar, &html);
    // The first line keeps its 69 characters with the closing blank, and BKN025 moves down whole
    // behind four blanks. None of these characters needs escaping, so the twin is identical.
    EXPECT_EQ(out, metar.substr(0, 69) + "\n    " + metar.substr(69) + "\n");
    EXPECT_EQ(html, out);
}

TEST_F(WrapTest, EdgesOfTheColumn) {
    const std::string seventy(70, 'A');
    // Exactly 70 characters still fit on one line; the break starts with the 71st.
    EXPECT_EQ(Wrapped(seventy), seventy + "\n");
    const std::string words = std::string(40, 'A') + " " + std::string(30, 'B');
    ASSERT_EQ(words.size(), 71u);
    // One character too many moves the whole second word down. The blank before it stays at the
    // end of the first line.
    EXPECT_EQ(Wrapped(words), std::string(40, 'A') + " \n    " + std::string(30, 'B') + "\n");
    EXPECT_EQ(Wrapped(""), "\n");
    // A run without blanks is broken at the column; every character comes once.
    const std::string run(200, 'Z');
    std::string joined;
    for (std::string l : SplitLines(Wrapped(run))) {
        EXPECT_LE(l.size(), 71u);
        // The indent of a continued line is not part of the text and must go before the pieces are
        // joined.
        if (l.rfind("    ", 0) == 0) l = l.substr(4);
        joined += l;
    }
    EXPECT_EQ(joined, run);
    // No text file, nothing written.
    WriteWrapped("text", nullptr, nullptr);
}

} // namespace
