/*
 * Turns CIDR texts into 16-byte prefixes and tests client addresses against them bit by bit. Parse
 * builds the list through ParseBlock, and Allows sends the client's text through the same
 * ParseAddress, so both sides have one form before Contains compares them.
 */
#include "AddressAllowList.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace upend::leaderboard {
namespace {

constexpr int kMappedPrefixBits = 96;  // ::ffff:0:0/96 holds the IPv4 addresses

}  // namespace

AddressAllowList AddressAllowList::Loopback() { return Parse({"127.0.0.0/8", "::1/128"}); }

// One bad block throws away the whole list. An empty vector gives a list that allows nobody.
AddressAllowList AddressAllowList::Parse(const std::vector<std::string>& blocks) {
    AddressAllowList list;
    for (const std::string& text : blocks) {
        const auto block = ParseBlock(text);
        if (!block) {
            throw std::invalid_argument(
                "--admin-from wants CIDR blocks such as 10.0.0.0/8 or "
                "fd00::/8, got '" +
                text + "'");
        }
        list.blocks_.push_back(*block);
    }
    return list;
}

std::optional<AddressAllowList::Bytes> AddressAllowList::ParseAddress(std::string_view text,
                                                                      bool& ipv4) {
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
    // inet_pton needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    Bytes bytes{};
    in_addr v4{};
    if (inet_pton(AF_INET, copy.c_str(), &v4) == 1) {
        ipv4 = true;
        bytes[10] = bytes[11] = 0xff;
        std::memcpy(&bytes[12], &v4, 4);
        return bytes;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, copy.c_str(), &v6) == 1) {
        ipv4 = false;
        std::memcpy(bytes.data(), &v6, 16);
        return bytes;
    }
    return std::nullopt;
}

std::optional<AddressAllowList::Block> AddressAllowList::ParseBlock(std::string_view text) {
    const size_t slash = text.find('/');
    bool ipv4 = false;
    const auto address = ParseAddress(text.substr(0, slash), ipv4);
    if (!address) return std::nullopt;
    const int width = ipv4 ? 32 : 128;
    // Without a slash the full width stays, so the block is a single host.
    int bits = width;
    if (slash != std::string_view::npos) {
        const std::string_view digits = text.substr(slash + 1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), bits);
        // The end check refuses trailing text such as "8x"; from_chars accepts a minus sign, hence
        // the test for negatives.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
            bits < 0 || bits > width || digits[0] == '+') {
            return std::nullopt;
        }
    }
    Block block{*address, ipv4 ? kMappedPrefixBits + bits : bits};
    // Bits past the prefix are ignored: 10.1.2.3/8 is 10.0.0.0/8.
    for (int bit = block.prefix_bits; bit < 128; ++bit) {
        block.network[static_cast<size_t>(bit / 8)] &= static_cast<uint8_t>(~(0x80 >> (bit % 8)));
    }
    return block;
}

bool AddressAllowList::Contains(const Block& block, const Bytes& address) {
    for (int bit = 0; bit < block.prefix_bits; ++bit) {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (bit % 8));
        const size_t byte = static_cast<size_t>(bit / 8);
        if ((address[byte] & mask) != (block.network[byte] & mask)) return false;
    }
    return true;
}

bool AddressAllowList::Allows(std::string_view address) const {
    bool ipv4 = false;
    const auto bytes = ParseAddress(address, ipv4);
    if (!bytes) return false;
    for (const Block& block : blocks_) {
        if (Contains(block, *bytes)) return true;
    }
    return false;
}

}  // namespace upend::leaderboard
