// The texts the player reads, in the language of the device: one table per language (English,
// Spanish, French, Italian, Portuguese), each pairing every English text the game shows with its
// translation. The English texts are the keys, so the game's code names a text by its English
// words. Constant data in the program, the same in every build; nothing here owns anything.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace words {

enum class Language { English, Spanish, French, Italian, Portuguese };
inline constexpr Language kLanguages[] = {Language::English, Language::Spanish, Language::French,
                                          Language::Italian, Language::Portuguese};

// The language of the texts for the device's interface language by its English name ("Spanish",
// "German", "Unknown"): Spanish, French, Italian and Portuguese have their own, every other
// name gets English. The comparison is exact, as the privacy gate's.
Language LanguageFor(std::string_view deviceLanguage);

struct Entry {
    std::string_view english;
    std::string_view shown;
};

// Every entry of one language's table; English pairs each text with itself.
std::span<const Entry> Table(Language language);

// `english` as the player of `language` reads it. A text the table lacks is shown in English and
// logged as an error once.
std::string Say(Language language, std::string_view english);

// `pattern` with "{0}" and "{1}" replaced by the values.
std::string Fill(std::string_view pattern, std::string_view first, std::string_view second = {});

}  // namespace words
