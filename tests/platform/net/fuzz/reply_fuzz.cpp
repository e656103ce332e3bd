// The reply reader on any bytes: every prefix point the reader may see
// (a split where the first byte says), open and closed, into a small and a
// large buffer. The body must stay inside its buffer and be terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/net/response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    net::SetReplyLogQuiet(true);
    if (size == 0) return 0;
    const size_t split = size > 1 ? data[0] % size : 0;
    const char* raw = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;
    for (size_t cap : {size_t(1), size_t(17), size_t(4096)}) {
        std::vector<char> body(cap);
        for (const auto& [len, closed] : {std::pair{split < n ? split : n, false}, std::pair{n, false}, std::pair{n, true}}) {
            net::HttpResponse r;
            const int rc = net::ParseHttpResponse(raw, len, closed, body.data(), cap, &r);
            if (r.bodyLength >= cap || body[r.bodyLength] != '\0') std::abort();
            if (rc == net::kHttpComplete && (r.status < 100 || r.status > 599 || r.headerBytes > len)) std::abort();
            if (rc != net::kHttpComplete && r.bodyLength != 0) std::abort();
            if (closed && rc == net::kHttpNeedMore) std::abort();
        }
    }
    return 0;
}
