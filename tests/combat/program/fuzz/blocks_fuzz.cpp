// libFuzzer entry for what the combat program reads of the simulator's
// messages: the three object blocks and the link's reply, and the dispatch
// of a whole message. The first byte picks the reader.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "combat/program/link.h"
#include "combat/program/simclient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 5) {
    case 0: {
        kvx::UserState u;
        kvx::ReadUserState(body, n, &u);
        for (const auto& t : u.texts)
            if (std::strlen(t) >= sizeof t) std::abort();
        break;
    }
    case 1: {
        kvx::AiObjectBlock b;
        kvx::ReadAiObjectBlock(body, n, &b);
        if (std::strlen(b.title) >= sizeof b.title || std::strlen(b.runway) >= sizeof b.runway) std::abort();
        break;
    }
    case 2: {
        kvx::ObjectBlock b;
        kvx::ReadObjectBlock(body, n, &b);
        if (std::strlen(b.title) >= sizeof b.title) std::abort();
        break;
    }
    case 3:
        kvx::ReceiveCombatReply(body, n);
        break;
    default: {
        // A whole message; crash events are left out (they write the pilot log).
        if (n < sizeof(sim::Recv)) break;
        std::vector<uint8_t> copy(body, body + n);
        auto* r = reinterpret_cast<sim::Recv*>(copy.data());
        if (r->kind == sim::RecvKind::Event && n >= sizeof(sim::RecvEvent) &&
            reinterpret_cast<sim::RecvEvent*>(copy.data())->eventId == kvx::EvCrashed)
            break;
        kvx::CombatDispatch(r, static_cast<uint32_t>(n), nullptr);
        break;
    }
    }
    return 0;
}
