/*
 * Sends each command as one encoded record through the simulator's client data and keeps the
 * newest reply in Reply. An L: variable is known by its slot, the index of its name in Lvars: a
 * register command carries that index as its parameter, and GetLVar reads the reply's value at the
 * same index. Nothing here waits for an answer, so a value is only as fresh as the last accepted
 * reply. OpenCombatLink takes its handle from SimClient and has to run after that is set.
 */
#include "combat/program/link.h"

#include <cstdio>
#include <cstring>

#include "combat/program/logs.h"
#include "combat/program/simclient.h"
#include "platform/sim/simconnect.h"
#include "platform/win/saturate.h"

namespace kvx {

// Names are only appended, never moved or removed, until ResetCombatLink clears the table; moving
// one would break its match with the slot already sent.
LvarTable Lvars;
ReplyCopy Reply;
MissionWatchState MissionWatch;

namespace {

// The record is kept between commands: its unused bytes stay as they were.
CombatCommand Outgoing;

// The name of "(L:name,unit)" (the text between "(L:" and the closing
// parenthesis); false when the text lacks the form.
bool LvarName(const char* text, char* name, size_t size, size_t* length) {
    // The test for an empty text comes before text[1] is read. The unit stays in the name:
    // "(L:SKYHOLLOW_MISSION,number)" gives "SKYHOLLOW_MISSION,number", 24 characters, so the same
    // variable with another unit takes a slot of its own.
    if (!text || text[0] == '\0' || text[1] != 'L' || !std::strchr(text, '(') || !std::strchr(text, ',') ||
        !std::strchr(text, ')'))
        return false;
    const char* begin = std::strstr(text, "(L:");
    begin = begin ? begin + 3 : text + 2;
    const char* end = std::strchr(begin, ')');
    // The length reported is that of the whole name, even when the copy is cut to fit, so callers
    // can tell an overlong name and neither look it up nor register it.
    if (!end) return false;
    *length = static_cast<size_t>(end - begin);
    const size_t keep = *length < size ? *length : size - 1;
    std::memcpy(name, begin, keep);
    name[keep] = '\0';
    return true;
}

int FindLvar(const char* name) {
    for (int i = 0; i < Lvars.count; ++i)
        if (std::strcmp(Lvars.names[i], name) == 0) return i;
    return -1;
}

// The caller must have checked that count is below LvarTableLimit; no bound is tested here.
int AppendLvar(const char* name) {
    const int i = Lvars.count++;
    // Callers pass names already checked to fit; the copy stays bounded.
    const size_t n = strnlen(name, sizeof Lvars.names[i] - 1);
    std::memcpy(Lvars.names[i], name, n);
    Lvars.names[i][n] = '\0';
    return i;
}

void ZeroOut(double* number, int32_t* integer, char* textOut, size_t textSize) {
    if (number) *number = 0;
    if (integer) *integer = 0;
    if (textOut && textSize) textOut[0] = '\0';
}

} // namespace

// Slots start again at 0 after this, and L: values read 0 until another poll is answered.
void ResetCombatLink() {
    std::memset(&Lvars, 0, sizeof Lvars);
    std::memset(&Reply, 0, sizeof Reply);
    std::memset(&Outgoing, 0, sizeof Outgoing);
    MissionWatch.waitTicks = 0;
}

// The parameter is the slot for the register and set commands. A result of 1 means the simulator
// accepted the write, not that the command was carried out.
int SendPacket(int32_t command, int32_t param, double value, const char* name) {
    Outgoing.Header[0] = 0;
    Outgoing.Header[1] = CombatLinkNumber;
    Outgoing.Header[2] = CombatCommandVersion;
    Outgoing.Header[3] = 0;
    Outgoing.Sequence = 1;
    Outgoing.Command = command;
    // Clearing the whole field keeps the tail of a longer earlier name out of this record; copying
    // at most size - 1 bytes then leaves a closing zero.
    std::memset(Outgoing.Name, 0, sizeof Outgoing.Name);
    if (name) std::memcpy(Outgoing.Name, name, strnlen(name, sizeof Outgoing.Name - 1));
    Outgoing.Param = param;
    Outgoing.Value = value;
    uint8_t bytes[CombatCommandSize];
    EncodeCombatCommand(Outgoing, bytes);
    const sim::Result r = sim::SetClientData(SimClient.handle, CombatProgramOutputId, CombatProgramOutputDefinition,
                                             0, 0, CombatCommandSize, bytes);
    RecordPacket(0, "SetClientData (SendPacket)");
    return r == sim::kOk ? 1 : -1;
}

// The output area is mapped, defined and created before the hello, because SendPacket writes
// through that id and definition. The replies are subscribed to before the poll, whose answer is
// what lets GetLVar return values. A failed step is not fatal: the rest still runs.
void OpenCombatLink() {
    sim::Handle h = SimClient.handle;
    sim::MapClientDataNameToID(h, CombatOutputArea, CombatProgramOutputId);
    RecordPacket(0, "MapClientDataNameToID (Output)");
    sim::AddToClientDataDefinition(h, CombatProgramOutputDefinition, 0, CombatCommandSize);
    RecordPacket(0, "AddToClientDataDefinition (Output)");
    const bool created = sim::CreateClientData(h, CombatProgramOutputId, CombatCommandSize, 0) == sim::kOk;
    RecordPacket(0, "CreateClientData (Output)");
    if (created) LogMessage("Client Request Link Established");
    SendPacket(CC_HELLO, 0, 0, "Hello");
    sim::MapClientDataNameToID(h, CombatInputArea, CombatProgramInputId);
    RecordPacket(0, "MapClientDataNameToID (Input)");
    sim::AddToClientDataDefinition(h, CombatProgramInputDefinition, 0, CombatReplySize);
    RecordPacket(0, "AddToClientDataDefinition (Input)");
    const bool requested = sim::RequestClientData(h, CombatProgramInputId, CombatProgramReplyRequest,
                                                  CombatProgramInputDefinition,
                                                  sim::ClientDataPeriod::OnSet) == sim::kOk;
    RecordPacket(0, "RequestClientData (Input)");
    if (requested) LogMessage("Client Reply Link Initialized");
    double n;
    int32_t i;
    char t[8];
    // These reads are made for their side effect: with an empty table they take slots 0, 1 and 2,
    // and the values they return are dropped.
    GetLVar("(L:FSDT_GSX_DEPARTURE_STATE,enum)", &n, &i, t, sizeof t);
    GetLVar("(L:VRSTP TACPACK PRESENT,number)", &n, &i, t, sizeof t);
    GetLVar("(L:SKYHOLLOW_MISSION,number)", &n, &i, t, sizeof t);
    LogMessage("RegisterLvars() has been executed");
    SendPacket(CC_POLL, 0, 0, "");
}

void LvarTableFull() {
    if (Lvars.fullReported) return;
    Lvars.fullReported = 1;
    LogMessage("ERROR: Max Lvar Registration Table Size Exceeded");
    for (int i = 0; i < Lvars.count; ++i) LogF("LVAR: %s", Lvars.names[i]);
}

// Looks up, then registers. A known name sends no packet, so it is cheap to read on every tick. A
// misformatted text returns before the outputs are touched, while the other refusals set them to
// zero first.
int GetLVar(const char* text, double* number, int32_t* integer, char* textOut, size_t textSize) {
    char name[256];
    size_t length = 0;
    if (!LvarName(text, name, sizeof name, &length)) {
        LogF("ERROR: Misformatted Lvar: %s", text ? text : "");
        return -1;
    }
    // An overlong name counts as unknown without a search, since the table cannot hold it.
    const int i = length <= LvarNameMax ? FindLvar(name) : -1;
    if (i >= 0) {
        // Both tests matter: a reply to the hello or to a registration sets received, but only an
        // answered poll lets its values be used.
        if (Reply.received && Reply.pollReplies > 0) {
            const double v = Reply.last.Values[i];
            if (number) *number = v;
            if (integer) *integer = SaturateInt(v);
        } else {
            ZeroOut(number, integer, textOut, textSize);
        }
        return 1;
    }
    ZeroOut(number, integer, textOut, textSize);
    // A full table is reported ahead of an overlong name, so the length message appears only while
    // there is still room.
    if (Lvars.count >= LvarTableLimit) {
        LvarTableFull();
        return -1;
    }
    if (length > LvarNameMax) {
        LogF("ERROR: Max Lvar Name Length Exceeded - %s", name);
        return -1;
    }
    const int slot = AppendLvar(name);
    SendPacket(CC_REGISTER, slot, 0, name);
    return 0;
}

// Reply is left alone, so GetLVar goes on returning the old value until a later reply brings the
// new one.
int SetLvarInt(int32_t value, const char* text) {
    char name[256];
    size_t length = 0;
    if (!LvarName(text, name, sizeof name, &length)) {
        LogF("ERROR: Misformatted SetLvarInt: %s", text ? text : "");
        return -1;
    }
    const int i = length <= LvarNameMax ? FindLvar(name) : -1;
    if (i >= 0) return SendPacket(CC_SET, i, value, name);
    if (Lvars.count >= LvarTableLimit) {
        LvarTableFull();
        return -1;
    }
    if (length > LvarNameMax) {
        LogMessage("ERROR: Max Lvar Name Length Exceeded");
        return -1;
    }
    const int slot = AppendLvar(name);
    // An unknown name is registered and given its value in one command, so no reply is needed in
    // between.
    return SendPacket(CC_REGISTER_SET, slot, value, name);
}

int ReceiveCombatReply(const uint8_t* bytes, size_t size) {
    // Decoding into a local record means that a refused one leaves the previous reply and the
    // counts as they were.
    CombatReply r;
    if (DecodeCombatReply(bytes, size, &r) != COMBAT_OK) return 0;
    Reply.last = r;
    Reply.received = 1;
    if (r.LastCommand == CC_POLL) ++Reply.pollReplies;
    return 1;
}

} // namespace kvx

namespace kvx {

bool MissionWaitExpired() {
    double mission = 0;
    int32_t whole = 0;
    char text[8];
    GetLVar("(L:SKYHOLLOW_MISSION,number)", &mission, &whole, text, sizeof text);
    if (!(Reply.received && Reply.pollReplies > 0) || mission >= 99) return false;
    // Equality rather than "at least" makes this true on one tick only, as the count runs on past
    // the limit. Ticks at 99 or more pause the count without clearing it: 150 low ticks, a spell
    // at 99 and 50 more low ticks still reach 200.
    return ++MissionWatch.waitTicks == MissionWaitLimit;
}

} // namespace kvx
