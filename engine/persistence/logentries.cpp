#include "engine/persistence/logentries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/usernotice.h"
#include "engine/device/messages.h"
#include "engine/missions/objects.h"
#include "engine/persistence/logbook.h"
#include "engine/simlink/aircraft.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "platform/win/paths.h"

namespace {

constexpr int CheckAllDone = 63;
constexpr int DropNoticeCode = 9999;

int CurrentPilotNo() { return Pilots.CurrentId & 0xFFFF; }

// A fixed text field of the record: cleared whole, then a bounded copy, so
// nothing of an earlier flight stays behind the terminator.
void CopyText(char* field, int width, const char* src) {
    std::memset(field, 0, static_cast<size_t>(width) + 1);
    scpy(field, width, src);
}

template <class T>
void Put(T& field, int value) {
    field = static_cast<T>(value);
}

bool ContractNumberSet() { return Profile.Msid[0] > 0; }

// The aircraft counts as on floats for any float type: amphibians too.
bool OnFloats() { return Aircraft.GearKind != 0; }

} // namespace

void WriteFlightBegin(const char* text) {
    LogMessage(text);
    if (ContractNumberSet()) MsidCheck();
    Writelog(2);
    CopyToRecord(0);
    Writelog(0);
}

void WriteFlightEnd(const char* text) {
    LogMessage(text);
    CopyToRecord(1);
    if (ContractNumberSet()) ContractDone();
    Writelog(0);
    Writelog(1);
    if (Logbook.LastWriteFailed) {
        char logbook[2048];
        LogbookPath(logbook, sizeof logbook);
        const std::string kept = Logbook.RecordKeptAt[0] ? win::HostPath(Logbook.RecordKeptAt) : "";
        TellUser("Flight %d was not logged: the logbook %s could not be written; %s%s", OpenFlight.Logno,
                 win::HostPath(logbook).c_str(), kept.empty() ? "its backup could not be written either" :
                 "the record is kept in ", kept.c_str());
    }
}

int CopyToRecord(int status) {
    const OpenFlightValues& f = OpenFlight;
    int slot = LOFS(f.Logno, CurrentFlight.Destination, f.Seq);
    if (slot < 0) {
        if (Logbook.Count < 0) Logbook.Count = 0;
        // The array has no room left: the entry is refused rather than
        // pushing an older flight out of the career.
        if (Logbook.Count >= LogbookMax) {
            LogF("ERROR: Logbook full (%d records); flight %d not recorded", LogbookMax, f.Logno);
            return -1;
        }
        slot = Logbook.Count++;
        std::memset(&Logbook.Records[slot], 0, sizeof(FlightRecord));
    }
    FlightRecord& r = Logbook.Records[slot];

    std::memset(r.Reserved, 0, sizeof r.Reserved);
    r.Version[0] = 1;
    r.Version[1] = 8;
    r.Version[2] = 3;
    r.VaState = 0;

    Put(r.FriendlyKills, f.FriendlyKills);
    Put(r.ObjectivePoints, f.ObjectivePoints);
    Put(r.GoArounds, f.GoArounds);
    Put(r.ComplainerCode, f.ComplainerValue + 10);
    Put(r.AnnounceCountA, f.AnnounceCountA);
    Put(r.AnnounceCountB, f.AnnounceCountB);
    CopyText(r.AtAirport, IcaoWidth, f.AtAirport);
    Put(r.IcingState, f.HoldoverState + 1);
    r.Carried[0] = f.Carried[0];
    r.Carried[1] = f.Carried[1];
    Put(r.Carried16, f.Carried16);
    r.Logno = f.Logno;
    Put(r.Seq, f.Seq);
    Put(r.Status, status);
    Put(r.EngineType, Aircraft.EngineType);
    Put(r.PilotNo, CurrentPilotNo());
    Put(r.TargetsDamaged, f.TargetsDamaged);
    Put(r.HitsSustained, f.HitsSustained);
    CopyText(r.ACType, NameWidth, f.ACType);
    CopyText(r.ACID, NameWidth, f.ACID);
    Put(r.Type, f.Type);
    Put(r.Engines, GetEngineCount());
    CopyText(r.SRC, IcaoWidth, CurrentFlight.Departure);
    CopyText(r.DST, IcaoWidth, CurrentFlight.Destination);
    CopyText(r.ALT, IcaoWidth, CurrentFlight.Alternate);
    r.Payload = f.Payload;
    Put(r.PAX, f.PAX);
    Put(r.NightMinutes, f.NightMinutes);
    Put(r.Special, f.Special);
    Put(r.Emergency, f.Emergency);
    Put(r.TouchdownIas, f.TouchdownIas);
    Put(r.LoadTime, f.LoadTime);
    Put(r.TouchdownPitch, f.TouchdownPitch);
    Put(r.ETE, f.ETE);
    const int outYear = std::abs(f.OutYear);
    Put(r.OutYear, Options.OpenFlightZuluTimes ? -outYear : outYear);
    Put(r.OutYearLocal, f.OutYearLocal);
    Put(r.OutDay, f.OutDay);
    Put(r.OutDayLocal, f.OutDayLocal);
    Put(r.OutHour, f.OutHour);
    Put(r.OutHourLocal, f.OutHourLocal);
    Put(r.LogOutMin, f.LogOutMin);
    Put(r.OutMinLocal, f.OutMinLocal);
    Put(r.InYear, f.InYear);
    Put(r.InYearLocal, f.InYearLocal);
    Put(r.InDay, f.InDay);
    Put(r.InDayLocal, f.InDayLocal);
    Put(r.InHour, f.InHour);
    Put(r.InHourLocal, f.InHourLocal);
    Put(r.Min, f.Min);
    Put(r.InMinLocal, f.InMinLocal);
    r.Minutes = f.Minutes;
    CopyText(r.Code, CodeWidth, f.Code);
    Put(r.SnapFlag, f.SnapFlag);
    Put(r.Diverted, f.Diverted);
    Put(r.GroundMinutes, f.GroundMinutes);
    r.SnapVis = f.SnapVis;
    r.SnapWind = f.SnapWind;
    r.AvgTAS = f.AvgTAS;
    r.AvgGS = f.AvgGS;
    const int revisions =
        f.EteRevisions - f.GoArounds - f.ExcusedCounts[0] - f.ExcusedCounts[1] - f.ExcusedCounts[2];
    r.ETERev = revisions < 1 ? 0 : revisions;
    r.SnapCeil = f.SnapCeil;
    r.SnapDist = f.SnapDist;
    r.AltMins = f.AltMins;
    r.MaxHead = f.MaxHead;
    r.Fault = f.Fault;
    r.LogDamage = f.LogDamage;
    Put(r.MaxG, f.MaxG);
    Put(r.EmergencyState, f.CabinResponse);
    Put(r.MinG, f.MinG);
    Put(r.CabinEvent, f.CabinEmergencyCode == 0 ? 0 : f.CabinEmergencyCode - 1);
    Put(r.LandSpeed, f.LandSpeed);
    Put(r.AssignedNo, f.AssignedNo);
    Put(r.Violations, f.Violations);
    Put(r.Arrival, f.Arrival);
    Put(r.Comment, f.Comment);
    Put(r.Service, f.Service);
    Put(r.MaxTurb, f.MaxTurb);
    Put(r.FuelDensity, f.FuelDensity);
    Put(r.Check, f.Check);
    Put(r.MaxAlt, f.MaxAlt);
    Put(r.GateNumber, f.GateNumber);
    Put(r.GateName, f.GateName);
    Put(r.FaultAlt, f.FaultAlt);
    r.FuelBurn = std::abs(f.FuelBurn);
    for (int i = 0; i < NextLegCount; ++i) CopyText(r.NextLegs[i], IcaoWidth, f.NextLegs[i]);
    r.TakeoffWeight = f.TakeoffWeight;
    Put(r.TakeoffFuel, f.TakeoffFuel);

    if (Logbook.ContractFlag) {
        Put(r.ContractNo, Profile.Msid[0]);
        Put(r.ContractSeq, Profile.Msid[1]);
        Put(r.ContractStageNo, Profile.Msid[2]);
    } else {
        r.ContractNo = 0;
        r.ContractSeq = 0;
        r.ContractStageNo = 0;
    }
    return slot;
}

int LOFS(int flightNo, const char* dst, int seq) {
    int found = -1;
    for (int i = Logbook.Count - 1; i >= 0; --i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno == flightNo && r.Seq == seq && std::strcmp(r.DST, dst) == 0 && r.Status == 0) {
            found = i;
            break;
        }
    }
    LogF("LOFS(fN:%d, dst:%s, fS:%d) = TRV:%d - LP:%d", flightNo, dst, seq, found, Logbook.Count);
    return found;
}

int NS(int flightNo) {
    int next = 0;
    int i = 0;
    for (; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno == flightNo && r.Seq + 1 > next) next = r.Seq + 1;
    }
    LogF("NS() LP:%d, TRV:%d, i:%d, fl:%d", Logbook.Count, next, i, flightNo);
    return next;
}

int NFS(int flightNo, const char* dst) {
    NS(flightNo);
    int next = 0;
    for (int i = 0; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno == flightNo && r.Status == 1 && std::strcmp(r.DST, dst) == 0 && r.Seq + 1 > next)
            next = r.Seq + 1;
    }
    LogF("NFS() LP:%d, TRV:%d, fl:%d, ds:%s", Logbook.Count, next, flightNo, dst);
    return next;
}

int CommitMinutes(int recordIndex) {
    if (recordIndex < 0 || recordIndex >= Logbook.Count || OpenFlight.CommitTime < 0) return 0;
    const FlightRecord& r = Logbook.Records[recordIndex];
    int zYear = 0, zDay = 0, zHour = 0, zMinute = 0;
    GetZuluTime(&zYear, &zDay, &zHour, &zMinute);
    int localSeconds = 0;
    GetEVar("(E:LOCAL TIME,seconds)", nullptr, &localSeconds, nullptr);
    int now = localSeconds / 60;
    if (r.OutYear < 0) now = zHour * 60 + zMinute;
    if (r.OutDay > zDay) now -= 1440;

    const int scheduled = OpenFlight.CommitTime / 100 * 60 + OpenFlight.CommitTime % 100;
    const int earliest = scheduled - Airline.ArrivalMax;
    int latest = scheduled - Airline.ArrivalMin;
    if (latest < 0) latest += 1440;
    if (now < earliest) return now - earliest;
    if (now > latest) return now - latest;
    return 0;
}

int CountMissionRecords(const char* airport, int number) {
    int count = 0;
    for (int i = 0; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.ContractNo == number && std::strcmp(r.SRC, airport) == 0) ++count;
    }
    return count;
}

void CheckAircraftDamage() {
    CheckRideValues& c = CheckRide;
    if (c.CheckMode == 0) {
        c.CheckFinished = 1;
        return;
    }
    c.CheckFinished = 0;
    c.Wrecked = 0;
    c.Landings = 0;
    c.Exercise[0] = c.Exercise[1] = c.Exercise[2] = 0;
    if (c.CheckWaived || (c.CheckMode < 2 && RatingCoversAircraft() == 1)) {
        c.CheckFinished = 1;
        return;
    }
    // Records hold the type cut to their field, so compare it cut the same way.
    char type[NameWidth];
    std::snprintf(type, sizeof type, "%.*s", NameWidth - 1, Aircraft.Type);
    for (int i = 0; i < Logbook.Count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Status != 1 || std::strcmp(r.ACType, type) != 0) continue;
        if (std::strcmp(r.SRC, r.DST) == 0) {
            if (r.Check == CheckAllDone) {
                c.CheckFinished = 1;
            } else {
                c.Landings = r.Check & 7;
                if (r.Check & 0x08) c.Exercise[0] = 1;
                if (r.Check & 0x10) c.Exercise[1] = 1;
                if (r.Check & 0x20) c.Exercise[2] = 1;
            }
        } else {
            c.CheckFinished = 1;
        }
        c.Wrecked = std::strcmp(r.Code, "XX") == 0 && !Options.DisableCrash && !OnFloats() ? 1 : 0;
    }
}

int RatingCoversAircraft() {
    int rating = 15;
    for (int i = 0; i < Pilots.Count && i < PilotMax; ++i)
        if ((Pilots.Pilots[i].Id & 0xFFFF) == CurrentPilotNo()) {
            rating = Pilots.Pilots[i].Rating;
            break;
        }
    const int engineType = Aircraft.EngineType;
    switch (rating) {
    case 1: return engineType == 2 && GetEngineCount() <= 1 ? 1 : 0;
    case 2:
    case 3: return engineType == 2 ? 1 : 0;
    case 4:
    case 5:
    case 6:
    case 7: return engineType != 1 ? 1 : 0;
    default: return 1;
    }
}

int MsidCheck() {
    if (ContractNumberSet()) Logbook.ContractFlag = 1;
    return 1;
}

void CheckDropHours() {
    if (Logbook.Count < 1) return;
    FlightRecord& r = Logbook.Records[Logbook.Count - 1];
    if (r.Status != 0 || r.PilotNo != CurrentPilotNo()) return;
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    // A clock that stands before the OUT stamp gives no stale minutes: the
    // shared subtraction would count it as a day later and drop the flight.
    const int outYear = std::abs(r.OutYear);
    const long long nowKey = ((static_cast<long long>(year) * 400 + day) * 24 + hour) * 60 + minute;
    const long long outKey = ((static_cast<long long>(outYear) * 400 + r.OutDay) * 24 + r.OutHour) * 60 + r.LogOutMin;
    if (nowKey < outKey) return;
    const int minutes = SubtractStamps(year, day, hour, minute, outYear, r.OutDay, r.OutHour, r.LogOutMin);
    const int hours = minutes / 60;
    if (minutes < 1 || hours <= Airline.DropHours) return;

    if (Airline.StrictMode == 1) {
        --Logbook.Count;
        return;
    }
    if (Airline.StrictMode != 2 || Logbook.DropNoticeShown) return;
    CopyText(r.Code, CodeWidth, "CR");
    r.Status = 1;
    Put(r.InYear, year);
    Put(r.InDay, day);
    Put(r.InHour, hour);
    Put(r.Min, minute);
    r.Minutes = 0;
    char line1[64];
    char line2[64];
    std::snprintf(line1, sizeof line1, "Flight %d to %s CANCELED", r.Logno, r.DST);
    std::snprintf(line2, sizeof line2, "(%d hours over the %d allowed)", hours - Airline.DropHours, Airline.DropHours);
    QueueMessage(1, "NOTE", line1, line2, 0, DropNoticeCode, 0);
    Logbook.DropNoticeShown = 1;
}
