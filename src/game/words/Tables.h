// The per-language tables behind Words.h, one source file each.
#pragma once

#include <span>

#include "game/words/Words.h"

namespace words {

std::span<const Entry> EnglishTable();
std::span<const Entry> SpanishTable();
std::span<const Entry> FrenchTable();
std::span<const Entry> ItalianTable();
std::span<const Entry> PortugueseTable();

}  // namespace words
