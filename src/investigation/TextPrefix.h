// The leading characters of a name, by code points where the name is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The characters of text: one code point each where the whole text is valid
// UTF-8, else one byte each (names are kept as the bytes they were read as).
std::vector<std::string> SplitCharacters(const std::string& text);

// The first count characters of text, or all of it when it is shorter.
std::string LeadingCharacters(const std::string& text, std::size_t count);
