// The writers of the data file's header and records, shared by the document and the simulation.
#pragma once

#include <string>

#include "common/SafeFile.h"

class Dimension;
class Legislature;
class Party;
class Portfolio;

// The version the header names.
inline constexpr const char* kDataFileVersion = "Dorvak 5.10";

// The three header lines, with the local time of the installed clock; true when
// out is still good afterwards.
bool WriteDataFileHeader(LineSink& out);

// One legislature's block: its records in the order of the file, empty lines and
// the equation comment included. Members follow the legislature's maps (by name);
// a party's loci and the equations are written by the names of their dimensions
// and parties, so that a file read back and saved again comes out the same.
// Write errors show only in out's state.
void WriteLegislature(LineSink& out, const Legislature& legislature);

// Single records, without their line end.
std::string DimensionRecord(const Dimension& dimension);
std::string PortfolioRecord(const Portfolio& portfolio);
std::string PartyRecord(const Party& party);

// The quota constant as the whole number the reader takes back: truncated toward
// zero, and held within the 32-bit range the reader saturates to.
std::string WholeNumberText(double value);
