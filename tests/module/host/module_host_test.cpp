// Skyhollow loaded from a module list into a simulator host, its command
// link driven by another client of the simulator.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/panel/loader.h"
#include "platform/sim/host.h"
#include "platform/sim/simconnect.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"
#include "platform/win/paths.h"
#include "platform/win/window.h"
#include "hostsim.h"

namespace {

// The link's records, written and read here byte by byte as the device
// program lays them out.
std::vector<uint8_t> Command(int32_t code, int32_t index, double value, const char* text,
                             int32_t header1 = 8) {
    // Zero-filled, so the text's unused bytes are zero. The layout is 24 bytes of header words,
    // 260 of text, the index at 284 and the value at 288, ending at 296.
    std::vector<uint8_t> b(296, 0);
    // Words 0 to 3 are the fixed header that the module checks; the code is word 5, at byte 20. A
    // test passes another header1 to have the record refused.
    const int32_t head[6] = {1, header1, 3, 0, 1, code};
    std::memcpy(b.data(), head, sizeof head);
    // At most 259 bytes are copied into the 260-byte field, so the last one stays zero and the
    // text is terminated at any length.
    std::strncpy(reinterpret_cast<char*>(b.data() + 24), text, 259);
    std::memcpy(b.data() + 284, &index, 4);
    std::memcpy(b.data() + 288, &value, 8);
    return b;
}
int32_t I32(const std::vector<uint8_t>& r, size_t at) {
    int32_t v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}
double Slot(const std::vector<uint8_t>& r, int slot) {
    double v;
    // The values start at byte 60, which is not a multiple of 8, hence the copy instead of a cast.
    // Slot 5 is at 100, and slot 255 ends at 60 + 2048 = 2108, the reply's size.
    std::memcpy(&v, r.data() + 60 + 8 * slot, 8);
    return v;
}

} // namespace

// Plays the device program: it loads the module through the add-on list and talks to it through
// the two client data areas.
class ModuleHostTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    win::HWND simWindow = nullptr;
    sim::Handle vexu = nullptr;
    // One 2108-byte record for each reply delivered, in order of arrival; the tests count them to
    // see which commands were answered.
    std::vector<std::vector<uint8_t>> replies;

    void SetUp() override {
        root = hostsim::ProductRoot("skh_module_host");
        ASSERT_FALSE(root.empty());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before LoadAddons reads it.
        std::ofstream(root / "SIM/dll.xml") << "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
                                               "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                                            << hostsim::AddonEntry("Skyhollow", "D:\\Skyhollow.dll")
                                            << "</SimBase.Document>\n";
        win::ClearDriveMaps();
        // The drive maps must be in place before the load: the list is read from C: and names the
        // module on D:.
        win::SetDriveMap('C', root.string());
        win::SetDriveMap('D', SKYHOLLOW_DIR);
        ASSERT_TRUE(hostsim::Start(&simWindow));
        ASSERT_EQ(panel::LoadAddons("C:\\SIM\\"), 1);

        ASSERT_EQ(sim::Open(&vexu, "VEXU"), sim::kOk);
        sim::MapClientDataNameToID(vexu, "VEXU_Output", 44744);
        sim::CreateClientData(vexu, 44744, 296, 0);
        sim::AddToClientDataDefinition(vexu, 47, 0, 296);
        sim::MapClientDataNameToID(vexu, "VEXU_Input", 44745);
        sim::AddToClientDataDefinition(vexu, 48, 0, 2108);
        // OnSet asks for a delivery at each write, so a reply with the same bytes as the one
        // before still counts.
        sim::RequestClientData(vexu, 44745, 89, 48, sim::ClientDataPeriod::OnSet);
    }

    void TearDown() override {
        sim::Close(vexu);
        hostsim::Stop(root);
    }

    // One simulator frame: the world, then the main window's messages.
    void Frame() {
        sim::HostFrame(16);
        for (int i = 0; i < 128; ++i) win::SendMessage(simWindow, win::WM_TIMER, 1, 0);
        // Dispatch comes last, so a reply written during this frame is in replies when Frame
        // returns. The lambda captures nothing and gets the fixture through ctx.
        sim::CallDispatch(
            vexu,
            [](const sim::Recv* msg, uint32_t size, void* ctx) {
                if (msg->kind != sim::RecvKind::ClientData) return;
                auto* d = static_cast<const sim::RecvClientData*>(msg);
                // The size is checked before 2108 bytes are copied out of the message.
                if (d->requestId != 89 || size < sim::kSimObjectDataHeader + 2108) return;
                static_cast<ModuleHostTest*>(ctx)->replies.emplace_back(d->data, d->data + 2108);
            },
            this);
    }

    void Send(const std::vector<uint8_t>& b) {
        ASSERT_EQ(sim::SetClientData(vexu, 44744, 47, 0, 0, 296, b.data()), sim::kOk);
        // Running the frame here lets a test look at replies and the log straight after Send.
        Frame();
    }

    std::string ModuleLog() const { return hostsim::LogText(root / "SIM/Skyhollow/Data/Logs", "SKYHOLLOW_"); }
};

TEST_F(ModuleHostTest, ServesTheCommandLinkAndTheGauges) {
    // Read before the first command, so these lines must come from loading the module.
    const std::string started = ModuleLog();
    EXPECT_NE(started.find("Skyhollow.DLL:: "), std::string::npos);
    EXPECT_NE(started.find("Client Data Receiver is Initialized"), std::string::npos);

    Send(Command(1, 0, 0, "Hello"));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(I32(replies[0], 0), 1);
    EXPECT_EQ(I32(replies[0], 4), 8);
    EXPECT_EQ(I32(replies[0], 8), 3);
    EXPECT_EQ(I32(replies[0], 12), 0);
    EXPECT_EQ(I32(replies[0], 20), 1);
    EXPECT_EQ(I32(replies[0], 28), 8);

    sim::SetLVar("ORVOCABINALT", 7250);
    Send(Command(2, 5, 0, "ORVOCABINALT,number"));
    Send(Command(9, 0, 0, ""));
    // Still two: the registration gets no reply of its own, and the poll's reply carries the value
    // at slot 5.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(I32(replies[1], 20), 9);
    EXPECT_EQ(Slot(replies[1], 5), 7250.0);

    // Another client writes records the device program never would.
    Send(Command(2, 300, 0, "ORVOBELTS,number"));
    Send(Command(8, 0, 0, "(A:PLANE LATITUDE,degrees) (>L:ORVOBELTS,number)"));
    Send(Command(1, 0, 0, "Hello", 9));
    Send(Command(9, 0, 0, ""));
    // The four records before this bring one reply, the poll's, so the Hello with header word 9
    // went unanswered.
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(Slot(replies[2], 5), 7250.0);   // the Hello with the bad header did not clear the table
    // The variable still reads 0, so the refused calculator text did not run even in part.
    EXPECT_EQ(sim::GetLVar("ORVOBELTS"), 0.0);
    const std::string log = ModuleLog();
    EXPECT_NE(log.find("ERROR: Vexu Client: command 2 dropped - slot out of range"), std::string::npos);
    EXPECT_NE(log.find("ERROR: Vexu Client: command 8 dropped - calculator code not accepted"), std::string::npos);
    // The record fails at its header, before its code is taken over, so the line says command 0
    // although a Hello was sent.
    EXPECT_NE(log.find("ERROR: Vexu Client: command 0 dropped - bad header"), std::string::npos);

    void* module = panel::FindLoadedModule("Skyhollow.dll");
    ASSERT_NE(module, nullptr);
    auto checkLink = reinterpret_cast<void (*)(int32_t*)>(panel::FindModuleExport(module, "CheckLink"));
    ASSERT_NE(checkLink, nullptr);
    // Starts at 0, so the 8 can come only from the exported function. The cast above must match
    // that function's signature, as the compiler cannot check it.
    int32_t link = 0;
    checkLink(&link);
    EXPECT_EQ(link, 8);
    for (const char* name : {"DLLStart", "DLLStop", "Panels", "ImportTable", "Linkage", "GetSwitches", "CheckLock",
                             "LockLock", "ClearLock"})
        EXPECT_NE(panel::FindModuleExport(module, name), nullptr) << name;
}
