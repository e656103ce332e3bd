/*
 * Translates a flight record between its struct and its 276-byte disk image, and holds the
 * logbook, the open flight and the check ride. VisitRecord walks the fields and hands each, with
 * its offset, to a visitor: Encoder writes bytes, Decoder reads them, and LayoutCheck proves at
 * compile time that the fields tile the image. The three states are reset together, by a static
 * object at program start and by later calls of ResetLogbookState.
 */
#include "engine/state/flightrecord.h"

#include <cstring>
#include <type_traits>

LogbookState Logbook;
OpenFlightValues OpenFlight;
CheckRideValues CheckRide;

namespace {

// One list of (offset, field) pairs drives the encoder, the decoder and the
// compile-time layout check, so the three cannot drift apart. Text fields
// pass their on-disk width.
template <class R, class V>
constexpr void VisitRecord(R& r, V& v) {
    // A num takes its disk width from the member's type, so changing a type in FlightRecord moves
    // the field's end: Minutes, four bytes at 152, ends right where Code starts at 156.
    v.bytes(0, r.Reserved, 3);
    v.num(3, r.FriendlyKills);
    v.num(4, r.ObjectivePoints);
    v.num(5, r.GoArounds);
    v.num(6, r.ComplainerCode);
    v.num(7, r.AnnounceCountA);
    v.num(8, r.AnnounceCountB);
    v.text(9, r.AtAirport, IcaoWidth);
    v.num(14, r.ContractNo);
    v.num(16, r.ContractStageNo);
    v.num(17, r.IcingState);
    v.bytes(18, r.Version, 3);
    v.num(21, r.FormatFlag);
    v.num(22, r.Carried[0]);
    v.num(26, r.Carried[1]);
    v.num(30, r.Carried16);
    v.num(32, r.Logno);
    v.num(36, r.Seq);
    v.num(38, r.ContractSeq);
    v.num(40, r.Status);
    v.num(41, r.VaState);
    v.num(42, r.EngineType);
    v.num(44, r.PilotNo);
    v.num(46, r.TargetsDamaged);
    v.num(47, r.HitsSustained);
    v.text(48, r.ACType, NameWidth);
    v.text(64, r.ACID, NameWidth);
    v.num(80, r.Type);
    v.num(82, r.Engines);
    v.text(84, r.SRC, IcaoWidth);
    v.text(89, r.DST, IcaoWidth);
    v.text(94, r.ALT, IcaoWidth);
    v.num(99, r.Reserved99);
    v.num(100, r.Payload);
    v.num(104, r.PAX);
    v.num(106, r.NightMinutes);
    v.num(108, r.Special);
    v.num(109, r.Emergency);
    v.num(110, r.TouchdownIas);
    v.num(112, r.LoadTime);
    v.num(114, r.TouchdownPitch);
    v.num(116, r.ETE);
    v.bytes(118, r.Reserved118, 2);
    v.num(120, r.OutYear);
    v.num(122, r.OutYearLocal);
    v.num(124, r.OutDay);
    v.num(126, r.OutDayLocal);
    v.num(128, r.OutHour);
    v.num(130, r.OutHourLocal);
    v.num(132, r.LogOutMin);
    v.num(134, r.OutMinLocal);
    v.num(136, r.InYear);
    v.num(138, r.InYearLocal);
    v.num(140, r.InDay);
    v.num(142, r.InDayLocal);
    v.num(144, r.InHour);
    v.num(146, r.InHourLocal);
    v.num(148, r.Min);
    v.num(150, r.InMinLocal);
    v.num(152, r.Minutes);
    v.text(156, r.Code, CodeWidth);
    v.num(159, r.SnapFlag);
    v.num(160, r.Diverted);
    v.num(161, r.Reserved161);
    v.num(162, r.GroundMinutes);
    v.num(164, r.SnapVis);
    v.num(168, r.SnapWind);
    v.num(172, r.AvgTAS);
    v.num(176, r.AvgGS);
    v.num(180, r.ETERev);
    v.num(184, r.SnapCeil);
    v.num(188, r.SnapDist);
    v.num(192, r.AltMins);
    v.num(196, r.MaxHead);
    v.num(200, r.Fault);
    v.num(204, r.LogDamage);
    v.num(208, r.MaxG);
    v.num(210, r.EmergencyState);
    v.num(212, r.MinG);
    v.num(214, r.CabinEvent);
    v.num(216, r.LandSpeed);
    v.num(218, r.AssignedNo);
    v.num(220, r.Violations);
    v.num(222, r.Arrival);
    v.num(224, r.Comment);
    v.num(226, r.Service);
    v.num(228, r.MaxTurb);
    v.num(230, r.FuelDensity);
    v.num(232, r.Check);
    v.num(234, r.MaxAlt);
    v.num(236, r.GateNumber);
    v.num(237, r.GateName);
    v.num(238, r.FaultAlt);
    v.num(240, r.FuelBurn);
    // A leg takes five bytes on disk though its array holds six: the last one, i = 4, starts at
    // 244 + 20 = 264 and ends at 268, just before Reserved269.
    for (int i = 0; i < NextLegCount; ++i) v.text(244 + i * IcaoWidth, r.NextLegs[i], IcaoWidth);
    v.num(269, r.Reserved269);
    v.num(270, r.TakeoffWeight);
    v.num(274, r.TakeoffFuel);
}

// Marks every byte a field covers; a gap or an overlap fails the build.
struct LayoutCheck {
    int covered[FlightRecordSize] = {};
    bool ok = true;
    constexpr void span(int offset, int width) {
        for (int i = offset; i < offset + width; ++i) {
            // The bound is tested before the array is indexed, since reading past covered is not
            // allowed in a constant expression.
            if (i >= FlightRecordSize || covered[i]) ok = false;
            else covered[i] = 1;
        }
    }
    template <class T>
    constexpr void num(int offset, const T&) { span(offset, static_cast<int>(sizeof(T))); }
    constexpr void bytes(int offset, const uint8_t*, int width) { span(offset, width); }
    constexpr void text(int offset, const char*, int width) { span(offset, width); }
};

constexpr bool LayoutIsExact() {
    FlightRecord r{};
    LayoutCheck v;
    VisitRecord(r, v);
    // Overlaps and overruns have already cleared ok; gaps show up here. The check sees offsets and
    // widths, not which member sits where, so two int16_t members with exchanged offsets would
    // still build.
    for (int i = 0; i < FlightRecordSize; ++i)
        if (!v.covered[i]) return false;
    return v.ok;
}
static_assert(LayoutIsExact(), "FlightRecord fields must cover its 276 bytes exactly once");

struct Encoder {
    uint8_t* out;
    template <class T>
    void num(int offset, const T& value) {
        using U = std::make_unsigned_t<T>;
        // The unsigned type keeps sign bits out of the shift: int16_t -2 becomes 0xFFFE and is
        // stored as FE, FF.
        const U u = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i) out[offset + i] = static_cast<uint8_t>(u >> (8 * i));
    }
    void bytes(int offset, const uint8_t* src, int width) { std::memcpy(out + offset, src, width); }
    // Leaves out the struct's extra terminator but copies whatever follows an earlier zero byte
    // within the width.
    void text(int offset, const char* src, int width) { std::memcpy(out + offset, src, width); }
};

struct Decoder {
    const uint8_t* in;
    template <class T>
    void num(int offset, T& value) {
        using U = std::make_unsigned_t<T>;
        U u = 0;
        // Widening to U first keeps the top byte of a 32-bit value out of a signed int's sign bit.
        // FE, FF gives 0x00FE, then 0xFFFE, which the cast below turns into -2.
        for (size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>(u | (static_cast<U>(in[offset + i]) << (8 * i)));
        value = static_cast<T>(u);
    }
    void bytes(int offset, uint8_t* dest, int width) { std::memcpy(dest, in + offset, width); }
    void text(int offset, char* dest, int width) {
        std::memcpy(dest, in + offset, width);
        // Stays inside the member, which is one byte longer than its disk width.
        dest[width] = '\0';
    }
};

} // namespace

void EncodeFlightRecord(const FlightRecord& r, uint8_t out[FlightRecordSize]) {
    Encoder e{out};
    VisitRecord(r, e);
}

void DecodeFlightRecord(const uint8_t in[FlightRecordSize], FlightRecord& r) {
    // A member added to FlightRecord but left out of VisitRecord reads as zero after this, and the
    // layout check does not notice it.
    std::memset(&r, 0, sizeof r);
    Decoder d{in};
    VisitRecord(r, d);
}

void ResetLogbookState() {
    std::memset(&Logbook, 0, sizeof Logbook);
    Logbook.Count = -1;
    std::memset(&OpenFlight, 0, sizeof OpenFlight);
    std::strcpy(OpenFlight.Code, "--");
    // Zero would be a valid HHMM time, midnight, so absence needs a negative value.
    OpenFlight.CommitTime = -1;
    OpenFlight.Arrival = -1;
    OpenFlight.GateNumber = -1;
    OpenFlight.GateName = -1;
    std::memset(&CheckRide, 0, sizeof CheckRide);
}

namespace {
struct InitialLogbook {
    // Until this constructor runs the globals hold zeros, so a static initialiser in another file
    // may still see Count as 0 instead of -1.
    InitialLogbook() { ResetLogbookState(); }
} initialLogbook;
} // namespace
