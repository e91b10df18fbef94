/*
 * Turns an English text into what the player reads, by using the English wording itself as the
 * lookup key. LanguageFor picks the language, Say looks the text up in an index built from that
 * language's table, and Fill puts values into the result. Say has to come before Fill, because a
 * text with its numbers already in place is no longer a key. The index and the record of missing
 * texts are shared by all callers and live until the program ends.
 */
#include "game/words/Words.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "game/words/Tables.h"

namespace words {
namespace {

using Index = std::map<std::string_view, std::string_view, std::less<>>;

// The maps hold views into the tables, not copies, so they depend on the tables' static lifetime.
// The returned reference stays valid for the rest of the run.
const Index& IndexOf(Language language) {
    // The first call builds the indexes of all languages at once. C++ runs this initializer a
    // single time even if several threads arrive together, and the maps are const afterwards, so
    // lookups need no lock.
    static const std::map<Language, Index> indexes = [] {
        std::map<Language, Index> all;
        // A language must be listed in kLanguages to get an index. emplace keeps the entry already
        // present, so the first of two rows with the same key wins.
        for (Language l : kLanguages)
            for (const Entry& e : Table(l)) all[l].emplace(e.english, e.shown);
        return all;
    }();
    // at() throws std::out_of_range for a language that got no index, either because kLanguages
    // lacks it or because its table is empty.
    return indexes.at(language);
}

// Each missing text is logged once per run, not at every frame that shows it.
void LogMissing(Language language, std::string_view english) {
    // Guards the set below, which any thread calling Say may reach.
    static std::mutex guard;
    // The set owns copies of the texts, since the caller's view may not outlive the call. The
    // language is part of the key, so a text missing in both Spanish and Italian is logged once
    // for each.
    static std::set<std::pair<int, std::string>> logged;
    std::lock_guard lock(guard);
    // emplace reports true only when the pair is new, so one step both tests and records it. The
    // lock is still held while the error is logged.
    if (logged.emplace(static_cast<int>(language), std::string(english)).second)
        engine::Log::Error("Texto sin traducir: \"" + std::string(english) + "\"");
}

}  // namespace

Language LanguageFor(std::string_view deviceLanguage) {
    if (deviceLanguage == "Spanish") return Language::Spanish;
    if (deviceLanguage == "French") return Language::French;
    if (deviceLanguage == "Italian") return Language::Italian;
    if (deviceLanguage == "Portuguese") return Language::Portuguese;
    // Differences in case count too: "spanish" ends up here and gets English.
    return Language::English;
}

std::span<const Entry> Table(Language language) {
    switch (language) {
        case Language::Spanish:
            return SpanishTable();
        case Language::French:
            return FrenchTable();
        case Language::Italian:
            return ItalianTable();
        case Language::Portuguese:
            return PortugueseTable();
        // English leaves the switch for the return below, which also catches a value outside the
        // enum. Having no default lets compilers that check switches warn when a new language has
        // no case.
        case Language::English:
            break;
    }
    return EnglishTable();
}

std::string Say(Language language, std::string_view english) {
    // An empty text is not looked up, so it is never logged as missing.
    if (english.empty()) return {};
    const Index& index = IndexOf(language);
    // The result is a copy that the caller owns and may change without touching the table.
    if (auto it = index.find(english); it != index.end()) return std::string(it->second);
    LogMissing(language, english);
    return std::string(english);
}

// Works in a single pass and never rescans what it inserts, so a value that itself contains "{1}"
// appears as written. A mark that occurs twice is filled twice, and with the default empty second
// value "{1}" simply disappears.
std::string Fill(std::string_view pattern, std::string_view first, std::string_view second) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The bounds test comes before the read of pattern[i + 2], so a pattern ending in "{0" is
        // copied as it is. Other marks such as "{2}" are copied too.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            (pattern[i + 1] == '0' || pattern[i + 1] == '1')) {
            out += pattern[i + 1] == '0' ? first : second;
            // Together with the loop's own step this passes the three characters of the mark. In
            // "+{0} stars" the mark starts at 1, i becomes 3, and the loop goes on at 4 with the
            // space.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace words
