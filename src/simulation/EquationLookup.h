// Finding the simulation equation that applies to one party (and dimension).
#pragma once

#include <string>

class Dimension;
class Legislature;
class Party;

// Each gives true and sets text to the prepared equation when one applies, else
// false with text untouched; none shows a message. Weight: the party's own entry,
// else the wildcard party's. Position and salience, the first entry present of
// [party][dimension], [party][*], [*][dimension], [*][*]; an entry counts
// whatever its text, an empty one too.
bool GetWeightEquation(const Legislature& legislature, std::string& text, Party* party);
bool GetPositionEquation(const Legislature& legislature, std::string& text, Party* party, Dimension* dimension);
bool GetSalienceEquation(const Legislature& legislature, std::string& text, Party* party, Dimension* dimension);

// A name or an equation as the evaluator reads it: every blank (not a tab)
// becomes "Z". Party and dimension names are registered as variables in this
// form, so "seats(Green Left)" reaches the variable GreenZLeft. Error messages
// quote the equation in this form.
std::string EvaluatorForm(const std::string& text);
