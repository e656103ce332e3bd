// Koriv loaded from a module list into a simulator host, its link driven by
// another client as the combat program lays the records out.
#include <gtest/gtest.h>

#include <cstdint>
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

// Lays out the 104-byte command by hand, without the module's own headers, so the test pins the
// binary layout: six 32-bit words in bytes 0 to 23, the name in 24 to 87, the parameter at 88 and
// the double at 96. Bytes 92 to 95 stay zero as padding.
std::vector<uint8_t> Command(int32_t code, int32_t param, double value, const char* name) {
    std::vector<uint8_t> b(104, 0);
    const int32_t head[6] = {0, 8, 44, 0, 1, code};
    std::memcpy(b.data(), head, sizeof head);
    // Copies at most 63 characters into the 64-byte field; the zeroed buffer supplies the
    // terminator.
    std::strncpy(reinterpret_cast<char*>(b.data() + 24), name, 63);
    std::memcpy(b.data() + 88, &param, 4);
    std::memcpy(b.data() + 96, &value, 8);
    return b;
}

} // namespace

class KorivHostTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    win::HWND simWindow = nullptr;
    sim::Handle program = nullptr;
    std::vector<std::vector<uint8_t>> replies;

    // The module list and both drive maps have to be in place before LoadAddons, which finds
    // Koriv.dll through them. Drive D points at the directory holding the module.
    void SetUp() override {
        char tmpl[] = "/tmp/skh_koriv_host_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        std::filesystem::create_directories(root / "SIM");
        std::ofstream(root / "SIM/dll.xml") << "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                                               "  <Launch.Addon>\n"
                                               "    <Name>Koriv</Name>\n"
                                               "    <Disabled>False</Disabled>\n"
                                               "    <Path>D:\\Koriv.dll</Path>\n"
                                               "  </Launch.Addon>\n"
                                               "</SimBase.Document>\n";
        win::ClearDriveMaps();
        win::SetDriveMap('C', root.string());
        win::SetDriveMap('D', KORIV_DIR);
        ASSERT_TRUE(hostsim::Start(&simWindow));
        ASSERT_EQ(panel::LoadModule(ACONTAIN_MODULE, "ACONTAIN"), 1);
        ASSERT_EQ(panel::LoadAddons("C:\\SIM\\"), 1);

        ASSERT_EQ(sim::Open(&program, "KVIX"), sim::kOk);
        // The program writes 104-byte commands to area 44744 and reads 320-byte replies from
        // 44745. Request id 7 is what Frame uses to pick the replies out.
        sim::MapClientDataNameToID(program, "KORIV_Output", 44744);
        sim::AddToClientDataDefinition(program, 12, 0, 104);
        sim::CreateClientData(program, 44744, 104, 0);
        sim::MapClientDataNameToID(program, "KORIV_Input", 44745);
        sim::AddToClientDataDefinition(program, 11, 0, 320);
        sim::RequestClientData(program, 44745, 7, 11, sim::ClientDataPeriod::OnSet);
    }

    void TearDown() override {
        sim::Close(program);
        hostsim::Stop(root);
    }

    void Frame() {
        sim::HostFrame(16);
        // The module looks at its link only on every 128th window message, so a full round of 128
        // guarantees one dispatch per frame.
        for (int i = 0; i < 128; ++i) win::SendMessage(simWindow, win::WM_TIMER, 1, 0);
        sim::CallDispatch(
            program,
            [](const sim::Recv* msg, uint32_t size, void* ctx) {
                if (msg->kind != sim::RecvKind::ClientData) return;
                auto* d = static_cast<const sim::RecvClientData*>(msg);
                // Other requests and records too short for a full reply are skipped before 320
                // bytes are copied.
                if (d->requestId != 7 || size < sim::kSimObjectDataHeader + 320) return;
                static_cast<KorivHostTest*>(ctx)->replies.emplace_back(d->data, d->data + 320);
            },
            this);
    }

    // Returns after one frame, so a direct answer such as the one to Hello is already in replies.
    void Send(const std::vector<uint8_t>& b) {
        ASSERT_EQ(sim::SetClientData(program, 44744, 12, 0, 0, 104, b.data()), sim::kOk);
        Frame();
    }

    std::string ModuleLog() const { return hostsim::LogText(root / "SIM/KORIV/Logs", "KORIV.DLL_"); }
};

// The user's own object is refused, while the tank added here is removed and its id appears in the
// log.
TEST_F(KorivHostTest, ServesTheLinkAndRemovesOnlyExistingAiObjects) {
    EXPECT_NE(ModuleLog().find("Client Data Receiver is Initialized"), std::string::npos);
    Send(Command(1, 0, 0, "Hello"));
    ASSERT_EQ(replies.size(), 1u);
    int32_t words[8];
    std::memcpy(words, replies[0].data(), sizeof words);
    EXPECT_EQ(words[2], 22);
    EXPECT_EQ(words[5], 1);
    EXPECT_EQ(words[7], 8);

    sim::ObjectInfo info;
    info.title = "Tank";
    const uint32_t tank = sim::AddObject(info, 47.0, -122.0, 0, 0, 0, 0, true, 0);
    ASSERT_TRUE(sim::ObjectExists(tank));
    Send(Command(17, static_cast<int32_t>(sim::kUserObjectId), 0, ""));
    Send(Command(17, static_cast<int32_t>(tank), 0, ""));
    // Removal takes a round trip: the module first requests the object's data and acts on the
    // answer, which may need another frame.
    Frame();
    EXPECT_FALSE(sim::ObjectExists(tank));
    EXPECT_TRUE(sim::ObjectExists(sim::kUserObjectId));
    const std::string log = ModuleLog();
    EXPECT_NE(log.find("SimObject " + std::to_string(tank) + " Zapped by Request"), std::string::npos) << log;
    EXPECT_NE(log.find("command 17 refused"), std::string::npos);

    void* module = panel::FindLoadedModule("Koriv.dll");
    ASSERT_NE(module, nullptr);
    // The names a simulator host looks up in a loaded module; each must be resolvable from the
    // built library.
    for (const char* name : {"DLLStart", "DLLStop", "Panels", "ImportTable", "Linkage"})
        EXPECT_NE(panel::FindModuleExport(module, name), nullptr) << name;
}
