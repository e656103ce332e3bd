/*
 * Serves the module's end of a SimConnect client-data link. A command record reaches
 * CombatModuleDispatch, is decoded and checked in ReceiveCombatCommand, and is carried out by
 * Execute as a variable write, a simulator event, a sound action or an object removal.
 * SendCombatReply answers with status flags and freshly read values of the registered variables.
 * OnRecvOpen has to run before any of this, since it sets up both data areas and the subscription.
 * The variable table, the lock, the loop flags and the packet labels are kept in the shared Koriv
 * state.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "combat/module/koriv.h"
#include "engine/groundops/channels.h"
#include "engine/state/sounds.h"
#include "module/modulestate.h"
#include "platform/panel/loader.h"
#include "platform/win/saturate.h"

namespace {

constexpr uint32_t UserObjectId = 1;   // the simulator's id of the user aircraft

// Does nothing when the panel services or this entry are absent and then leaves *number as it was,
// so a caller that reads a result must set it beforehand. Pass nullptr for code that is run only
// for its effect.
void ExecCalc(const char* code, double* number) {
    if (Koriv.panels && Koriv.panels->execute_calculator_code)
        Koriv.panels->execute_calculator_code(code, number, nullptr, nullptr);
}

// Value 2.5 and name FOO become the code "2.500000 (>L:FOO)"; digits past the sixth decimal are
// lost. With the limit of 1e15 from CheckCommand the number takes at most 23 characters, which
// leaves 130 of the 160 bytes for the name.
void SetLvar(double value, const char* name) {
    char code[160];
    std::snprintf(code, sizeof code, "%f (>L:%s)", value, name);
    ExecCalc(code, nullptr);
}

// A peer's text as it may go into a log line.
void Printable(const char* text, char* out, size_t size) {
    size_t o = 0;
    // Stopping at o + 1 keeps the last byte for the terminator. size must be at least 1, because
    // the terminator is written even for an empty text.
    for (const char* p = text; *p && o + 1 < size; ++p)
        out[o++] = (static_cast<unsigned char>(*p) < 0x20 || static_cast<unsigned char>(*p) >= 0x7F) ? '?' : *p;
    out[o] = '\0';
}

// Gives the -1 that ReceiveCombatCommand hands on. The name is cleaned first: a line break in it
// becomes '?', so the entry stays on one log line.
int Refuse(const CombatCommand& c, const char* why) {
    char shown[CombatNameSize];
    Printable(c.Name, shown, sizeof shown);
    LogF("ERROR: KVIX command %d refused - %s: '%s'", c.Command, why, shown);
    return -1;
}

// Channels count from 1, so 3 gives "ss_3". The index is not tested here; callers must have
// checked that n lies between 1 and KorivLoopChannels.
const char* LoopChannel(int32_t n) {
    static const char* const names[KorivLoopChannels] = {"ss_1", "ss_2", "ss_3", "ss_4"};
    return names[n - 1];
}

// DLLStart settles this flag after trying to bind the sound library. The loop commands must ask
// first, since they call straight through the pointers in GaugeSound.
bool SoundReady() { return Module.soundUsable == 1; }

void StartClip(bool voice, const char* path) {
    const char* channel = voice ? "voice" : "music";
    // The new file is opened under the same channel name, so an earlier clip there, playing or
    // stopped, has to be closed first.
    if (SoundPlaying(channel) == 1 || SoundStopped(channel) == 1) SoundClose(channel);
    SoundOpen(path, channel);
    SoundPlay(channel);
    // Tells ModuleWindowProc to close the voice channel once the clip is over. Music has no such
    // flag and is closed by CC_CLOSE_CLIP or by the next clip.
    if (voice) Koriv.voiceActive = 1;
}

// What a command's name must be before the command runs; nullptr when it
// may run.
const char* CheckCommand(const CombatCommand& c, int decoded) {
    // A command not listed here runs unchecked, so Execute must bound its parameter itself, as
    // CC_STOP_LOOP does. A name without terminator matters only to the commands that use the name.
    switch (c.Command) {
    case CC_REGISTER:
    case CC_REGISTER_SET:
    case CC_SET:
        if (decoded == COMBAT_NAME_CUT) return "name without terminator";
        if (!IsCombatLvarName(c.Name)) return "not an L: variable name";
        // Param becomes an index into the reply's Values. CC_SET registers nothing and so has no
        // slot to check.
        if ((c.Command == CC_REGISTER || c.Command == CC_REGISTER_SET) &&
            (c.Param < 0 || c.Param >= CombatReplyValues))
            return "slot out of range";
        // SetLvar prints the value into calculator code, where a NaN or an infinity would come out
        // as a word instead of a number. CC_REGISTER does not use Value and is exempt.
        if (c.Command != CC_REGISTER && !(std::isfinite(c.Value) && std::fabs(c.Value) < 1e15))
            return "value out of range";
        return nullptr;
    case CC_CALC_CODE:
        if (decoded == COMBAT_NAME_CUT || !IsCombatEventCode(c.Name)) return "not a known event form";
        return nullptr;
    case CC_START_CLIP:
        if (decoded == COMBAT_NAME_CUT || !IsBareSoundName(c.Name)) return "not a sound file name";
        return nullptr;
    // Param is left to Execute: 0 plays outside the loop channels, and a number beyond them plays
    // nothing.
    case CC_LOOP_SOUND:
        if (decoded == COMBAT_NAME_CUT || !IsBareSoundName(c.Name)) return "not a sound file name";
        return nullptr;
    case CC_REMOVE_OBJECT:
        // Negative ids are refused because the later cast would turn -1 into 4294967295.
        if (c.Param <= 0 || static_cast<uint32_t>(c.Param) == UserObjectId) return "not an AI object";
        return nullptr;
    default:
        return nullptr;
    }
}

void SoundPath(const char* name, char* out, size_t size) {
    std::snprintf(out, size, "%sKORIV\\Sound\\%s", Koriv.simFolder, name);
}

void Execute(const CombatCommand& c) {
    // Read by the clip, volume, pause and resume commands alone: 1 is voice, any other number
    // music. Elsewhere Param is a slot, an event, a channel or an object id.
    const bool voice = c.Param == 1;
    switch (c.Command) {
    case CC_HELLO:
        // The table is emptied before the reply goes out, so a peer that says hello starts with
        // none of the names registered earlier.
        Koriv.lvarCount = 0;
        SendCombatReply();
        LogMessage("KVIX: Hello");
        break;
    case CC_REGISTER: {
        // A known name only moves to its new slot and takes no second entry. The comparison is
        // case-sensitive, so Foo and FOO count as two names.
        for (int i = 0; i < Koriv.lvarCount; ++i) {
            if (std::strcmp(Koriv.lvars[i].name, c.Name) == 0) {
                Koriv.lvars[i].slot = c.Param;
                return;
            }
        }
        // With the table full the name is not stored and no line is logged, yet the command still
        // counts as carried out.
        if (Koriv.lvarCount < KorivLvarSlots) {
            KorivLvarSlot& e = Koriv.lvars[Koriv.lvarCount++];
            std::snprintf(e.name, sizeof e.name, "%s", c.Name);
            e.slot = c.Param;
            LogF("KVIX register Lvar: (%s)", c.Name);
        }
        break;
    }
    case CC_REGISTER_SET:
        if (Koriv.lvarCount < KorivLvarSlots) {
            KorivLvarSlot& e = Koriv.lvars[Koriv.lvarCount++];
            std::snprintf(e.name, sizeof e.name, "%s", c.Name);
            e.slot = c.Param;
        }
        // The variable is set even when the table had no room for its name.
        SetLvar(c.Value, c.Name);
        LogF("KVIX Lvar (%s) add as %f", c.Name, c.Value);
        break;
    case CC_SET:
        SetLvar(c.Value, c.Name);
        break;
    case CC_LOCK:
        Koriv.locked = 1;
        // Owner 2 marks a lock taken by this command, and CC_UNLOCK releases no other. The reply's
        // lock flag stands for owner 1, so this lock does not show there.
        Koriv.lockOwner = 2;
        LogMessage("KVIX: Lock VEXU Channel");
        break;
    case CC_UNLOCK:
        if (Koriv.lockOwner == 2) {
            Koriv.locked = 0;
            Koriv.lockOwner = 0;
            LogMessage("KVIX: Unlock VEXU Channel");
        }
        break;
    case CC_SIM_EVENT: {
        // CheckCommand does not test Value for this command, and casting a double outside the int
        // range is undefined in C++; hence SaturateInt. Negative data keeps its bits in the later
        // cast: -1 is sent as 4294967295.
        const int data = SaturateInt(c.Value);
        if (Koriv.panels && Koriv.panels->trigger_key_event)
            Koriv.panels->trigger_key_event(static_cast<uint32_t>(c.Param), static_cast<uint32_t>(data));
        LogF("KVIX Trigger Sim Event: %d Data=%d", c.Param, data);
        break;
    }
    case CC_CALC_CODE:
        ExecCalc(c.Name, nullptr);
        LogF("KVIX Trigger XML Event: %s", c.Name);
        break;
    case CC_POLL:
        SendCombatReply();
        break;
    case CC_START_CLIP: {
        char path[400];
        SoundPath(c.Name, path, sizeof path);
        LogF(voice ? "KVIX: Start Voice Channel with '%s'" : "KVIX: Start Music Channel with '%s'", path);
        StartClip(voice, path);
        break;
    }
    case CC_CLOSE_CLIP:
        SoundClose(voice ? "voice" : "music");
        LogMessage(voice ? "KVIX: Close Voice Channel" : "KVIX: Close Music Channel");
        break;
    case CC_VOLUME: {
        const int v = SaturateInt(c.Value);
        SoundVolume(voice ? "voice" : "music", v);
        LogF(voice ? "KVIX Voice Volume Set: %d" : "KVIX Music Volume Set: %d", v);
        break;
    }
    case CC_LOOP_SOUND: {
        if (!SoundReady()) break;
        char path[400];
        SoundPath(c.Name, path, sizeof path);
        // Channel 0 means no loop channel: the sound gets an empty channel name and loopActive
        // stays untouched.
        if (c.Param == 0) {
            GaugeSound.GaugePlaySound(path, "", 0);
            LogF("KVIX: Play Sound: %s", path);
            break;
        }
        LogF("KVIX: Start Channel: %s on %d", path, c.Param);
        // Channel numbers start at 1 and the flags at 0: 3 plays on "ss_3" and sets loopActive[2].
        // A number out of range is logged but plays nothing.
        if (c.Param >= 1 && c.Param <= KorivLoopChannels) {
            GaugeSound.GaugePlaySound(path, LoopChannel(c.Param), 1);
            Koriv.loopActive[c.Param - 1] = 1;
        }
        break;
    }
    case CC_STOP_LOOP:
        if (!SoundReady()) break;
        LogF("KVIX: Stop Channel: %d", c.Param);
        if (c.Param >= 1 && c.Param <= KorivLoopChannels) {
            GaugeSound.GaugeStopSound(LoopChannel(c.Param));
            Koriv.loopActive[c.Param - 1] = 0;
        }
        break;
    case CC_PAUSE:
    case CC_RESUME: {
        const char* channel = voice ? "voice" : "music";
        // Both commands need a channel whose status is 1, and they log only when the sound call
        // itself reports 1.
        if (SoundStatus(channel) != 1) break;
        if (c.Command == CC_PAUSE) {
            if (SoundPause(channel) == 1)
                LogMessage(voice ? "KVIX: Pause Voice Channel" : "KVIX: Pause Music Channel");
        } else if (SoundResume(channel) == 1) {
            LogMessage(voice ? "KVIX: Resume Voice Channel" : "KVIX: Resume Music Channel");
        }
        break;
    }
    case CC_REMOVE_OBJECT:
        // Removed only once the simulator has answered for the object.
        sim::RequestDataOnSimObject(Koriv.simConnect, KorivRemoveRequest, KorivRemoveDefinition,
                                    static_cast<uint32_t>(c.Param), sim::Period::Once);
        RecordPacketId("RequestDataOnSimObject (Remove)");
        break;
    case CC_GOODBYE:
        LogMessage("KVIX: Goodbye");
        // Only the loops are stopped. Voice, music and the registered variables stay as they are;
        // the next CC_HELLO empties the table.
        if (SoundReady()) {
            for (int n = 1; n <= KorivLoopChannels; ++n) {
                GaugeSound.GaugeStopSound(LoopChannel(n));
                Koriv.loopActive[n - 1] = 0;
            }
        }
        break;
    default:
        break;
    }
}

} // namespace

void CombatModuleDispatch(const sim::Recv* msg, uint32_t size, void*) {
    if (!msg || size < sizeof(sim::Recv)) return;
    // The message states its own length as well. The smaller of the two counts, so the size tests
    // below hold for both.
    if (msg->size < size) size = msg->size;
    switch (msg->kind) {
    case sim::RecvKind::Exception: {
        if (size < sizeof(sim::RecvException)) return;
        const auto* e = static_cast<const sim::RecvException*>(msg);
        const char* label = "[Not Found]";
        // SimConnect reports a failed call later and names it only by its packet id.
        // RecordPacketId stored a label for that id, unless the table was already full.
        for (int i = 0; i < Koriv.packetCount; ++i) {
            if (Koriv.packets[i].packetId == e->sendId) {
                label = Koriv.packets[i].label;
                break;
            }
        }
        LogF("==> SimConnect Exception=%d, ID=%d, PARA=%d (%s)", static_cast<int>(e->exception),
             static_cast<int>(e->sendId), static_cast<int>(e->index), label);
        break;
    }
    case sim::RecvKind::Open:
        OnRecvOpen();
        break;
    case sim::RecvKind::ClientData: {
        // Must come before the subtraction below: size is unsigned, and a message shorter than the
        // header would wrap to a huge payload length.
        if (size < sim::kSimObjectDataHeader) return;
        const auto* d = static_cast<const sim::RecvClientData*>(msg);
        if (d->requestId != CombatModuleCommandRequest) return;
        ReceiveCombatCommand(d->data, size - sim::kSimObjectDataHeader);
        break;
    }
    case sim::RecvKind::SimObjectData: {
        if (size < sim::kSimObjectDataHeader) return;
        const auto* d = static_cast<const sim::RecvSimObjectData*>(msg);
        // The object id is taken from the answer, so nothing about a pending removal has to be
        // remembered. The user's aircraft is ruled out a second time here.
        if (d->requestId != KorivRemoveRequest || d->objectId == UserObjectId || d->objectId == 0) return;
        ZapObject(static_cast<int32_t>(d->objectId));
        break;
    }
    default:
        break;
    }
}

// Each area is mapped to its id before a definition or request uses it. RecordPacketId has to
// follow its call directly, because it asks for the last packet sent; a call put between them
// would get the wrong label.
void OnRecvOpen() {
    LogMessage("OnRecvOpen Executing...");
    sim::Handle h = Koriv.simConnect;
    // The area names are seen from the peer: its output carries commands to this module, its input
    // takes the replies.
    sim::MapClientDataNameToID(h, CombatOutputArea, CombatModuleOutputId);
    RecordPacketId("MapClientDataNameToID (Output)");
    sim::AddToClientDataDefinition(h, CombatModuleOutputDefinition, 0, CombatCommandSize);
    RecordPacketId("AddToClientDataDefinition (Output)");
    // With OnSet each write by the peer is delivered, so the same command sent twice arrives
    // twice. linkUp is set only if the request is accepted, and without it ModuleWindowProc does
    // not pump messages.
    if (sim::RequestClientData(h, CombatModuleOutputId, CombatModuleCommandRequest, CombatModuleOutputDefinition,
                               sim::ClientDataPeriod::OnSet) == sim::kOk) {
        Koriv.linkUp = 1;
        LogMessage("Client Data Receiver is Initialized");
    }
    RecordPacketId("RequestClientData (Input)");
    sim::MapClientDataNameToID(h, CombatInputArea, CombatModuleInputId);
    RecordPacketId("MapClientDataNameToID (Input)");
    sim::AddToClientDataDefinition(h, CombatModuleInputDefinition, 0, CombatReplySize);
    RecordPacketId("AddToClientDataDefinition (Input)");
    if (sim::CreateClientData(h, CombatModuleInputId, CombatReplySize, 0) == sim::kOk)
        LogMessage("Client Data Transmitter Established");
    RecordPacketId("CreateClientData (Input)");
    // What command 17 asks about an object before removing it.
    sim::AddToDataDefinition(h, KorivRemoveDefinition, "PLANE LATITUDE", "degrees");
    RecordPacketId("AddToDataDefinition (Remove)");
}

// Returns -1 for a short or refused record and 1 once Execute has run, even if Execute found
// nothing to do, for instance with sound not ready.
int ReceiveCombatCommand(const uint8_t* bytes, size_t size) {
    CombatCommand c;
    const int decoded = DecodeCombatCommand(bytes, size, &c);
    if (decoded == COMBAT_SHORT) {
        LogMessage("ERROR: KVIX command dropped - short record");
        return -1;
    }
    // The code is the last command whatever it is; the header words are not
    // checked (they guard nothing: any client can write them).
    Koriv.lastCommand = c.Command;
    if (const char* why = CheckCommand(c, decoded)) return Refuse(c, why);
    Execute(c);
    return 1;
}

int SendCombatReply() {
    CombatReply r = MakeCombatReply(Koriv.lastCommand);
    if (Koriv.locked && Koriv.lockOwner == 1) {
        r.Flags |= CRF_LOCKED;
        r.LockWord = 1;
    }
    if (SoundPlaying("voice") == 1) r.Flags |= CRF_VOICE_PLAYING;
    if (SoundStopped("voice") == 1) r.Flags |= CRF_VOICE_STOPPED;
    if (SoundPlaying("music") == 1) r.Flags |= CRF_MUSIC_PLAYING;
    if (SoundStopped("music") == 1) r.Flags |= CRF_MUSIC_STOPPED;
    for (int i = 0; i < Koriv.lvarCount; ++i) {
        const KorivLvarSlot& e = Koriv.lvars[i];
        if (e.slot < 0 || e.slot >= CombatReplyValues) continue;
        // "(L:", ")" and the terminator need 5 bytes, so the 8 extra ones leave room for a name of
        // full length.
        char code[CombatNameSize + 8];
        std::snprintf(code, sizeof code, "(L:%s)", e.name);
        // Set anew for each variable: without a calculator service the slot then reads 0 and not
        // the value of the variable before it. If two names share a slot, the later entry wins.
        double value = 0.0;
        ExecCalc(code, &value);
        r.Values[e.slot] = value;
    }
    uint8_t bytes[CombatReplySize];
    EncodeCombatReply(r, bytes);
    const sim::Result ok = sim::SetClientData(Koriv.simConnect, CombatModuleInputId, CombatModuleInputDefinition, 0,
                                              0, CombatReplySize, bytes);
    RecordPacketId("SetClientData (SendPacket)");
    if (ok != sim::kOk) {
        LogF("ERROR: Client Data Packet Send Failed, Request=%d Sequence=%d", Koriv.lastCommand, 0);
        return -1;
    }
    return 1;
}

// Calls an export of a library that the simulator has already loaded. It is found by ordinal, so
// the compiler cannot check RemoveProc against the real function. An absent library ends the call
// silently, an absent export is logged.
void ZapObject(int32_t objectId) {
    void* acontain = panel::FindLoadedModule("ACONTAIN.DLL");
    if (!acontain) return;
    using RemoveProc = void (*)(uint32_t, uint32_t);
    auto remove = reinterpret_cast<RemoveProc>(panel::FindModuleExportByOrdinal(acontain, 7));
    if (!remove) {
        LogF("==> Cannot Zap SimObject %d - did not have address to ACONTAIN.DLL function", objectId);
        return;
    }
    remove(static_cast<uint32_t>(objectId), 1);
    LogF("SimObject %d Zapped by Request", objectId);
}

void RecordPacketId(const char* label) {
    // The table is filled once and not reused, so the earliest packets keep their labels and later
    // ones go unlabelled.
    if (Koriv.packetCount >= KorivPacketLabels) return;
    uint32_t id = 0;
    if (sim::GetLastSentPacketID(Koriv.simConnect, &id) != sim::kOk) return;
    KorivPacketLabel& e = Koriv.packets[Koriv.packetCount++];
    std::snprintf(e.label, sizeof e.label, "%s", label);
    e.packetId = id;
}
