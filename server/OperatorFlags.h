// OperatorFlags: the operator's part of the command line. For serving, --max-score and
// --admin-from (OperatorOptions); and the moderation commands, run on the same store flags
// as serving, against a store a service may be using at the same time:
//   upend-leaderboard admin top    --table T --count N   prints rank, score, name per line
//   upend-leaderboard admin remove --table T --name N    removes that name's entry
#pragma once

#include <optional>
#include <string>

#include "OperatorOptions.h"
#include "StoreFlags.h"

namespace CLI {
class App;
}

namespace upend::leaderboard {

class OperatorFlags {
public:
    // Adds the flags and the admin commands to app; options and store are filled when app
    // parses, and must outlive it.
    void AddTo(CLI::App& app, OperatorOptions& options, StoreFlags& store);

    // Turns the parsed texts into options; throws std::invalid_argument for a bad CIDR block.
    void Finish(OperatorOptions& options) const;

    // After parsing: when an admin command was given, runs it and returns the exit status
    // (0 done, 1 the store failed, 2 no entry to remove); nothing when the service is to run.
    std::optional<int> RunAdmin(const StoreFlags& store) const;

private:
    int Top(ScoreStore& store) const;
    int Remove(ScoreStore& store) const;

    CLI::App* top_ = nullptr;
    CLI::App* remove_ = nullptr;
    std::string table_ = "HS_Volterin";
    std::string name_;
    int count_ = 10;
};

}  // namespace upend::leaderboard
