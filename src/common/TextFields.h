// Cutting record lines into fields.
#pragma once

#include <string>
#include <vector>

// out := the fields of s between separators; an empty s has none.
int SplitFields(const std::string& s, std::vector<std::string>& out, char separator);

// Reads name "(" x "," y ")"; false, with the outputs untouched, when a mark is
// missing. A number beyond the range of a double reads as 0; beyondRange, when
// given, tells whether either was one, for a reader that refuses them.
bool ParseNamedPair(const std::string& s, std::string& name, double& x, double& y, bool* beyondRange = nullptr);
