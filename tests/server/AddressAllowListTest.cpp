// Who may reach /healthz and /metrics: CIDR blocks, IPv4-mapped addresses, and texts that
// are no address at all.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AddressAllowList.h"

namespace upend::leaderboard::testing {
namespace {

struct Case {
    std::vector<std::string> blocks;
    const char* address;
    bool allowed;
};

TEST(AddressAllowListTest, MatchesAddressesAgainstBlocks) {
    const Case cases[] = {
        {{"10.0.0.0/8"}, "10.200.3.4", true},
        {{"10.0.0.0/8"}, "11.0.0.1", false},
        {{"10.1.2.3/8"}, "10.9.9.9", true},      // bits past the prefix do not matter
        {{"192.168.1.7"}, "192.168.1.7", true},  // no prefix: one host
        {{"192.168.1.7"}, "192.168.1.8", false},
        {{"192.168.1.0/31"}, "192.168.1.1", true},
        {{"192.168.1.0/31"}, "192.168.1.2", false},
        {{"0.0.0.0/0"}, "203.0.113.9", true},
        {{"0.0.0.0/0"}, "2001:db8::1", false},      // every IPv4 address, no IPv6 one
        {{"10.0.0.0/8"}, "::ffff:10.0.0.1", true},  // mapped: counts as its IPv4 address
        {{"fd00::/8"}, "fd12:3456::1", true},
        {{"fd00::/8"}, "fe80::1", false},
        {{"2001:db8::/32"}, "2001:db8:ffff::1", true},
        {{"::1/128"}, "::1", true},
        {{"::1/128"}, "::2", false},
        {{"10.0.0.0/8", "fd00::/8"}, "fd00::5", true},
        // Texts that are no numeric address are never allowed, whatever the list.
        {{"0.0.0.0/0", "::/0"}, "", false},
        {{"0.0.0.0/0", "::/0"}, "localhost", false},
        {{"0.0.0.0/0", "::/0"}, "10.0.0.1 ", false},
        {{"0.0.0.0/0", "::/0"}, "fe80::1%eth0", false},
        {{"0.0.0.0/0", "::/0"}, "999.0.0.1", false},
    };
    for (const Case& c : cases) {
        const AddressAllowList list = AddressAllowList::Parse(c.blocks);
        EXPECT_EQ(list.Allows(c.address), c.allowed)
            << c.address << " against " << ::testing::PrintToString(c.blocks);
    }
}

TEST(AddressAllowListTest, LoopbackByDefault) {
    const AddressAllowList list = AddressAllowList::Loopback();
    for (const char* address : {"127.0.0.1", "127.8.9.10", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(list.Allows(address)) << address;
    }
    for (const char* address : {"128.0.0.1", "10.0.0.1", "::2", "::ffff:10.0.0.1"}) {
        EXPECT_FALSE(list.Allows(address)) << address;
    }
}

TEST(AddressAllowListTest, RefusesWhatIsNoBlock) {
    for (const char* block :
         {"", "/8", "10.0.0.0/", "10.0.0.0/33", "10.0.0.0/-1", "10.0.0.0/+8", "10.0.0.0/8x",
          "::/129", "example.com/8", "10.0.0/8", "10.0.0.0//8", "10.0.0.0/99999999999"}) {
        EXPECT_THROW(AddressAllowList::Parse({block}), std::invalid_argument) << block;
    }
}

}  // namespace
}  // namespace upend::leaderboard::testing
