// A plain-text account of a document's model, for tests that compare what was read.
#pragma once

#include <string>

class DorvakDoc;
class Legislature;

// One line per legislature setting, member, exclusion and equation, indented
// under its legislature; numbers in %g form.
std::string DumpLegislature(const Legislature& legislature);
std::string DumpDocument(const DorvakDoc& doc);

// The first line where two texts differ, with both versions, or "" when equal.
std::string FirstDifference(const std::string& expected, const std::string& actual);
