#include "module/linkserver.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/simlink/linkrecords.h"
#include "engine/state/options.h"
#include "engine/groundops/channels.h"
#include "module/modulestate.h"
#include "platform/win/byteorder.h"

namespace {

void ExecCalc(const char* code) {
    if (Module.panels && Module.panels->execute_calculator_code)
        Module.panels->execute_calculator_code(code, nullptr, nullptr, nullptr);
}

// "%f" of a whole number below 1e15 (what the program writes): its digits and
// six zeros, put together without a format. False for any other value.
bool WholeNumberText(double value, char* out, size_t* n) {
    if (!(value > -1e15 && value < 1e15) || value != std::trunc(value)) return false;
    char digits[24];
    char* d = digits + sizeof digits;
    uint64_t u = static_cast<uint64_t>(std::fabs(value));
    do {
        *--d = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    size_t at = 0;
    if (std::signbit(value)) out[at++] = '-';   // "%f" keeps the sign of -0 too
    const size_t len = static_cast<size_t>(digits + sizeof digits - d);
    std::memcpy(out + at, d, len);
    at += len;
    std::memcpy(out + at, ".000000", 7);
    *n = at + 7;
    return true;
}

// Runs "<value as %f> (>L:name)". A set arrives with most device ticks, so
// the text of a whole number is put together by hand.
void SetLvar(double value, const char* name) {
    char code[512];
    size_t at = 0;
    const size_t nameLen = std::strlen(name);
    if (nameLen < 256 && WholeNumberText(value, code, &at)) {
        std::memcpy(code + at, " (>L:", 5);
        std::memcpy(code + at + 5, name, nameLen);
        code[at + 5 + nameLen] = ')';
        code[at + 6 + nameLen] = '\0';
    } else {
        std::snprintf(code, sizeof code, "%f (>L:%s)", value, name);
    }
    ExecCalc(code);
}

// The reply's calculator text of a registered variable.
void LvarReadCode(const LvarEntry& e, char* code, size_t size) { std::snprintf(code, size, "(L:%s)", e.name); }

void AppendLvar(const char* name, int32_t slot) {
    LvarEntry& e = Module.lvars[Module.lvarCount++];
    scpy(e.name, sizeof e.name, name);
    e.slot = slot;
    // Every reply reads every registered variable: the name is resolved once
    // here instead of through the calculator on each reply.
    e.handle = -1;
    if (Module.panels && Module.panels->resolve_lvar_read && Module.panels->read_lvar_handle) {
        char code[80];
        LvarReadCode(e, code, sizeof code);
        e.handle = Module.panels->resolve_lvar_read(code);
    }
}

// With SKH_REPLY_RECORD naming a host file, every encoded reply is appended
// to it, so the bytes a device received over a flight can be compared.
void RecordReply(const uint8_t* bytes) {
    static FILE* record = [] {
        const char* path = std::getenv("SKH_REPLY_RECORD");
        return path && *path ? std::fopen(path, "ab") : nullptr;
    }();
    if (!record) return;
    std::fwrite(bytes, 1, ModuleReplySize, record);
    std::fflush(record);
}

const char* NamedSound(int32_t selector) {
    if (selector == 0) return "ss_pax";
    if (selector == 2) return "ss_pushback";
    return "ss_background";
}

void StartVoice(const char* path) {
    const bool wasPlaying = SoundPlaying("voice") == 1;
    if (wasPlaying || SoundStopped("voice") == 1) SoundClose("voice");
    // A file opened earlier but never played must not block the new one.
    if (GaugeSound.VoiceViaLibrary == 1 && !wasPlaying) {
        GaugeSound.VoiceFile[0] = '\0';
        GaugeSound.VoicePlaying = 0;
    }
    SoundOpen(path, "voice");
    SoundPlay("voice");
    Module.voiceStarted = 1;
}

void StartMusic(const char* path) {
    if (SoundPlaying("music") == 1 || SoundStopped("music") == 1) SoundClose("music");
    SoundOpen(path, "music");
    SoundPlay("music");
}

} // namespace

void DispatchProc(const sim::Recv* msg, uint32_t size, void*) {
    if (!msg || size < sizeof(sim::Recv)) return;
    if (msg->size < size) size = msg->size;
    switch (msg->kind) {
    case sim::RecvKind::Open:
        OnRecvOpen();
        break;
    case sim::RecvKind::Event:
        if (size >= sizeof(sim::RecvEvent)) OnRecvEvent(static_cast<const sim::RecvEvent*>(msg));
        break;
    case sim::RecvKind::ClientData: {
        if (size < sim::kSimObjectDataHeader) return;
        const auto* data = static_cast<const sim::RecvClientData*>(msg);
        if (data->requestId != ModuleCommandRequest) return;
        ReceiveModuleCommand(data->data, size - sim::kSimObjectDataHeader);
        break;
    }
    default:
        break;
    }
}

void OnRecvOpen() {
    AddSkyhollowMenu();
    sim::Handle h = Module.simConnect;
    if (sim::MapClientDataNameToID(h, ModuleOutputArea, ModuleOutputId) == sim::kOk &&
        sim::AddToClientDataDefinition(h, ModuleOutputDefinition, 0, ModuleCommandSize, 0, sim::kUnused) ==
            sim::kOk &&
        sim::RequestClientData(h, ModuleOutputId, ModuleCommandRequest, ModuleOutputDefinition,
                               sim::ClientDataPeriod::OnSet, 0, 0, 0, 0) == sim::kOk) {
        Module.receiverReady = 1;
        LogMessage("Client Data Receiver is Initialized");
    }
    if (sim::MapClientDataNameToID(h, ModuleInputArea, ModuleInputId) == sim::kOk &&
        sim::AddToClientDataDefinition(h, ModuleInputDefinition, 0, ModuleReplySize, 0, sim::kUnused) == sim::kOk &&
        sim::CreateClientData(h, ModuleInputId, ModuleReplySize, 0) == sim::kOk)
        LogMessage("Client Data Transmitter Established");
}

int ReceiveModuleCommand(const uint8_t* bytes, size_t size) {
    LinkCommand c;
    const int check = DecodeLinkCommand(bytes, size, &c);
    if (check != LINK_OK) {
        LogF("ERROR: Vexu Client: command %d dropped - %s", c.code, LinkCheckText(check));
        return check;
    }
    Module.lastCommand = c.code;
    ExecuteModuleCommand(c);
    return LINK_OK;
}

void ExecuteModuleCommand(const LinkCommand& c) {
    switch (c.code) {
    case MC_HELLO:
        Module.lvarCount = 0;
        SendClientStatus();
        LogMessage("Vexu Client: Hello");
        break;
    case MC_REGISTER_LVAR: {
        bool found = false;
        for (int i = 0; i < Module.lvarCount; ++i) {
            if (std::strcmp(Module.lvars[i].name, c.text) == 0) {
                Module.lvars[i].slot = c.index;
                found = true;
            }
        }
        if (!found && Module.lvarCount < LvarTableSize) {
            AppendLvar(c.text, c.index);
            LogF("Vexu Client:register Lvar: (%s)", c.text);
        }
        break;
    }
    case MC_REGISTER_SET_LVAR:
        if (Module.lvarCount < LvarTableSize) AppendLvar(c.text, c.index);
        SetLvar(c.value, c.text);
        LogF("Vexu Client:Lvar (%s) add as %f", c.text, c.value);
        break;
    case MC_SET_LVAR:
        SetLvar(c.value, c.text);
        break;
    case MC_LOCK:
        Module.lock.flag = 1;
        Module.lock.owner = LockOwnerProgram;
        LogMessage("Vexu Client: Lock Vexu Channel");
        break;
    case MC_UNLOCK:
        if (Module.lock.owner == LockOwnerProgram) {
            Module.lock.flag = 0;
            Module.lock.owner = LockOwnerNone;
            LogMessage("Vexu Client: Unlock Vexu Channel");
        }
        break;
    case MC_KEY_EVENT:
        if (Module.panels && Module.panels->trigger_key_event)
            Module.panels->trigger_key_event(static_cast<uint32_t>(c.index), static_cast<uint32_t>(c.intValue));
        LogF("Vexu Client:Trigger Sim Event: %d Data=%d", c.index, c.intValue);
        break;
    case MC_CALC_CODE:
        ExecCalc(c.text);
        break;
    case MC_POLL:
        SendClientStatus();
        break;
    case MC_PLAY_SOUND:
        if (c.index == 1) {
            LogF("Vexu Client: Start Voice Channel %d with '%s'", Options.RemoteVoices, c.text);
            StartVoice(c.text);
        } else {
            LogF("Vexu Client: Start Music Channel with '%s'", c.text);
            StartMusic(c.text);
        }
        break;
    case MC_CLOSE_CHANNEL:
        if (c.index == 1) {
            SoundClose("voice");
            LogMessage("Vexu Client: Close Voice Channel");
        } else {
            SoundClose("music");
            LogMessage("Vexu Client: Close Music Channel");
        }
        break;
    case MC_CHANNEL_VOLUME:
        if (c.index == 1) {
            SoundVolume("voice", c.intValue);
            LogF("Vexu Client:Voice Volume Set: %d", c.intValue);
        } else {
            SoundVolume("music", c.intValue);
            LogF("Vexu Client:Music Volume Set: %d", c.intValue);
        }
        break;
    case MC_PLAY_NAMED:
        if (Module.soundUsable != 1 || !GaugeSound.GaugePlaySound) break;
        if (c.index == 0) {
            GaugeSound.GaugePlaySound(c.text, "", 0);
        } else {
            GaugeSound.GaugePlaySound(c.text, NamedSound(c.intValue), 1);
            LogF("Vexu Client: Play Sound: %s as %d", c.text, c.intValue);
        }
        break;
    case MC_STOP_NAMED:
        if (GaugeSound.GaugeStopSound) GaugeSound.GaugeStopSound(NamedSound(c.intValue));
        LogF("Vexu Client: Stop Sound: %d", c.intValue);
        break;
    case MC_PAUSE_CHANNEL:
    case MC_RESUME_CHANNEL: {
        const bool voice = c.index == 1;
        const char* channel = voice ? "voice" : "music";
        if (SoundStatus(channel) != 1) break;
        if (c.code == MC_PAUSE_CHANNEL) {
            if (SoundPause(channel) == 1)
                LogMessage(voice ? "Vexu Client: Pause Voice Channel" : "Vexu Client: Pause Music Channel");
        } else if (SoundResume(channel) == 1) {
            LogMessage(voice ? "Vexu Client: Resume Voice Channel" : "Vexu Client: Resume Music Channel");
        }
        break;
    }
    default:
        break;
    }
}

namespace {

// The encoded reply, kept from one reply to the next: a reply is sent on
// every device tick, and most of its 2 KB are the slots no variable uses,
// zero in every reply. Each reply writes the header words and the used
// slots; the previous reply's slots are zeroed only when the table changed.
struct ReplyImage {
    uint8_t bytes[ModuleReplySize];
    // The slot and handle of each table entry the bytes were built from, so
    // a reply after no change to the table only compares them.
    uint64_t keys[LvarTableSize];
    int tableCount;
    // The entries with a slot, in table order: read together through the
    // panel, straight into the bytes.
    bool allHandles;
    panel::LvarReadList list;
};
ReplyImage g_reply;

constexpr size_t ReplyValueAt = ModuleReplySize - 8 * ModuleReplyValues;
static_assert(LvarTableSize <= ModuleReplyValues && ModuleReplyValues <= 256);
static_assert(LvarTableSize <= panel::LVAR_LIST_MAX);
static_assert(offsetof(LvarEntry, handle) == offsetof(LvarEntry, slot) + 4);

// An entry's slot and handle as one word.
uint64_t EntryKey(const LvarEntry& e) {
    uint64_t k;
    std::memcpy(&k, &e.slot, sizeof k);
    return k;
}

bool HasSlot(const LvarEntry& e) { return e.slot >= 0 && e.slot < ModuleReplyValues; }

double ReadLvar(const LvarEntry& e) {
    double value = 0.0;
    if (e.handle >= 0 && Module.panels && Module.panels->read_lvar_handle) {
        value = Module.panels->read_lvar_handle(e.handle);
    } else if (Module.panels && Module.panels->execute_calculator_code) {
        char code[80];
        LvarReadCode(e, code, sizeof code);
        Module.panels->execute_calculator_code(code, &value, nullptr, nullptr);
    }
    return value;
}

// The image's slots after a change to the table: the last reply's go back
// to zero, the new entries are listed.
[[gnu::noinline]] void RebuildReplySlots(ReplyImage& image, uint8_t* values) {
    panel::LvarReadList& list = image.list;
    for (int i = 0; i < list.count; ++i) win::PutF64(values + list.at[i], 0.0);
    const LvarEntry* const table = Module.lvars;
    image.tableCount = Module.lvarCount;
    list.count = 0;
    list.found = 0;
    image.allHandles = true;
    for (int i = 0; i < image.tableCount; ++i) {
        const LvarEntry& e = table[i];
        image.keys[i] = EntryKey(e);
        if (!HasSlot(e)) continue;
        list.handles[list.count] = e.handle;
        list.at[list.count++] = static_cast<uint32_t>(8 * e.slot);
        image.allHandles = image.allHandles && e.handle >= 0;
    }
}

} // namespace

int SendClientStatus() {
    int32_t flags = 0;
    int32_t gaugeLock = 0;
    if (Module.lock.flag && Module.lock.owner == LockOwnerGauge) {
        flags |= MR_GAUGE_LOCK;
        gaugeLock = 1;
    }
    int playing = 0, stopped = 0;
    SoundPlayingStopped("voice", &playing, &stopped);
    if (playing == 1) flags |= MR_VOICE_PLAYING;
    if (stopped == 1) flags |= MR_VOICE_STOPPED;
    SoundPlayingStopped("music", &playing, &stopped);
    if (playing == 1) flags |= MR_MUSIC_PLAYING;
    if (stopped == 1) flags |= MR_MUSIC_STOPPED;

    SwitchFlags& s = Module.switches;
    // The words of a ModuleReply in their order (engine/simlink/linkrecords),
    // each stored in its place (a staged copy would be read back whole
    // before its parts have landed).
    static_assert(ReplyValueAt == 15 * 4);
    uint8_t* bytes = g_reply.bytes;
    win::PutI32(bytes + 0, 1);
    win::PutI32(bytes + 4, 8);
    win::PutI32(bytes + 8, 3);
    win::PutI32(bytes + 12, 0);
    win::PutI32(bytes + 16, 1);
    win::PutI32(bytes + 20, Module.lastCommand);
    win::PutI32(bytes + 24, flags);
    win::PutI32(bytes + 28, ModuleLinkNumber);
    win::PutI32(bytes + 32, s.belts);
    win::PutI32(bytes + 36, s.smoking);
    win::PutI32(bytes + 40, s.alertAttendant);
    win::PutI32(bytes + 44, s.deviceToggle);
    win::PutI32(bytes + 48, s.releaseApproved);
    win::PutI32(bytes + 52, s.sayAgain);
    win::PutI32(bytes + 56, gaugeLock);
    s.belts = s.smoking = s.alertAttendant = s.deviceToggle = s.sayAgain = 0;

    // As a rule the table is the one of the last reply, and every entry
    // with a slot has its handle: all are then read in one call.
    ReplyImage& image = g_reply;
    uint8_t* values = bytes + ReplyValueAt;
    const LvarEntry* const table = Module.lvars;
    const int tableCount = Module.lvarCount;
    uint64_t differ = static_cast<uint64_t>(tableCount ^ image.tableCount);
    for (int i = 0; i < tableCount; ++i) differ |= EntryKey(table[i]) ^ image.keys[i];
    if (differ) RebuildReplySlots(image, values);

    const panel::LvarReadList& list = image.list;
    const panel::PanelServices* panels = Module.panels;
    if (image.allHandles && list.count > 0 && panels && panels->read_lvar_handle && panels->read_lvar_list) {
        panels->read_lvar_list(&image.list, values);
    } else if (image.allHandles && list.count > 0 && panels && panels->read_lvar_handle && panels->read_lvar_handles) {
        double read[LvarTableSize];
        panels->read_lvar_handles(list.handles, read, list.count);
        for (int i = 0; i < list.count; ++i) win::PutF64(values + list.at[i], read[i]);
    } else {
        for (int i = 0, at = 0; i < tableCount; ++i) {
            const LvarEntry& e = table[i];
            if (HasSlot(e)) win::PutF64(values + list.at[at++], ReadLvar(e));
        }
    }

    RecordReply(bytes);
    if (sim::SetClientData(Module.simConnect, ModuleInputId, ModuleInputDefinition, 0, 0, ModuleReplySize, bytes) !=
        sim::kOk) {
        LogF("ERROR: Client Data Packet Send Failed, Request=%d Sequence=%d", Module.lastCommand, 0);
        return -1;
    }
    return 1;
}
