// The report lines of a search's hits written ahead on a worker thread, on storage from one pool of the process.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

class HitList;

// What the report makes a lattice's point lines from; only the report reads it.
struct ReportPieces;

// The point lines of a search's hits, written ahead on a worker thread from
// the pieces of their lattice: the text from the first point's columns to the
// end of the last point, with room before it for the header and after it for
// the footer, so that the report is one run of characters.
struct ReportLines {
    // Characters from a pool of the process that they go back to, so that a
    // run neither allocates nor faults in pages for each report.
    class Storage {
      public:
        Storage() = default;
        Storage(const Storage& other);
        Storage(Storage&& other) noexcept : chars(std::move(other.chars)), size(other.size) { other.size = 0; }
        Storage& operator=(const Storage& other);
        Storage& operator=(Storage&& other) noexcept;
        ~Storage();

        // size characters whose values are left to the caller.
        void Take(std::size_t size);
        // The same, unless all storage would then hold more than limit
        // characters: false, and no storage.
        bool TakeWithin(std::size_t size, std::size_t limit);
        char* data() const { return chars.get(); }
        std::size_t Size() const { return size; }

        // Characters held by all storage now, in use and kept for reuse.
        static std::size_t Held();
        // Gives the pool's storage back to the system (a run that is over).
        static void Trim();

      private:
        void Release();

        std::unique_ptr<char[]> chars;
        std::size_t size = 0;
    };

    // What the lines were made from; null when there are none.
    std::shared_ptr<const ReportPieces> pieces;
    Storage text;
    // The lines stand at [start, end) of text.
    std::size_t start = 0;
    std::size_t end = 0;
    // The number of points they show.
    std::size_t points = 0;
};

// Writes the report lines of a search's hits as the report lays them out; called on any thread.
using ReportLineWriter = std::function<void(const HitList& hits, ReportLines& lines)>;
