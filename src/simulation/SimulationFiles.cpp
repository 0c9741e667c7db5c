// Names and checks of the simulation's and the batch's files.
#include "simulation/SimulationFiles.h"

#include <filesystem>
#include <system_error>

#include "investigation/Investigation.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"

namespace fs = std::filesystem;

namespace {

// The static is made on the first call, so the source can be set or read at any point of the
// program's start. The reference lets SetOpenDataFilesSource replace it in place; until then it
// holds an empty function.
std::function<std::vector<std::string>()>& OpenDataFilesSource()
{
    static std::function<std::vector<std::string>()> source;
    return source;
}

fs::path AbsoluteForm(const std::string& name)
{
    std::error_code error;
    fs::path path = fs::weakly_canonical(fs::absolute(fs::path(name), error), error);
    // When links cannot be resolved, the name is still made absolute and its "." and ".." parts
    // are folded as text, so two spellings of one path can compare equal.
    if (error)
        path = fs::absolute(fs::path(name), error).lexically_normal();
    return path;
}

bool IsOpenDataFile(const std::string& name, const Legislature& legislature)
{
    for (const std::string& open : OpenDataFiles(legislature))
        if (SameFile(name, open))
            return true;
    return false;
}

} // namespace

std::string BatchResultsFileName(const std::string& inputFileName)
{
    // The last "." of the whole name counts: "run.1.txt" gives "run.1.res", "run" gives "run.res",
    // and "runs.d/data" gives "runs.res", since the dot in the directory is the last one.
    const std::size_t dot = inputFileName.rfind('.');
    return (dot == std::string::npos ? inputFileName : inputFileName.substr(0, dot)) + ".res";
}

bool SameFile(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return false;
    std::error_code aError;
    std::error_code bError;
    const bool aExists = fs::exists(a, aError);
    const bool bExists = fs::exists(b, bError);
    // Only two files that exist can be compared by identity, which also sees through links. If
    // that comparison fails, the decision falls to the paths below.
    if (aExists && bExists) {
        std::error_code error;
        const bool same = fs::equivalent(a, b, error);
        if (!error)
            return same;
    }
    // A name that plainly names nothing is no file that exists.
    if (!aError && !bError && aExists != bExists)
        return false;
    // Reached when neither file exists yet or a check failed: "out.res" and "./out.res" match here
    // before either has been written.
    return AbsoluteForm(a) == AbsoluteForm(b);
}

void SetOpenDataFilesSource(std::function<std::vector<std::string>()> source)
{
    OpenDataFilesSource() = std::move(source);
}

std::vector<std::string> OpenDataFiles(const Legislature& legislature)
{
    std::vector<std::string> files;
    // An empty function tests false and must not be called, as that would throw.
    if (const auto& source = OpenDataFilesSource())
        files = source();
    // The document's path may repeat one the source gave. That does no harm to IsOpenDataFile,
    // which stops at the first match.
    if (const DocumentBase* document = legislature.Document(); document && !document->GetPath().empty())
        files.push_back(document->GetPath());
    return files;
}

std::string RandomDataFileRefusal(const std::string& name, const Legislature& legislature)
{
    if (IsOpenDataFile(name, legislature))
        return "Cannot store random data in \"" + name + "\": it is an open data file.";
    const std::string results = BatchResultsFileName(name);
    // Happens when the name already ends in ".res": "run.res" gives "run.res" again, so the batch
    // would overwrite its own input.
    if (SameFile(results, name))
        return "Cannot store random data in \"" + name + "\": its batch results would be written to the same file.";
    // The derived name needs its own check: "run.dat" may be free while "run.res" is open.
    if (IsOpenDataFile(results, legislature))
        return "Cannot store random data in \"" + name + "\": its batch results would replace the open data file \"" +
               results + "\".";
    return {};
}

std::string BatchResultsFileRefusal(const std::string& inputName, const std::string& resultsName,
                                    const Legislature& legislature)
{
    if (SameFile(resultsName, inputName))
        return "Cannot save batch results in \"" + resultsName + "\": it is the batch input file.";
    if (IsOpenDataFile(resultsName, legislature))
        return "Cannot save batch results in \"" + resultsName + "\": it is an open data file.";
    return {};
}

std::string BatchLegislatureRefusal(const Legislature& legislature)
{
    std::uint64_t activeParties = 0;
    // A null entry counts as inactive. The conditional takes the whole && as its test, so each
    // party adds 1 or 0.
    for (const auto& [name, party] : legislature.parties)
        activeParties += party && party->active ? 1 : 0;
    if (activeParties == 0)
        return "The legislature has no active party.";
    std::uint64_t withJurisdiction = 0;
    for (const auto& [name, portfolio] : legislature.portfolios)
        withJurisdiction += portfolio && !portfolio->jurisdiction.empty() ? 1 : 0;
    if (withJurisdiction == 0)
        return "No portfolio of the legislature has a jurisdiction.";
    // Every case has these parties and portfolios: one check for the lattice of all.
    std::uint64_t cabinets = 0;
    // Both counts are at least 1 here, because the two refusals above come first.
    if (!SearchKernel::Holds(activeParties, withJurisdiction, cabinets))
        return Investigation::LatticeRefusal(activeParties, withJurisdiction);
    // Equal bounds are refused as well as reversed ones.
    if (!(legislature.rangeMax > legislature.rangeMin))
        return "The policy range of the legislature is empty.";
    const std::int32_t metric = (*prefMap::Instance())["Investigations"].GetNumber("Metric");
    if (metric < 1)
        return "The metric must be 1 or more, not " + std::to_string(metric) + ".";
    return {};
}
