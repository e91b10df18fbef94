// AddressAllowList: the client addresses allowed to reach the operator's routes (/healthz,
// /metrics), as a list of CIDR blocks ("127.0.0.0/8", "::1/128", "10.1.2.3" for one host).
// An IPv4-mapped IPv6 address ("::ffff:10.1.2.3") counts as its IPv4 address. Anything that
// is not a numeric address (a host name, an empty text) is never allowed. Immutable once
// built, so any thread may ask.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace upend::leaderboard {

class AddressAllowList {
public:
    // Loopback only: 127.0.0.0/8 and ::1/128.
    static AddressAllowList Loopback();
    // Throws std::invalid_argument naming the block that is not a CIDR block.
    static AddressAllowList Parse(const std::vector<std::string>& blocks);

    bool Allows(std::string_view address) const;

private:
    // An address as 16 bytes; IPv4 ones in the IPv4-mapped form, so one compare serves both.
    using Bytes = std::array<uint8_t, 16>;
    struct Block {
        Bytes network{};
        int prefix_bits = 0;  // of the 128
    };

    static std::optional<Bytes> ParseAddress(std::string_view text, bool& ipv4);
    static std::optional<Block> ParseBlock(std::string_view text);
    static bool Contains(const Block& block, const Bytes& address);

    std::vector<Block> blocks_;
};

}  // namespace upend::leaderboard
