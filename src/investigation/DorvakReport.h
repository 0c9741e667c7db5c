// The writer of a Dorvak's report: one buffer, and the text of a lattice's points made once.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "investigation/Dorvak.h"
#include "investigation/search/HitList.h"
#include "investigation/search/PointLattice.h"
#include "investigation/search/ReportLines.h"

// Writes the reports of Dorvaks into one buffer it keeps, from text pieces of
// the parties made once and used while their abbreviations stay the same.
class DorvakReport {
  public:
    DorvakReport();
    DorvakReport(const DorvakReport&) = delete;
    DorvakReport& operator=(const DorvakReport&) = delete;
    ~DorvakReport();

    // The whole report of dorvak: header, every point numbered from 1, footer.
    // The text stays valid until the next call, or until dorvak changes.
    std::string_view Write(const Dorvak& dorvak);

    // The pieces of lattice as they stand, for writing point lines ahead on
    // other threads; null when its text does not fit them.
    std::shared_ptr<const ReportPieces> Share(const PointLattice& lattice) { return PiecesFor(lattice); }
    // Writes the lines of the hits (WriteAhead's form) from pieces, on any thread.
    static void WriteAhead(const std::shared_ptr<const ReportPieces>& pieces, const HitList& hits, ReportLines& lines);

  private:
    using Pieces = ReportPieces;
    // The pieces for lattice, made again when its parties or their
    // abbreviations changed; null when the lattice's text does not fit them.
    const std::shared_ptr<const Pieces>& PiecesFor(const PointLattice& lattice);
    void AppendPoints(const Dorvak& dorvak, const Pieces& pieces);
    // Room for more characters after those used.
    char* Room(std::size_t more);
    void Append(const std::string& text);

    // The report is the first used characters; the rest is room.
    std::string buffer;
    std::size_t used = 0;
    // A part made by the Dorvak's own print operations.
    std::string part;
    std::shared_ptr<const Pieces> pieces;
};

// One whole report, as DorvakReport writes it.
std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak);
