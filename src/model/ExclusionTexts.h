// The text forms of an excluded cabinet and an excluded party set read back, as the data file holds them.
#pragma once

#include <optional>
#include <string>

#include "model/Cabinet.h"

class Legislature;

// The cabinet that a cabinet's text form names in legislature: the text less
// the blanks and parentheses that open and close it, cut at "," into entries
// of a portfolio's name, ":" and a party's abbreviation (blanks around an entry
// dropped); each portfolio found by its name, each party by its abbreviation
// (the first in name order; "*" is the wildcard party). Nothing when the text
// names no cabinet, and then refusal says why, as the data file's reader does.
std::optional<Cabinet> CabinetFromText(const std::string& text, const Legislature& legislature, std::string& refusal);

// The party set that a party set's text form names: the text cut at ",",
// blanks around each name dropped, each party found by its name.
std::optional<partySet> PartySetFromText(const std::string& text, const Legislature& legislature, std::string& refusal);
