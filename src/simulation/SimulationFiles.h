// The files of a simulation and a batch: the results name, and the checks that keep them off other files.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Legislature;

// The random data file's name with everything from its last "." (directory
// part included) replaced by ".res"; ".res" appended when there is no ".".
std::string BatchResultsFileName(const std::string& inputFileName);

// True when the two names lead to one file: the same file where both exist
// (links followed), else the same absolute path.
bool SameFile(const std::string& a, const std::string& b);

// The window application tells which data files it has open; without a source
// only the legislature's own document counts.
void SetOpenDataFilesSource(std::function<std::vector<std::string>()> source);
// The paths of the open data files and of legislature's document, when it has one.
std::vector<std::string> OpenDataFiles(const Legislature& legislature);

// Why the random data may not be written to name (it is an open data file, or its
// batch results would replace it or an open data file), or "" when it may.
std::string RandomDataFileRefusal(const std::string& name, const Legislature& legislature);
// Why the batch results may not be written to resultsName, or "".
std::string BatchResultsFileRefusal(const std::string& inputName, const std::string& resultsName,
                                    const Legislature& legislature);

// Why no batch can run on legislature (no active party, no portfolio with a
// jurisdiction, an empty policy range, a metric below 1), or "". Nothing a
// case changes bears on these, so one check before the first case stands for
// all, and the investigations inside stay silent.
std::string BatchLegislatureRefusal(const Legislature& legislature);
