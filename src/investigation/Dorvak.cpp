// Dorvak and DvkPoint, and the fixed layout of the report of a Dorvak.
#include "investigation/Dorvak.h"

#include <ostream>
#include <string>

#include "common/Numbers.h"
#include "model/Legislature.h"
#include "model/nPoint.h"
#include "settings/Preferences.h"

namespace {

const char* const kLineEnd = "\r\n";

std::string Blanks(int count)
{
    return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

std::string Abbreviation(const Party* party)
{
    return party ? party->abbreviation : std::string();
}

// Shorter abbreviations get blanks in front; longer ones stand whole.
void AppendRightAligned(std::string& text, const std::string& part, std::size_t width)
{
    if (part.size() < width)
        text.append(width - part.size(), ' ');
    text += part;
}

// " | " and each holder's abbreviation in 3, then " |".
void AppendColumns(std::string& text, const Cabinet& cabinet)
{
    for (const auto& entry : cabinet) {
        text += " | ";
        AppendRightAligned(text, Abbreviation(entry.second), 3);
    }
    text += " |";
}

void PrintColumns(std::ostream& out, const Cabinet& cabinet)
{
    std::string text;
    AppendColumns(text, cabinet);
    out << text;
}

// Line i of the slanted names, up to the full stop and the hyphens before the name.
void PrintSlant(std::ostream& out, int columns, int i)
{
    out << kLineEnd << Blanks(columns + 25 - i);
    for (int k = 0; k < i; ++k)
        out << "/     ";
    out << '.' << std::string(static_cast<std::size_t>(5 * (columns - i) - 1), '-');
}

void PrintSlashes(std::ostream& out, int columns)
{
    out << kLineEnd << Blanks(20);
    for (int k = 0; k < columns; ++k)
        out << "     /";
}

bool ContenderSetsOnly()
{
    return (*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly");
}

} // namespace

Dorvak::Dorvak(const Cabinet& reference_) : reference(reference_) {}

Dorvak::~Dorvak() = default;

void Dorvak::SetReference(const Cabinet& cabinet)
{
    reference = cabinet;
}

void Dorvak::PrintRule(std::ostream& out, int columns, char mark) const
{
    out << Blanks(21) << mark;
    for (int k = 0; k < columns; ++k)
        out << "-----" << mark;
}

void Dorvak::PrintHeader(std::ostream& out) const
{
    const int columns = static_cast<int>(reference.size());
    int i = 0;
    for (const auto& entry : reference) {
        PrintSlant(out, columns, i++);
        out << (entry.first ? entry.first->Name() : std::string());
    }
    PrintSlashes(out, columns);
    out << kLineEnd;
    PrintRule(out, columns, '.');
    out << kLineEnd << "    Investigating : ";
    PrintColumns(out, reference);
    out << kLineEnd;
    PrintRule(out, columns, '.');
}

void Dorvak::PrintPoint(std::ostream& out, const DvkPoint& point, int number) const
{
    // Built whole and written at once: a long report is mostly points.
    std::string text;
    if (number == 1) {
        text += "   Preferred by: ";
        text += kLineEnd;
        text += ContenderSetsOnly() ? "  Contender no. 1 : " : "   Dvkpoint no. 1 : ";
    } else {
        text += kLineEnd;
        text.append(14, ' ');
        AppendRightAligned(text, std::to_string(number), 3);
        text += " : ";
    }
    AppendColumns(text, point);
    for (const Party* supporter : point.supporters) {
        const std::string abbreviation = Abbreviation(supporter);
        if (abbreviation.size() < 3)
            text.append(3 - abbreviation.size(), ' ');
        text += "  ";
        text += abbreviation;
    }
    out << text;
}

void Dorvak::PrintFooterOver(std::ostream& out, int columns) const
{
    if (!empty()) {
        out << kLineEnd;
        PrintRule(out, columns, '.');
        out << kLineEnd << kLineEnd;
    } else {
        out << kLineEnd << kLineEnd << Blanks(21) << "This point has an empty dorvak." << kLineEnd << kLineEnd;
    }
}

void Dorvak::PrintFooter(std::ostream& out) const
{
    PrintFooterOver(out, static_cast<int>(reference.size()));
}

DimDorvak::DimDorvak(const Cabinet& reference_, Legislature* legislature_, nPoint* point_)
    : Dorvak(reference_), legislature(legislature_), point(point_)
{
}

DimDorvak::~DimDorvak() = default;

void DimDorvak::PrintHeader(std::ostream& out) const
{
    const int columns = legislature ? static_cast<int>(legislature->portfolios.size()) : 0;
    if (legislature) {
        const double low = legislature->rangeMin;
        const double high = legislature->rangeMax;
        int i = 0;
        for (const auto& [name, portfolio] : legislature->portfolios) {
            PrintSlant(out, columns, i++);
            out << name << " (";
            bool first = true;
            if (portfolio) {
                for (const auto& entry : portfolio->jurisdiction) {
                    const auto held = legislature->dimensions.find(entry.first);
                    if (held == legislature->dimensions.end() || !held->second)
                        continue;
                    double position = kDefaultPosition;
                    if (point) {
                        const auto locus = point->find(held->second);
                        if (locus != point->end() && locus->second)
                            position = locus->second->position;
                    }
                    out << (first ? "" : ", ") << held->second->Name() << ':' << FormatG(low + (high - low) * position);
                    first = false;
                }
            }
            out << ')';
        }
    }
    PrintSlashes(out, columns);
    out << kLineEnd;
    PrintRule(out, columns, '.');
}

void DimDorvak::PrintFooter(std::ostream& out) const
{
    PrintFooterOver(out, legislature ? static_cast<int>(legislature->portfolios.size()) : 0);
}

std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak)
{
    dorvak.PrintHeader(out);
    int number = 0;
    for (const DvkPoint& point : dorvak)
        dorvak.PrintPoint(out, point, ++number);
    dorvak.PrintFooter(out);
    return out;
}
