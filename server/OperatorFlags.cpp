/*
 * Registers the operator's flags and moderation commands with CLI11, then acts on what was parsed.
 * AddTo must run before parsing, because it keeps the two command pointers and binds the members
 * that parsing fills. Finish then puts back defaults and checks the CIDR blocks, while RunAdmin
 * runs the command that was given, or returns nothing so that the caller goes on to serve.
 */
#include "OperatorFlags.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "AddressAllowList.h"
#include "FormRules.h"

namespace upend::leaderboard {
namespace {

// CLI11 takes an empty string from a validator as success and other text as the error to show.
const auto kTableName = CLI::Validator(
    [](std::string& text) {
        return FormRules::IsTableName(text) ? std::string()
                                            : "a table is 1 to 64 of A-Z a-z 0-9 _ -";
    },
    "TABLE");

}  // namespace

void OperatorFlags::AddTo(CLI::App& app, OperatorOptions& options, StoreFlags& store) {
    app.add_option("--max-score", options.max_score,
                   "Refuse uploads above this score (400); none by default")
        ->check(CLI::Range(0, FormRules::kMaxScore));
    // Emptied so that Finish can tell "flag not given" from a list the operator typed.
    options.admin_from.clear();
    app.add_option("--admin-from", options.admin_from,
                   "CIDR blocks that may GET /healthz and /metrics (repeat or comma separate); "
                   "loopback by default")
        ->delimiter(',');

    CLI::App* admin = app.add_subcommand("admin", "Moderate the store the flags name");
    admin->require_subcommand(1);
    top_ = admin->add_subcommand("top", "Print a table's best entries: rank, score, name");
    remove_ = admin->add_subcommand("remove", "Remove a name's entry from a table");
    // Both commands can share table_ and store because exactly one of them is accepted per run.
    for (CLI::App* command : {top_, remove_}) {
        command->add_option("--table", table_, "The table")
            ->check(kTableName)
            ->capture_default_str();
        store.AddTo(*command);
    }
    top_->add_option("--count", count_, "How many entries")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    remove_->add_option("--name", name_, "The player name, exactly as stored")->required();
}

void OperatorFlags::Finish(OperatorOptions& options) const {
    // The defaults come from a fresh OperatorOptions, so they are written down in one place only.
    if (options.admin_from.empty()) options.admin_from = OperatorOptions{}.admin_from;
    AddressAllowList::Parse(options.admin_from);  // refuses a bad block before serving starts
}

std::optional<int> OperatorFlags::RunAdmin(const StoreFlags& store) const {
    // Both pointers are null until AddTo has run; the answer is then "no command".
    const bool top = top_ && top_->parsed();
    const bool remove = remove_ && remove_->parsed();
    if (!top && !remove) return std::nullopt;
    // Only a file store is checked: with --redis or sentinels set, store.db is not looked at.
    if (store.redis.empty() && store.sentinels.empty() && ::access(store.db.c_str(), F_OK) != 0) {
        // Opening would make an empty store: surely not what a moderator meant.
        std::fprintf(stderr, "upend-leaderboard: no store file %s\n", store.db.c_str());
        return 1;
    }
    try {
        auto opened = store.Open(1);
        return top ? Top(*opened) : Remove(*opened);
    } catch (const std::exception& error) {  // the store failed, or a flag did not parse
        std::fprintf(stderr, "upend-leaderboard: %s\n", error.what());
        return 1;
    }
}

int OperatorFlags::Top(ScoreStore& store) const {
    const auto entries = store.Top(table_, count_);
    // Rank is the position in the store's order, so equal scores still get different ranks.
    for (size_t i = 0; i < entries.size(); ++i) {
        // Names hold no control characters (the service refuses them): a tab cannot be in one.
        std::printf("%zu\t%d\t%s\n", i + 1, entries[i].score, entries[i].name.c_str());
    }
    return 0;
}

int OperatorFlags::Remove(ScoreStore& store) const {
    if (!store.Remove(table_, name_)) {
        std::fprintf(stderr, "upend-leaderboard: %s has no entry for '%s'\n", table_.c_str(),
                     name_.c_str());
        return 2;
    }
    std::printf("removed '%s' from %s\n", name_.c_str(), table_.c_str());
    return 0;
}

}  // namespace upend::leaderboard
