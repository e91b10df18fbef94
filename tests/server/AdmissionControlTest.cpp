// Which addresses admission control counts together.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include "AdmissionControl.h"

namespace upend::leaderboard {
namespace {

sockaddr_storage Address(const char* text) {
    sockaddr_storage storage{};
    if (inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(storage).sin_addr) == 1) {
        storage.ss_family = AF_INET;
    } else if (inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr) ==
               1) {
        storage.ss_family = AF_INET6;
    }
    return storage;
}

TEST(AdmissionControlTest, GroupsIPv6ByItsSlash64AndIPv4OnItsOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"203.0.113.8", "203.0.113.8"},
        {"::ffff:203.0.113.7", "203.0.113.7"},  // IPv4 through a dual-stack socket
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},  // the same subscriber's network
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
    };
    // A /64 keeps the first four of the eight groups, so the two addresses in 2001:db8:1:2 share a
    // group, while 2001:db8:1:3 differs in the fourth and gets its own.
    for (const auto& [address, group] : cases) {
        EXPECT_EQ(AdmissionControl::GroupOf(Address(address)), group) << address;
    }
}

}  // namespace
}  // namespace upend::leaderboard
