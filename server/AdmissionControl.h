// AdmissionControl: how many connections one client address, and all clients together, may
// hold open. A new connection past either cap is admitted in place of the oldest idle
// connection (of that address, or of anyone), which is marked to be shed; when none is idle
// the new one is refused. Addresses are grouped: an IPv4 address on its own, an IPv6 one by
// its /64 (one subscriber's network), an IPv4-mapped IPv6 one as its IPv4 address.
// Thread-safe. A Ticket stands for one admitted connection and gives its place back when
// destroyed; the connection must outlive its ticket.
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace upend::leaderboard {

class AdmissionControl {
public:
    class Ticket;

    // A connection as admission control sees it; its ticket must go before it does.
    class Member {
    public:
        virtual ~Member() = default;
        // Waiting for a new request, with nothing of one received and nothing left to send.
        virtual bool idle() const = 0;
        // Asks the connection to close soon, from any thread (a busy one after its reply).
        virtual void Shed() = 0;
        virtual const std::string& peer_ip() const = 0;

    private:
        friend class AdmissionControl;
        std::atomic<bool> shed_requested_{false};
    };

    struct Admission {
        std::unique_ptr<Ticket> ticket;  // null: refused
        bool shed = false;               // another connection was asked to close for it
        std::string notice;              // a line for the log when a cap was reached
    };

    AdmissionControl(size_t per_group, size_t total) : per_group_(per_group), total_(total) {}
    // Sets the caps, before the first Admit.
    void Configure(size_t per_group, size_t total) {
        per_group_ = per_group;
        total_ = total;
    }

    // The group an address counts in.
    static std::string GroupOf(const sockaddr_storage& address);

    // Admits member (of address group `group`), asking the oldest idle one to close past a cap.
    Admission Admit(Member& member, const std::string& group);
    // Asks every member to close (at shutdown).
    void ShedAll();

    size_t open() const;
    size_t per_group() const { return per_group_; }
    size_t total() const { return total_; }

private:
    using Members = std::list<Member*>;  // oldest first
    struct Group {
        Members members;
    };

    // The oldest idle member of members, asked to close; null when none is idle.
    static Member* ShedOldestIdle(const Members& members);
    void Release(const std::string& group, Members::iterator in_group, Members::iterator in_all);

    size_t per_group_;
    size_t total_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Group> groups_;
    Members all_;
};

class AdmissionControl::Ticket {
public:
    ~Ticket() { owner_.Release(group_, in_group_, in_all_); }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

private:
    friend class AdmissionControl;
    Ticket(AdmissionControl& owner, std::string group, Members::iterator in_group,
           Members::iterator in_all)
        : owner_(owner), group_(std::move(group)), in_group_(in_group), in_all_(in_all) {}

    AdmissionControl& owner_;
    std::string group_;
    Members::iterator in_group_;
    Members::iterator in_all_;
};

}  // namespace upend::leaderboard
