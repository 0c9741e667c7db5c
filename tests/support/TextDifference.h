// Where two texts first differ, said so that a failed comparison of whole files can be read.
#pragma once

#include <string>

// "no difference", or the number of the first line that differs with that line
// of each text ("<end of text>" past its end).
std::string FirstDifference(const std::string& expected, const std::string& actual);
