// SimConnectDispatch: turns everything the simulator sends into engine state
// or hands it to the subsystem that owns it. Every record is checked
// against its size before it is read.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/groundops/deice.h"
#include "engine/missions/objects.h"
#include "engine/persistence/flightsave.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/ids.h"
#include "engine/simlink/linkrecords.h"
#include "engine/simlink/simdata.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/state/weather.h"
#include "engine/weather/metarcache.h"
#include "engine/world/flightplan.h"
#include "engine/world/geodesy.h"
#include "platform/sim/simconnect.h"
#include "platform/win/saturate.h"

using namespace SimConnectIds;

namespace {

// A simulator that keeps answering every pass can't hold the program
// inside one pump.
constexpr int MaxDrainPasses = 4096;

// Nested draining is skipped under Prepar3D, whose dispatch must not be
// re-entered from a handler.
void DrainAgain() {
    // This only raises a flag. The draining itself happens in SimConnectDispatch after the handler
    // has returned, so a handler can ask at any point in its work.
    if (!Sim.P3dVersion) SimLink.DrainAgain = 1;
}

// Plausible datum header: on-ground exactly 0 or 1 and a position off the
// null island; anything else is a block the simulator sent mid-load.
bool Plausible(const uint8_t* data) {
    // The offsets follow the order in which the datums are defined: on-ground at 0, altitude at 8,
    // latitude at 16, longitude at 24. The caller must already have checked that these 32 bytes
    // are present.
    const double onGround = ReadF64(data, 0);
    return (onGround == 0.0 || onGround == 1.0) && ReadF64(data, 16) != 0.0 && ReadF64(data, 24) != 0.0;
}

// Bytes of datum data behind the record header. A record shorter than its header gives 0; a plain
// unsigned subtraction would wrap to a huge length and pass every minimum size test.
uint32_t DatumBytes(uint32_t size) {
    return size > sim::kSimObjectDataHeader ? size - sim::kSimObjectDataHeader : 0;
}

// Asks for one answer about the user's own aircraft. The handlers ask again after each block they
// accept, which keeps the data flowing at the pace of the replies.
void RequestUser(uint32_t request, uint32_t definition) {
    sim::RequestDataOnSimObjectType(SimLink.Handle, request, definition, 0, sim::ObjectKind::User);
}

// Rebuilds both payload definitions for the given number of stations. They are cleared first
// because adding a datum appends to what is already defined. The four leading datums form the
// header that Plausible tests; after it come 8 bytes per station for weights or 256 per station
// for names.
void DefinePayloadBlocks(int count) {
    sim::Handle h = SimLink.Handle;
    for (uint32_t def : {DefPayloadWeights, DefPayloadNames}) {
        sim::ClearDataDefinition(h, def);
        sim::AddToDataDefinition(h, def, "Sim On Ground", "bool");
        sim::AddToDataDefinition(h, def, "Plane Altitude", "feet");
        sim::AddToDataDefinition(h, def, "Plane Latitude", "degrees");
        sim::AddToDataDefinition(h, def, "Plane Longitude", "degrees");
    }
    char name[64];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, "PAYLOAD STATION WEIGHT:%d", i);
        sim::AddToDataDefinition(h, DefPayloadWeights, name, "pounds");
        std::snprintf(name, sizeof name, "PAYLOAD STATION NAME:%d", i);
        sim::AddToDataDefinition(h, DefPayloadNames, name, nullptr, sim::DataType::String256);
    }
}

// Takes the user aircraft's state block, asks for the next one, and redefines the payload blocks
// when the number of stations has changed. A short or implausible block leaves the previous copy
// untouched.
void OnStateBlock(const sim::RecvSimObjectData& d, uint32_t size) {
    if (DatumBytes(size) < static_cast<uint32_t>(SimStateBlockSize) || !Plausible(d.data)) return;
    std::memcpy(StateBlock.Bytes, d.data, SimStateBlockSize);
    SimLink.StateBlockArrived = 1;
    RequestUser(ReqStateBlock, DefStateBlock);

    double count = ReadF64(StateBlock.Bytes, StationCountOffset);
    // NaN needs its own test: it compares false with everything, so neither limit would catch it
    // and the conversion to int below would be undefined.
    if (std::isnan(count) || count < 0) count = 0;
    if (count > PayloadStationMax) count = PayloadStationMax;
    // The limited count goes back into the copy because OnPayloadBlock reads it from there to work
    // out how many bytes to take.
    WriteF64(StateBlock.Bytes, StationCountOffset, count);
    const int stations = static_cast<int>(count);
    if (count == SimLink.StationCount) return;

    DefinePayloadBlocks(stations);
    // Only the change away from zero starts the two payload requests. After that OnPayloadBlock
    // renews them itself, so a later change of count needs just the new definitions.
    if (SimLink.StationCount == 0) {
        RequestUser(ReqPayloadWeights, DefPayloadWeights);
        RequestUser(ReqPayloadNames, DefPayloadNames);
        std::memset(Payload.Weights, 0, sizeof Payload.Weights);
        std::memset(Payload.Names, 0, sizeof Payload.Names);
    }
    SimLink.StationCount = stations;
}

// Stores the weights or the names, header included, so station data starts at PayloadHeaderSize in
// either array. With 3 stations the wanted length is the header plus 24 bytes for weights, or plus
// 768 for names.
void OnPayloadBlock(const sim::RecvSimObjectData& d, uint32_t size, bool weights) {
    const uint32_t have = DatumBytes(size);
    if (have < static_cast<uint32_t>(PayloadHeaderSize) || !Plausible(d.data)) return;
    const int stations = SaturateInt(ReadF64(StateBlock.Bytes, StationCountOffset));
    uint32_t want = static_cast<uint32_t>(PayloadHeaderSize + (weights ? 8 : 256) * stations);
    // An answer may hold fewer stations than the current count, for instance one sent under an
    // earlier definition. The copy is cut to what arrived and then to the array, and the stored
    // length says how much of the array is fresh.
    if (want > have) want = have;
    if (weights) {
        if (want > sizeof Payload.Weights) want = sizeof Payload.Weights;
        std::memcpy(Payload.Weights, d.data, want);
        SimLink.WeightsLength = static_cast<int>(want);
        RequestUser(ReqPayloadWeights, DefPayloadWeights);
    } else {
        if (want > sizeof Payload.Names) want = sizeof Payload.Names;
        std::memcpy(Payload.Names, d.data, want);
        SimLink.NamesLength = static_cast<int>(want);
        RequestUser(ReqPayloadNames, DefPayloadNames);
    }
}

// Entries are stored one after another: an entry without a position is
// left out, and the count is what was stored (never more than the list
// holds), so the list has no stale slots between fresh ones.
void OnAIObject(const sim::RecvSimObjectData& d, uint32_t size) {
    if (DatumBytes(size) < static_cast<uint32_t>(AIObjectEntrySize)) return;
    // The first record of a batch empties the list. BatchComplete stays 0 until the last record is
    // in, so a reader can tell a half-filled list from a finished one.
    if (d.entryNumber <= 1) {
        ScgiList.Count = 0;
        ScgiList.BatchComplete = 0;
    }
    AIObject entry;
    std::memset(&entry, 0, sizeof entry);
    DecodeAIObject(d.data, &entry);
    entry.ObjectId = static_cast<int>(d.objectId);
    ScgiList.OutOf = static_cast<int>(d.outOf);
    // Example: of three records the second has latitude 0. The first and third land in slots 0 and
    // 1, Count ends at 2 and OutOf at 3. Entries beyond AIObjectMax are dropped and not offered
    // for adoption either.
    if (entry.Latitude != 0.0 && entry.Longitude != 0.0 && ScgiList.Count >= 0 && ScgiList.Count < AIObjectMax) {
        entry.Adoption = AdoptSceneryObject(entry.ObjectId, &entry, entry.Latitude, entry.Longitude);
        ScgiList.Entries[ScgiList.Count++] = entry;
    }
    // The last record closes the batch even if its own entry was left out. Any earlier one asks
    // for more draining, so the rest of the batch can arrive within the same pump.
    if (d.entryNumber == d.outOf) ScgiList.BatchComplete = 1;
    else DrainAgain();
}

// Handles the answer to a request for a single object. The object of interest gets its position
// refreshed and is tested for a collision; any other object with a position is just logged while a
// mission is active.
void OnObjectData(const sim::RecvSimObjectData& d, uint32_t size) {
    if (DatumBytes(size) < static_cast<uint32_t>(AIObjectEntrySize)) return;
    AIObject o;
    std::memset(&o, 0, sizeof o);
    DecodeAIObject(d.data, &o);
    ObjectOfInterestState& w = ObjectOfInterest;
    if (w.Id != 0 && static_cast<int>(d.objectId) == w.Id && o.Latitude != 0.0) {
        w.Latitude = o.Latitude;
        w.Longitude = o.Longitude;
        w.Altitude = o.Altitude;
        w.Heading = o.Heading;
        w.Radius = SaturateInt(o.VisualModelRadius);
        const double userLat = StateNumber(DatumPlaneLatitude);
        const double userLon = StateNumber(DatumPlaneLongitude);
        const double userAlt = StateNumber(DatumPlaneAltitude);
        const double userOnGround = StateNumber(DatumSimOnGround);
        // There are 1852 metres in a nautical mile, so the distance is kept in whole metres.
        w.Distance = SaturateInt(Haversine(nullptr, userLat, userLon, o.Latitude, o.Longitude) * 1852.0);

        // The limits depend on who is on the ground. With a radius of 30, both on the ground gives
        // 30 vertically and 60 horizontally, one on the ground and one in the air gives 10 and 30,
        // and both in the air gives 90 and 90.
        int vertical = w.Radius, multiplier = 2;
        if (o.SimOnGround != userOnGround) {
            vertical = w.Radius / 3;
            multiplier = 1;
        } else if (userOnGround == 0.0) {
            vertical = 3 * w.Radius;
            multiplier = 3;
        }
        const int ourAlt = SaturateInt(userAlt);
        // A nonzero counter blocks a new detection, so one contact isn't reported with every
        // update. The object must also be moving, and all limits are exclusive: with a radius of
        // 30 and both on the ground, a distance of 59 can count but 60 can't.
        if (w.CollisionCounter == 0 && o.GroundVelocity > 1.0 && std::strcmp(o.AtcId, "KRVCTL") != 0 &&
            std::strcmp(o.AtcModel, "EFFECT") != 0 && w.Distance < w.Radius * multiplier &&
            ourAlt > o.Altitude - vertical && ourAlt < o.Altitude + vertical) {
            LogF("COLLISION DETECTED (A) with %s/%s/%s at %f/%f/%d (Hrad %d, Vrad %d RM %d) versus our %f/%f/%d",
                 o.AtcType, o.AtcModel, o.AtcId, o.Latitude, o.Longitude, SaturateInt(o.Altitude), w.Radius,
                 vertical, multiplier, userLat, userLon, ourAlt);
            w.CollisionCounter = 60;
        }
    } else if (MissionRun.MissionActive && o.Latitude != 0.0) {
        LogF("MISSION: Found '%s' (%s) @ %f/%f/%f", o.Title, o.Category, o.Latitude, o.Longitude, o.Altitude);
    }
    DrainAgain();
}

// Treats the removal of a mission object near the user as a kill. The Destroyed mark set at the
// end keeps a second removal of the same object from being counted again.
void OnObjectRemoved(uint32_t simObjectId) {
    const int index = FindObjectSim(static_cast<int>(simObjectId));
    MissionObject* m = MissionObjectAt(index);
    // Adopted scenery objects come and go with the scenery.
    if (index < 0 || !m || m->Destroyed == 1 || m->SpawnRequestId == 1) return;
    const int nm = GetDistance(StateNumber(DatumPlaneLatitude), StateNumber(DatumPlaneLongitude), m->Lat, m->Long,
                               GetMagDegrees());
    // An object that vanishes at a distance of 50 or more is not credited, and it isn't marked as
    // destroyed either.
    if (nm >= 50) return;
    ++MissionRun.ObjectsDestroyed;
    CampaignAdd(index);
    char line[128] = "";
    // One byte longer than the field, so a name that fills the field completely still has room for
    // its terminator.
    char name[sizeof m->Name + 1];
    ReadFieldText(reinterpret_cast<const uint8_t*>(m->Name), sizeof m->Name, name, sizeof name);
    // Roles from 20 up are enemies and 1 to 19 are friendly. For a role of 0 or less the line
    // stays empty and nothing is logged, yet the object still counts in ObjectsDestroyed and for
    // the campaign.
    if (m->Role > 19) {
        std::snprintf(line, sizeof line, "MISSION: User Destroyed Enemy Object '%s'", name);
    } else if (m->Role >= 1) {
        std::snprintf(line, sizeof line, "MISSION: User Destroyed Friendly Object '%s'", name);
        ++MissionRun.FriendlyKillCount;
    }
    if (line[0]) MissionLog(line);
    m->Destroyed = 1;
}

void OnFlightPlanActivated(const char* file) {
    // The flag swallows one activation event and is cleared by it, so the next activation goes
    // through the normal decision again.
    if (SimLink.PlanOwnLoad) {
        SimLink.PlanOwnLoad = 0;
        return;
    }
    LogMessage("### SIMCONNECT_RECV_ID_EVENT_FILENAME - EVENT_PLN_ACTIVATED");
    LogF("Filename: %s", file);
    switch (PlanActivatedAction(Options.AutoloadPlnFromSim, Monitor.BlockOutRecorded, FlightPlanLoaded(),
                                LinkInputs.ActualStage)) {
    case PlanKeepPending:
        SetPendingPlanFile(file);
        QueueMessage(0, "A NEW PLN IS IN EFFECT BUT", "NOT LOADED INTO YOUR VEXU", "AS PER CAPTAIN'S OPTIONS.", 0, 0, 1);
        break;
    case PlanApply: FlightPlanChanged(file); break;
    default: break;
    }
}

// Keeps the name of the file the simulator saved and, when a flight is under way, saves the
// engine's own data alongside it.
void OnFlightSaved(const char* file) {
    scpy(SimLink.SavedFlightFile, sizeof SimLink.SavedFlightFile, file);
    const double lat = StateNumber(DatumPlaneLatitude);
    // The file name above is stored in every case. Without a flight number or a position there is
    // nothing to save, and files with "Previous Flight" in their name are passed over too.
    if (CurrentFlightNumber() == 0 || lat == 0.0 || std::strstr(file, "Previous Flight")) return;
    const double alt = StateNumber(DatumIndicatedAltitude);
    SimLink.SavedAltitude = SaturateInt(alt);
    SimLink.SavedLatitude = lat;
    SimLink.SavedLongitude = StateNumber(DatumPlaneLongitude);
    // The countdown runs at 18 counts per second: 60 seconds become 1080. Each accepted save
    // restarts it, so the next automatic save is timed from the latest one.
    if (Options.SimAutosaveFiles) SimLink.AutosaveCountdown = Options.SimAutosaveSeconds * 18;
    const int r = SaveFlight();
    if (r == -3) ScratchpadMessage("FAILED TO BACKUP");
    else if (r == -1) ScratchpadMessage("DATA NOT SAVED");
}

// Only the event part of the record is required. The text may be shorter than its array, so its
// length is taken from the record size and limited to the array; a record without text gives an
// empty name.
void OnFilename(const sim::RecvEventFilename& e, uint32_t size) {
    if (size < sizeof(sim::RecvEvent)) return;
    char file[260] = "";
    if (size > sizeof(sim::RecvEvent)) {
        const uint32_t room = size - static_cast<uint32_t>(sizeof(sim::RecvEvent));
        ReadFieldText(reinterpret_cast<const uint8_t*>(e.fileName), room < sizeof e.fileName ? room : sizeof e.fileName,
                      file, sizeof file);
    }
    switch (e.eventId) {
    case EvFlightLoaded:
        RestoreFlight(3);
        RenderPage();
        break;
    case EvFlightSaved: OnFlightSaved(file); break;
    case EvFlightPlanActivated: OnFlightPlanActivated(file); break;
    default: break;
    }
}

// Routes a new object id to whoever asked for it, going by the request number. De-icers, drops and
// effects each own a block of 1000 numbers; whatever falls outside these blocks is looked up as a
// mission object.
void OnAssignedObjectId(const sim::RecvAssignedObjectId& a) {
    const int request = static_cast<int>(a.requestId);
    const int id = static_cast<int>(a.objectId);
    if (a.requestId == ReqTestObject) {
        MissionSim.TestObjectId = id;
        return;
    }
    // Unlike the test object above, this case does not return, so the id still passes through the
    // range tests below.
    if (request == MissionSim.ControlRequestId) {
        LogF("KRVCTL:%d ID:%ld", request, static_cast<long>(id));
        MissionSim.ControlObjectId = id;
    }
    if (a.requestId >= ReqDeIcerFirst && a.requestId <= ReqDeIcerFirst + 999) {
        // The truck number is the offset into the block: ReqDeIcerFirst + 7 is truck 7.
        const int truck = request - static_cast<int>(ReqDeIcerFirst);
        if (id > 1) {
            StoreDeIcerObject(truck, id);
            LogF("DTN:%d, ID:%d", truck, id);
            DrainAgain();
        }
    } else if (a.requestId >= ReqDropFirst && a.requestId <= ReqDropFirst + 999) {
        const int i = FindDropReq(request);
        if (i >= 0) SetDropObjectId(i, id);
    } else if (a.requestId >= ReqEffectFirst && a.requestId <= ReqEffectFirst + 999) {
        const int i = FindEffectReq(request);
        if (i >= 0) SetEffectObjectId(i, id);
    } else {
        MissionObject* m = MissionObjectAt(FindRequestIndex(request));
        if (m) m->SimObjectId = id;
    }
}

void OnModuleReply(const sim::RecvClientData& d, uint32_t size) {
    // The values go straight from the record to the copy; the rest of the
    // copy only once the record is taken.
    static_assert(LvarMax == ModuleReplyValues);
    ModuleReplyCopy& c = ModuleLink;
    ModuleReply r;
    // A rejected record ends here, leaving Arrived, the words and the switches as the last
    // accepted reply set them.
    if (!DecodeModuleReplyInto(d.data, DatumBytes(size), &r, c.Values)) return;
    c.Arrived = 1;
    for (int i = 0; i < 4; ++i) c.Words[i] = r.Version[i];
    c.Words[4] = r.Sequence;
    c.Words[5] = r.Command;
    c.Words[6] = r.Flags;
    // While a voice start is pending, the copy shows the voice as playing even if the module
    // doesn't report it yet. The first reply with the bit set ends this, and a later reply without
    // it then shows the voice as stopped.
    if (c.VoicePlayPending) {
        if (r.Flags & MR_VOICE_PLAYING) c.VoicePlayPending = 0;
        else c.Words[6] |= MR_VOICE_PLAYING;
    }
    // This keeps the masked bit itself, so test it for nonzero and not for equality with 1.
    c.LockedByOther = r.Flags & MR_GAUGE_LOCK;
    c.Belts = r.Belts;
    c.NoSmoking = r.Smoking;
    c.AlertAttendant = r.AlertAttendant;
    c.DeviceWindow = r.DeviceToggle;
    c.SayAgain = r.SayAgain;
    if (r.Command == MC_POLL) ++c.PollReplies;
}

// An exception names only the send id of the failed call. The request ring turns that into the
// call's name and the value noted with it, and the name decides who is told.
void OnException(const sim::RecvException& e) {
    const int slot = FindSendId(e.sendId);
    const char* name = slot >= 0 ? RequestRing.Slots[slot].Name : "[Not Found]";
    const int value = slot >= 0 ? RequestRing.Slots[slot].Value : 0;

    // A failed weather request must still be marked as done and no longer pending, or whoever
    // waits for it would go on waiting.
    if (e.exception == sim::kExceptionWeatherUnableToGetObservation) {
        WeatherRequest.RequestError = 15;
        WeatherRequest.RequestDone = 1;
        WeatherRequest.RequestPending = 0;
        WeatherRequest.RequestErrorFlag = 1;
        return;
    }
    // The match is exact. Requests made for newly added objects are tracked under a name ending in
    // [ADDREMOVE], so their failures don't reach this branch and are logged at the end.
    if (std::strcmp(name, "SimConnectRequestObjectData-ID") == 0) {
        if (value == ObjectOfInterest.Id) {
            LogF("ObjectOfInterest ID=%d cleared - no longer in world.", value);
            ObjectOfInterest.Id = 0;
        }
        return;
    }
    if (std::strcmp(name, "SimConnect_AICreateSimulatedObject") == 0 ||
        std::strcmp(name, "SimConnect_AICreateNonATCAircraft") == 0) {
        // For the two create calls the noted value is the request number, which leads back to the
        // mission object that should have appeared.
        MissionObject* m = MissionObjectAt(FindObjectReq(value));
        if (m) m->SpawnFailed = 1;
        char line[256];
        std::snprintf(line, sizeof line,
                      "MISSION: Object (REQID=%d) Spawn Failed. (exi:%d) SimConnect Data: Exception=%ld ID=%ld PARA=%ld",
                      value, slot, static_cast<long>(e.exception), static_cast<long>(e.sendId),
                      static_cast<long>(e.index));
        MissionLog(line);
        MissionSim.LastSpawnException = static_cast<int>(e.exception);
        return;
    }
    // Prepar3D v2 reports unrecognised ids for calls it handles anyway.
    if (Sim.P3dVersion == 1 && e.exception == sim::kExceptionUnrecognizedId) return;
    LogF("==> [%d] SimConnect Exception=%ld, ID=%ld, PARA=%ld (%s) (data=%d)", slot, static_cast<long>(e.exception),
         static_cast<long>(e.sendId), static_cast<long>(e.index), name, value);
}

// Checks that a record is long enough for its kind before casting it, then passes it to its
// handler. For data records only the header is checked here; the handlers measure the data behind
// it.
void HandleMessage(const sim::Recv* message, uint32_t size) {
    if (!message || size < sizeof(sim::Recv)) return;
    switch (message->kind) {
    case sim::RecvKind::Exception:
        if (size >= sizeof(sim::RecvException)) OnException(*static_cast<const sim::RecvException*>(message));
        break;
    case sim::RecvKind::Event:
        if (size >= sizeof(sim::RecvEvent) && static_cast<const sim::RecvEvent*>(message)->eventId == EvCrashed)
            Mission_VEXU_End(1);
        break;
    case sim::RecvKind::EventObjectAddRemove: {
        if (size < sizeof(sim::RecvEvent)) break;
        const auto& e = *static_cast<const sim::RecvEvent*>(message);
        if (e.eventId == EvObjectAdded) {
            // The event carries only the object's id. Its position and type come later in a record
            // with ReqObjectData, which goes to OnObjectData.
            sim::RequestDataOnSimObject(SimLink.Handle, ReqObjectData, DefAIObject, e.data, sim::Period::Once);
            TrackSimRequest(static_cast<int>(e.data), "SimConnectRequestObjectData [ADDREMOVE]");
        } else if (e.eventId == EvObjectRemoved) {
            OnObjectRemoved(e.data);
        }
        break;
    }
    case sim::RecvKind::EventFilename:
        OnFilename(*static_cast<const sim::RecvEventFilename*>(message), size);
        break;
    case sim::RecvKind::SimObjectData:
        if (size >= sim::kSimObjectDataHeader) {
            const auto& d = *static_cast<const sim::RecvSimObjectData*>(message);
            if (d.requestId == ReqObjectData) OnObjectData(d, size);
        }
        break;
    case sim::RecvKind::SimObjectDataByType: {
        if (size < sim::kSimObjectDataHeader) break;
        const auto& d = *static_cast<const sim::RecvSimObjectData*>(message);
        // Request and definition must both match, as the definition decides the layout of the
        // bytes that get copied.
        if (d.requestId == ReqStateBlock && d.defineId == DefStateBlock) OnStateBlock(d, size);
        else if (d.requestId == ReqPayloadWeights && d.defineId == DefPayloadWeights) OnPayloadBlock(d, size, true);
        else if (d.requestId == ReqPayloadNames && d.defineId == DefPayloadNames) OnPayloadBlock(d, size, false);
        else if (d.requestId == ReqAIObjects) OnAIObject(d, size);
        break;
    }
    case sim::RecvKind::WeatherObservation: {
        if (size < sizeof(sim::Recv) + 4) break;
        const auto& w = *static_cast<const sim::RecvWeatherObservation*>(message);
        if (w.requestId != ReqWeather) break;
        const uint32_t room = size - static_cast<uint32_t>(sizeof(sim::Recv) + 4);
        ReadFieldText(reinterpret_cast<const uint8_t*>(w.metar), room < sizeof w.metar ? room : sizeof w.metar,
                      Weather.CurrentMetar, sizeof Weather.CurrentMetar);
        // The flags are set only after the text is in place, so a request seen as done has its
        // report ready.
        WeatherRequest.RequestDone = 1;
        WeatherRequest.RequestPending = 0;
        WeatherRequest.RequestErrorFlag = 0;
        ACMParse(999, 2, "", Weather.CurrentMetar, nullptr);
        break;
    }
    case sim::RecvKind::AssignedObjectId:
        if (size >= sizeof(sim::RecvAssignedObjectId))
            OnAssignedObjectId(*static_cast<const sim::RecvAssignedObjectId*>(message));
        break;
    case sim::RecvKind::SystemState: {
        if (size < sizeof(sim::Recv) + 12) break;
        const auto& s = *static_cast<const sim::RecvSystemState*>(message);
        // Twelve bytes of fixed fields stand between the common header and the text. What remains
        // of the record limits how much text is read.
        const uint32_t room = size - static_cast<uint32_t>(sizeof(sim::Recv) + 12);
        ReadFieldText(reinterpret_cast<const uint8_t*>(s.text), room < sizeof s.text ? room : sizeof s.text,
                      SimLink.AirPath, sizeof SimLink.AirPath);
        LogF("AirFile from SimConnect: %s", SimLink.AirPath);
        break;
    }
    case sim::RecvKind::ClientData:
        if (size >= sim::kSimObjectDataHeader) {
            const auto& d = *static_cast<const sim::RecvClientData*>(message);
            if (d.requestId == ReqModuleReply) OnModuleReply(d, size);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Decides from its arguments alone what to do with a plan activated in the simulator. Mode 0 keeps
// it pending in every case. Mode 1 does so once the block-out is recorded, mode 2 before that if a
// plan is already loaded. The remaining cases depend on the stage: mode 1 with no block-out
// applies the plan at stage 4 and ignores it at stage 5.
int PlanActivatedAction(int mode, int outRecorded, int planLoaded, int stage) {
    const bool out = outRecorded != 0;
    if (mode == 0 || (mode == 1 && out) || (mode == 2 && !out && planLoaded)) return PlanKeepPending;
    // Reached in mode 2 only when no plan is loaded, since the line above has taken the case with
    // one.
    if (mode == 2 && !out) return PlanIgnore;
    // From stage 5 on the flight no longer takes a new plan.
    return stage < 5 ? PlanApply : PlanIgnore;
}

void SimConnectDispatch(const sim::Recv* message, uint32_t size, void* context) {
    HandleMessage(message, size);
    // An inner call returns here with the flag still set, and that is how the loop in the
    // outermost call learns that another pass is wanted.
    if (!SimLink.DrainAgain || SimLink.Draining) return;
    // A handler wants the messages behind this one at once. The outermost
    // call drains them in a loop; the calls inside it only handle their
    // message and ask again, so the pump never nests more than one level.
    SimLink.Draining = 1;
    int passes = 0;
    // The handle is tested before each pass because a handler may have closed the link during the
    // last one.
    while (SimLink.DrainAgain && SimLink.Handle && passes < MaxDrainPasses) {
        // Cleared before the call, not after it: the handlers run inside CallDispatch, and
        // clearing afterwards would wipe out their request for another pass.
        SimLink.DrainAgain = 0;
        ++passes;
        if (sim::CallDispatch(SimLink.Handle, SimConnectDispatch, context) != sim::kOk) break;
    }
    // The loop can end with a request still standing, at the pass limit or on an error. It is
    // dropped here, and messages still queued wait for the next pump.
    SimLink.DrainAgain = 0;
    SimLink.Draining = 0;
}
