// Lists of majority-preferred lattice cabinets in their compact form, on storage that searches pass on and reuse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A majority-preferred lattice cabinet: its lattice index and its supporters as
// bits of the party list (bit i for the i-th party, heaviest first).
struct SearchHit {
    std::uint64_t index;
    std::uint64_t supporters;
};

// A growing list of hits whose storage comes from one pool of the process and
// goes back to it when the list is destroyed: a search and the Dorvak that
// keeps its points write into memory that earlier searches touched, so that a
// run of many searches neither allocates nor faults in pages for each.
class HitList {
  public:
    HitList() = default;
    HitList(const HitList& other);
    HitList(HitList&& other) noexcept : items(std::move(other.items)) {}
    HitList& operator=(const HitList& other);
    HitList& operator=(HitList&& other) noexcept;
    ~HitList();

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const SearchHit* data() const { return items.data(); }
    const SearchHit& operator[](std::size_t k) const { return items[k]; }
    const SearchHit& front() const { return items.front(); }
    const SearchHit& back() const { return items.back(); }
    std::vector<SearchHit>::const_iterator begin() const { return items.begin(); }
    std::vector<SearchHit>::const_iterator end() const { return items.end(); }

    void clear() { items.clear(); }
    void push_back(const SearchHit& hit)
    {
        if (items.size() == items.capacity())
            Grow(items.size() + 1);
        items.push_back(hit);
    }
    void append(const SearchHit* first, std::size_t count)
    {
        if (items.size() + count > items.capacity())
            Grow(items.size() + count);
        items.insert(items.end(), first, first + count);
    }
    void swap(HitList& other) noexcept { items.swap(other.items); }

    // Pooled storage kept for reuse, and the capacity it holds (for tests).
    static std::size_t PooledLists();
    // Gives the pool's storage back to the system (a run that is over).
    static void Trim();

  private:
    // Makes room for at least wanted hits: pooled storage first.
    void Grow(std::size_t wanted);

    std::vector<SearchHit> items;
};
