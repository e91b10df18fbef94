/*
 * Keeps every admitted connection in two lists, one for its group and one for all, both in order
 * of arrival and guarded by one mutex. Admit checks the caps against the list sizes and hands out
 * a ticket holding the connection's place in each list; destroying the ticket calls Release, which
 * takes it out of both.
 */
#include "AdmissionControl.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace upend::leaderboard {

std::string AdmissionControl::GroupOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        return text;
    }
    if (address.ss_family != AF_INET6) return "-";
    in6_addr v6 = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
        inet_ntop(AF_INET, v6.s6_addr + 12, text, sizeof text);
        return text;
    }
    // Zeroing the low 8 bytes puts 2001:db8::1 and 2001:db8::2 both in "2001:db8::/64".
    std::memset(v6.s6_addr + 8, 0, 8);  // one /64: what one subscriber is usually given
    inet_ntop(AF_INET6, &v6, text, sizeof text);
    return std::string(text) + "/64";
}

// Called with the mutex held, so Shed must not destroy a ticket on the spot: Release would lock
// the same mutex again. The exchange keeps two arrivals from counting on the same connection to
// go.
AdmissionControl::Member* AdmissionControl::ShedOldestIdle(const Members& members) {
    for (Member* member : members) {
        if (member->idle() && !member->shed_requested_.exchange(true)) {
            member->Shed();
            return member;
        }
    }
    return nullptr;
}

void AdmissionControl::ShedAll() {
    std::lock_guard lock(mutex_);
    for (Member* member : all_) member->Shed();
}

AdmissionControl::Admission AdmissionControl::Admit(Member& connection, const std::string& name) {
    Admission admission;
    std::lock_guard lock(mutex_);
    Group& group = groups_[name];
    // A shed connection stays listed until its ticket goes, so the sizes can pass the caps for a
    // while. When both caps are reached, the group's own is applied.
    if (group.members.size() >= per_group_ || all_.size() >= total_) {
        const bool by_group = group.members.size() >= per_group_;
        const Member* shed = ShedOldestIdle(by_group ? group.members : all_);
        const std::string reached =
            by_group ? name + " holds " + std::to_string(group.members.size()) +
                           " connections, the most one address may"
                     : std::to_string(all_.size()) + " connections are open, the most allowed";
        if (!shed) {
            admission.notice = "connection limit: " + reached + ", and none is idle: refused " +
                               connection.peer_ip();
            // The lookup above created the group if it was new; an empty one would otherwise stay
            // in the map.
            if (group.members.empty()) groups_.erase(name);
            return admission;
        }
        admission.shed = true;
        admission.notice = "connection limit: " + reached +
                           (by_group ? ": closing its oldest idle one"
                                     : ": closing the oldest idle one, of " + shed->peer_ip());
    }
    group.members.push_back(&connection);
    all_.push_back(&connection);
    // List iterators stay valid while other members come and go, so Release can erase without
    // searching.
    admission.ticket.reset(
        new Ticket(*this, name, std::prev(group.members.end()), std::prev(all_.end())));
    return admission;
}

void AdmissionControl::Release(const std::string& name, Members::iterator in_group,
                               Members::iterator in_all) {
    std::lock_guard lock(mutex_);
    all_.erase(in_all);
    auto it = groups_.find(name);
    it->second.members.erase(in_group);
    if (it->second.members.empty()) groups_.erase(it);
}

size_t AdmissionControl::open() const {
    std::lock_guard lock(mutex_);
    return all_.size();
}

}  // namespace upend::leaderboard
