// Writing and reading the random data file.
#include "simulation/RandomDataFile.h"

#include "document/DataFileWriter.h"
#include "model/Legislature.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string WithoutLeadingBlanks(const std::string& line)
{
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    return line.substr(start);
}

bool OnlyBlanksAndTabs(const std::string& line)
{
    return line.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

bool WriteRandomDataPrologue(LineSink& out, const Legislature& legislature)
{
    WriteDataFileHeader(out);
    WriteLegislature(out, legislature);
    out.WriteLine("");
    out.WriteLine("");
    out.WriteLine("Batch\t" + std::to_string(legislature.parties.size()));
    out.WriteLine("");
    return out.Good();
}

void WriteCaseHeading(LineSink& out, std::uint64_t caseNumber)
{
    out.WriteLine("* Case # " + std::to_string(caseNumber));
}

void WriteCaseParty(LineSink& out, const Party& party)
{
    out.WriteLine(PartyRecord(party));
}

void WriteCaseEnd(LineSink& out)
{
    out.WriteLine("");
}

bool RandomDataReader::CopyHead(LineSink& out)
{
    std::string line;
    bool first = true;
    while (lines.Next(line)) {
        // The very first line is copied untouched, even when blank. Later lines are stripped
        // before the test below, so a "Batch" with blanks before it still ends the head.
        if (!first) {
            line = WithoutLeadingBlanks(line);
            if (line.empty())
                continue;
        }
        first = false;
        out.WriteLine(line);
        // Searching backwards from position 0 matches at the start of the line only, so "Batch"
        // further in does not end the head.
        if (line.rfind("Batch", 0) == 0) {
            stripNext = true;
            return true;
        }
    }
    return false;
}

bool RandomDataReader::NextRecordLine(std::string& line)
{
    while (lines.Next(line)) {
        // The flag stays set over blank lines and falls at the first other line, even when that
        // one is a comment passed over below. Lines after it keep their leading blanks.
        if (stripNext) {
            line = WithoutLeadingBlanks(line);
            if (line.empty())
                continue;
            stripNext = false;
        }
        // The blank test must come first: it is also true of an empty line, so line[0] is read
        // only where there is a character.
        if (OnlyBlanksAndTabs(line) || line[0] == '*')
            continue;
        return true;
    }
    return false;
}
