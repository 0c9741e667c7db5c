// The fixed layout of a Dorvak's report: the parts a Dorvak prints, and the writer of many points from text pieces.
#include "investigation/DorvakReport.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/Numbers.h"
#include "investigation/search/SearchTuning.h"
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

// " | " and the holder's abbreviation in 3: one column of a cabinet.
std::string ColumnText(const Party* party)
{
    std::string text = " | ";
    AppendRightAligned(text, Abbreviation(party), 3);
    return text;
}

// A supporter: blanks up to 3 characters, two more, the abbreviation.
std::string SupporterText(const Party* party)
{
    const std::string abbreviation = Abbreviation(party);
    std::string text;
    if (abbreviation.size() < 3)
        text.append(3 - abbreviation.size(), ' ');
    text += "  ";
    text += abbreviation;
    return text;
}

// " | " and each holder's abbreviation in 3, then " |".
void AppendColumns(std::string& text, const Cabinet& cabinet)
{
    for (const auto& entry : cabinet)
        text += ColumnText(entry.second);
    text += " |";
}

// Line i of the slanted names, up to the full stop and the hyphens before the name.
void AppendSlant(std::string& out, int columns, int i)
{
    out += kLineEnd;
    out += Blanks(columns + 25 - i);
    for (int k = 0; k < i; ++k)
        out += "/     ";
    out += '.';
    out.append(static_cast<std::size_t>(std::max(0, 5 * (columns - i) - 1)), '-');
}

void AppendSlashes(std::string& out, int columns)
{
    out += kLineEnd;
    out += Blanks(20);
    for (int k = 0; k < columns; ++k)
        out += "     /";
}

// Read as the report reaches its first point, as the plain writer did.
bool ContenderSetsOnly()
{
    return (*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly");
}

// The label of point 1 after the header's last rule.
std::string FirstLabel()
{
    return std::string("   Preferred by: ") + kLineEnd +
           (ContenderSetsOnly() ? "  Contender no. 1 : " : "   Dvkpoint no. 1 : ");
}

// The label of a point after the first: line end, 14 blanks, the number in 3, " : ".
std::string NumberLabel(int number)
{
    std::string text = kLineEnd;
    text.append(14, ' ');
    AppendRightAligned(text, std::to_string(number), 3);
    text += " : ";
    return text;
}

} // namespace

void Dorvak::PrintRule(std::string& out, int columns, char mark) const
{
    out.append(21, ' ');
    out += mark;
    for (int k = 0; k < columns; ++k) {
        out += "-----";
        out += mark;
    }
}

void Dorvak::PrintHeader(std::string& out) const
{
    const int columns = static_cast<int>(reference.size());
    int i = 0;
    for (const auto& entry : reference) {
        AppendSlant(out, columns, i++);
        out += entry.first ? entry.first->Name() : std::string();
    }
    AppendSlashes(out, columns);
    out += kLineEnd;
    PrintRule(out, columns, '.');
    out += kLineEnd;
    out += "    Investigating : ";
    AppendColumns(out, reference);
    out += kLineEnd;
    PrintRule(out, columns, '.');
}

void Dorvak::PrintPoint(std::string& out, std::size_t point, int number) const
{
    out += number == 1 ? FirstLabel() : NumberLabel(number);
    const DvkPoint form = Point(point);
    AppendColumns(out, form);
    for (const Party* supporter : form.supporters)
        out += SupporterText(supporter);
}

void Dorvak::PrintFooterOver(std::string& out, int columns) const
{
    if (!empty()) {
        out += kLineEnd;
        PrintRule(out, columns, '.');
        out += kLineEnd;
        out += kLineEnd;
    } else {
        out += kLineEnd;
        out += kLineEnd;
        out.append(21, ' ');
        out += "This point has an empty dorvak.";
        out += kLineEnd;
        out += kLineEnd;
    }
}

void Dorvak::PrintFooter(std::string& out) const
{
    PrintFooterOver(out, static_cast<int>(reference.size()));
}

DimDorvak::DimDorvak(const Cabinet& reference_, Legislature* legislature_, nPoint* point_)
    : Dorvak(reference_), legislature(legislature_), point(point_)
{
}

DimDorvak::~DimDorvak() = default;

void DimDorvak::PrintHeader(std::string& out) const
{
    const int columns = legislature ? static_cast<int>(legislature->portfolios.size()) : 0;
    if (legislature) {
        const double low = legislature->rangeMin;
        const double high = legislature->rangeMax;
        int i = 0;
        for (const auto& [name, portfolio] : legislature->portfolios) {
            AppendSlant(out, columns, i++);
            out += name;
            out += " (";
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
                    if (!first)
                        out += ", ";
                    out += held->second->Name();
                    out += ':';
                    out += FormatG(low + (high - low) * position);
                    first = false;
                }
            }
            out += ')';
        }
    }
    AppendSlashes(out, columns);
    out += kLineEnd;
    PrintRule(out, columns, '.');
}

void DimDorvak::PrintFooter(std::string& out) const
{
    PrintFooterOver(out, legislature ? static_cast<int>(legislature->portfolios.size()) : 0);
}

// ---- DorvakReport

// The text of a lattice's points, made once: the columns of the portfolios
// split in two halves, each half's text for every digit combination, and the
// supporters' text for every set of eight supporter bits. Every entry sits in
// a slot of a fixed width, so that it is copied whole and the writing moves on
// by its length.
struct ReportPieces {
    std::vector<Party*> parties;
    std::vector<std::string> abbreviations;
    int portfolios = 0;

    struct Table {
        std::size_t slot = 0;
        std::vector<char> text;
        std::vector<std::uint16_t> length;
        const char* At(std::size_t k) const { return text.data() + k * slot; }
    };
    // Lattice index = high * lowCount + low.
    std::uint64_t lowCount = 1;
    std::uint64_t lowReciprocal = 0;
    Table high;
    Table low;
    // [group of 8 bits]: the supporters of each byte, in bit order.
    std::vector<Table> groups;
    // The longest text a point can have.
    std::size_t longest = 0;
};

namespace {

constexpr std::size_t kSlotStep = 16;

std::size_t SlotFor(std::size_t length)
{
    return std::max<std::size_t>(kSlotStep, (length + kSlotStep - 1) / kSlotStep * kSlotStep);
}

// Copies 16 bytes as one load and one store: a loop of these the compiler
// would otherwise turn into a call of memcpy, slow for a few bytes.
inline void Copy16(char* out, const char* from)
{
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
#else
    std::memcpy(out, from, kSlotStep);
#endif
}

// Copies a slot whole; the writing moves on by the length of its text.
inline char* CopySlot(char* out, const char* slot, std::size_t width, std::size_t length)
{
    for (std::size_t k = 0; k < width; k += kSlotStep)
        Copy16(out + k, slot + k);
    return out + length;
}

// The label of the points after the first, kept as the numbers go up: a line
// end, 14 blanks, the number right-aligned in 3 (wider once it has more
// digits), " : ".
class NumberLabels {
  public:
    NumberLabels()
    {
        std::memset(label, ' ', sizeof label);
        std::memcpy(label + kEnd, " : ", 3);
        label[kEnd - 1] = '1';
        Place();
    }
    // The next number's label.
    void Next()
    {
        std::size_t at = kEnd;
        while (at > kEnd - digits && label[at - 1] == '9')
            label[--at] = '0';
        if (at > kEnd - digits) {
            ++label[at - 1];
            return;
        }
        ++digits;
        label[kEnd - digits] = '1';
        Place();
    }
    const char* Text() const { return label + start; }
    std::size_t Size() const { return kEnd + 3 - start; }

  private:
    void Place()
    {
        start = kEnd - std::max<std::size_t>(3, digits) - 14 - 2;
        std::memset(label, ' ', kEnd - digits);
        label[start] = '\r';
        label[start + 1] = '\n';
    }

    static constexpr std::size_t kEnd = 2 + 14 + 24;

  public:
    // Text() may be copied this far, past its end.
    static constexpr std::size_t kCopied = 48;

  private:
    char label[kEnd + 3 + kCopied];
    std::size_t digits = 1;
    std::size_t start = 0;
};

} // namespace

DorvakReport::DorvakReport() = default;

DorvakReport::~DorvakReport() = default;

char* DorvakReport::Room(std::size_t more)
{
    if (buffer.size() < used + more) {
        // Grown by doubling and never cleared: what is written is all that counts.
        std::string larger;
        larger.resize(std::max(used + more, 2 * buffer.size()));
        std::memcpy(larger.data(), buffer.data(), used);
        buffer.swap(larger);
    }
    return buffer.data() + used;
}

void DorvakReport::Append(const std::string& part)
{
    std::memcpy(Room(part.size()), part.data(), part.size());
    used += part.size();
}
namespace {

// Lays the texts out in slots of one width, the table's; returns the longest.
std::size_t FillTable(ReportPieces::Table& table, const std::vector<std::string>& texts)
{
    std::size_t longest = 0;
    for (const std::string& text : texts)
        longest = std::max(longest, text.size());
    table.slot = SlotFor(longest);
    table.text.assign(texts.size() * table.slot, ' ');
    table.length.resize(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
        std::memcpy(table.text.data() + k * table.slot, texts[k].data(), texts[k].size());
        table.length[k] = static_cast<std::uint16_t>(texts[k].size());
    }
    return longest;
}

// The columns of every combination of the parties of digits portfolios, the
// last half's closed with " |"; returns the longest.
std::size_t FillHalf(ReportPieces::Table& table, const std::vector<std::string>& columns, std::uint64_t count,
                     int digits, bool last)
{
    const std::size_t parties = columns.size();
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    std::vector<std::size_t> digit(static_cast<std::size_t>(digits));
    for (std::uint64_t combination = 0; combination < count; ++combination) {
        std::string& text = texts[static_cast<std::size_t>(combination)];
        std::uint64_t rest = combination;
        for (int k = digits - 1; k >= 0; --k) {
            digit[static_cast<std::size_t>(k)] = static_cast<std::size_t>(rest % parties);
            rest /= parties;
        }
        for (const std::size_t d : digit)
            text += columns[d];
        if (last)
            text += " |";
    }
    return FillTable(table, texts);
}

// The halves of the columns: the first portfolios' digits and the last ones'.
// A table holds every combination of its digits; too many, and there is none
// (false). A lattice of a few thousand cabinets has all its columns in one
// table, so that a point's columns are one copy. Adds their longest texts to longest.
bool MakeHalves(ReportPieces& made, std::size_t& longest)
{
    const std::size_t parties = made.parties.size();
    const int portfolios = made.portfolios;
    constexpr std::uint64_t kOneTable = std::uint64_t(1) << 13;
    std::uint64_t cabinets = 1;
    for (int k = 0; k < portfolios && cabinets <= kOneTable; ++k)
        cabinets *= parties;
    const int highDigits = cabinets <= kOneTable ? 0 : portfolios / 2;
    const int lowDigits = portfolios - highDigits;
    constexpr std::uint64_t kMostEntries = std::uint64_t(1) << 16;
    std::uint64_t lowCount = 1;
    std::uint64_t highCount = 1;
    for (int k = 0; k < lowDigits; ++k)
        lowCount *= parties;
    for (int k = 0; k < highDigits; ++k)
        highCount *= parties;
    if (lowCount > kMostEntries || highCount > kMostEntries)
        return false;
    std::vector<std::string> columns;
    for (Party* party : made.parties)
        columns.push_back(ColumnText(party));
    longest += FillHalf(made.high, columns, highCount, highDigits, false);
    longest += FillHalf(made.low, columns, lowCount, lowDigits, true);
    made.lowCount = lowCount;
    if (lowCount > 1)
        made.lowReciprocal = static_cast<std::uint64_t>(~std::uint64_t(0) / lowCount) + 1;
    return true;
}

// The supporters of every byte of supporter bits, eight parties a table;
// returns the width of their slots together.
std::size_t MakeSupporterGroups(ReportPieces& made)
{
    const std::size_t parties = made.parties.size();
    std::size_t width = 0;
    for (std::size_t group = 0; group * 8 < parties; ++group) {
        std::vector<std::string> texts(256);
        for (std::size_t bits = 0; bits < 256; ++bits)
            for (std::size_t j = 0; j < 8; ++j)
                if ((bits >> j) & 1 && group * 8 + j < parties)
                    texts[bits] += SupporterText(made.parties[group * 8 + j]);
        ReportPieces::Table table;
        FillTable(table, texts);
        width += table.slot;
        made.groups.push_back(std::move(table));
    }
    return width;
}

} // namespace

const std::shared_ptr<const DorvakReport::Pieces>& DorvakReport::PiecesFor(const PointLattice& lattice)
{
    // Current while the lattice has the same parties with the same abbreviations.
    if (pieces && pieces->parties == lattice.Parties() && pieces->portfolios == lattice.PortfolioCount()) {
        bool same = true;
        for (std::size_t i = 0; i < pieces->parties.size() && same; ++i)
            same = pieces->parties[i]->abbreviation == pieces->abbreviations[i];
        if (same)
            return pieces;
    }
    // Lines written ahead from the old pieces keep them alive as long as they need them.
    pieces.reset();
    if (lattice.Parties().empty() || lattice.PortfolioCount() == 0)
        return pieces;
    auto made = std::make_unique<Pieces>();
    made->parties = lattice.Parties();
    made->portfolios = lattice.PortfolioCount();
    for (Party* party : made->parties)
        made->abbreviations.push_back(Abbreviation(party));
    std::size_t longest = 0;
    if (!MakeHalves(*made, longest))
        return pieces;
    longest += MakeSupporterGroups(*made);
    // The label of a number of up to 20 digits, and what a slot may copy past its text.
    made->longest = longest + made->high.slot + made->low.slot + 64;
    if (made->longest > 0xFFFF)
        return pieces;
    pieces = std::move(made);
    return pieces;
}

namespace {

// The lines of count hits from the first point's columns on, at out, which
// has room for made.longest characters per point; returns their end.
char* WritePoints(const ReportPieces& made, const SearchHit* hits, std::size_t count, char* out)
{
    NumberLabels labels;
    const std::uint64_t lowCount = made.lowCount;
    const std::uint64_t reciprocal = made.lowReciprocal;
    const std::size_t groupCount = made.groups.size();
    const bool highTexts = made.high.length.size() > 1;
    for (std::size_t k = 0; k < count; ++k) {
        const SearchHit& hit = hits[k];
        if (k != 0) {
            labels.Next();
            // Two steps hold a label up to numbers of 13 digits; longer ones take the third.
            Copy16(out, labels.Text());
            Copy16(out + kSlotStep, labels.Text() + kSlotStep);
            if (labels.Size() > 2 * kSlotStep)
                Copy16(out + 2 * kSlotStep, labels.Text() + 2 * kSlotStep);
            out += labels.Size();
        }
        const std::uint64_t high =
            lowCount > 1 ? static_cast<std::uint64_t>((static_cast<unsigned __int128>(hit.index) * reciprocal) >> 64)
                         : hit.index;
        const std::uint64_t low = hit.index - high * lowCount;
        if (highTexts)
            out = CopySlot(out, made.high.At(high), made.high.slot, made.high.length[high]);
        out = CopySlot(out, made.low.At(low), made.low.slot, made.low.length[low]);
        std::uint64_t bits = hit.supporters;
        for (std::size_t group = 0; group < groupCount && bits; ++group, bits >>= 8) {
            const ReportPieces::Table& table = made.groups[group];
            const std::size_t byte = static_cast<std::size_t>(bits & 255);
            out = CopySlot(out, table.At(byte), table.slot, table.length[byte]);
        }
    }
    return out;
}

// Room before lines written ahead for a header of usual names, and after them for the footer.
constexpr std::size_t kRoomBefore = 2048;
constexpr std::size_t kRoomAfter = 512;
// The length of the lines WritePoints writes for count hits.
std::size_t PointsLength(const ReportPieces& made, const SearchHit* hits, std::size_t count)
{
    std::size_t length = 0;
    std::size_t digits = 1;
    std::size_t nextDigit = 10;
    const std::size_t groupCount = made.groups.size();
    const bool highTexts = made.high.length.size() > 1;
    for (std::size_t k = 0; k < count; ++k) {
        if (k != 0) {
            const std::size_t number = k + 1;
            if (number == nextDigit) {
                ++digits;
                nextDigit = nextDigit > SIZE_MAX / 10 ? SIZE_MAX : nextDigit * 10;
            }
            // A line end, 14 blanks, the number in 3 or more, " : ".
            length += 2 + 14 + std::max<std::size_t>(3, digits) + 3;
        }
        const std::uint64_t index = hits[k].index;
        const std::uint64_t high = index / made.lowCount;
        if (highTexts)
            length += made.high.length[high];
        length += made.low.length[index - high * made.lowCount];
        std::uint64_t bits = hits[k].supporters;
        for (std::size_t group = 0; group < groupCount && bits; ++group, bits >>= 8)
            length += made.groups[group].length[static_cast<std::size_t>(bits & 255)];
    }
    return length;
}

} // namespace

void DorvakReport::AppendPoints(const Dorvak& dorvak, const Pieces& made)
{
    const std::size_t count = dorvak.size();
    const std::string first = FirstLabel();
    // Room for the longest text of every point; the text written ends where it ends.
    char* out = Room(first.size() + count * made.longest);
    std::memcpy(out, first.data(), first.size());
    out += first.size();
    // Points in their compact form stand one after the other.
    out = WritePoints(made, &dorvak.Hit(0), count, out);
    used = static_cast<std::size_t>(out - buffer.data());
}

void DorvakReport::WriteAhead(const std::shared_ptr<const ReportPieces>& pieces, const HitList& hits,
                              ReportLines& lines)
{
    lines = ReportLines();
    if (hits.empty() || !pieces)
        return;
    const ReportPieces& made = *pieces;
    const std::size_t length = PointsLength(made, hits.data(), hits.size());
    // The last slot may be copied whole past the end of the lines. Beyond the
    // bound the run is far behind: it writes these lines itself.
    if (!lines.text.TakeWithin(kRoomBefore + length + made.longest + kRoomAfter, SearchTuning::linesHeld))
        return;
    const char* end = WritePoints(made, hits.data(), hits.size(), lines.text.data() + kRoomBefore);
    if (end != lines.text.data() + kRoomBefore + length) {
        lines = ReportLines();
        return;
    }
    lines.pieces = pieces;
    lines.start = kRoomBefore;
    lines.end = kRoomBefore + length;
    lines.points = hits.size();
}

std::string_view DorvakReport::Write(const Dorvak& dorvak)
{
    used = 0;
    part.clear();
    dorvak.PrintHeader(part);
    const PointLattice* lattice = dorvak.Lattice();
    const Pieces* made = lattice && lattice->SupporterOrder().empty() ? PiecesFor(*lattice).get() : nullptr;
    ReportLines* ahead = made && !dorvak.empty() ? dorvak.LinesAhead() : nullptr;
    if (ahead && ahead->pieces.get() == made) {
        // The lines are there: the header and the first label go in the room
        // before them, the footer in the room after them.
        const std::string first = FirstLabel();
        std::string footer;
        dorvak.PrintFooter(footer);
        const std::size_t front = part.size() + first.size();
        if (front <= ahead->start && footer.size() <= ahead->text.Size() - ahead->end) {
            char* begin = ahead->text.data() + (ahead->start - front);
            std::memcpy(begin, part.data(), part.size());
            std::memcpy(begin + part.size(), first.data(), first.size());
            std::memcpy(ahead->text.data() + ahead->end, footer.data(), footer.size());
            return std::string_view(begin, front + (ahead->end - ahead->start) + footer.size());
        }
        Append(part);
        Append(first);
        std::memcpy(Room(ahead->end - ahead->start), ahead->text.data() + ahead->start, ahead->end - ahead->start);
        used += ahead->end - ahead->start;
        Append(footer);
        return std::string_view(buffer.data(), used);
    }
    Append(part);
    if (made && !dorvak.empty()) {
        AppendPoints(dorvak, *made);
    } else {
        for (std::size_t k = 0; k < dorvak.size(); ++k) {
            part.clear();
            dorvak.PrintPoint(part, k, static_cast<int>(k + 1));
            Append(part);
        }
    }
    part.clear();
    dorvak.PrintFooter(part);
    Append(part);
    return std::string_view(buffer.data(), used);
}

std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak)
{
    DorvakReport report;
    return out << report.Write(dorvak);
}
