// The pool of hit storage that searches and Dorvaks share.
#include "investigation/search/HitList.h"

#include <algorithm>
#include <mutex>

namespace {

// Storage given back, kept for the next list that grows, largest first. Bounded, so that a
// run over a huge lattice does not leave its memory behind for long.
class Pool {
  public:
    static Pool& Instance()
    {
        // Made on first use and kept to the end of the process: threads of the
        // pool may still give storage back while statics go.
        static Pool* pool = new Pool;
        return *pool;
    }

    // The largest list kept: lists grow, and a run's lists are of a size.
    std::vector<SearchHit> Take()
    {
        std::vector<SearchHit> taken;
        const std::lock_guard<std::mutex> lock(mutex);
        if (spare.empty())
            return taken;
        std::pop_heap(spare.begin(), spare.end(), Smaller);
        taken.swap(spare.back());
        spare.pop_back();
        keptBytes -= taken.capacity() * sizeof(SearchHit);
        return taken;
    }

    void Give(std::vector<SearchHit>& storage)
    {
        const std::size_t bytes = storage.capacity() * sizeof(SearchHit);
        if (bytes == 0)
            return;
        storage.clear();
        std::vector<SearchHit> dropped;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (spare.size() < kMaxLists && keptBytes + bytes <= kMaxBytes) {
                keptBytes += bytes;
                spare.push_back(std::move(storage));
                std::push_heap(spare.begin(), spare.end(), Smaller);
                return;
            }
            dropped.swap(storage);
        }
    }

    void Trim()
    {
        std::vector<std::vector<SearchHit>> dropped;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // The smallest stay, up to what small runs use.
            std::sort(spare.begin(), spare.end(), Smaller);
            std::size_t bytes = 0;
            std::size_t kept = 0;
            while (kept < spare.size() && kept < kTrimmedLists &&
                   bytes + spare[kept].capacity() * sizeof(SearchHit) <= kTrimmedBytes)
                bytes += spare[kept++].capacity() * sizeof(SearchHit);
            for (std::size_t k = kept; k < spare.size(); ++k)
                dropped.push_back(std::move(spare[k]));
            spare.resize(kept);
            std::make_heap(spare.begin(), spare.end(), Smaller);
            keptBytes = bytes;
        }
    }

    std::size_t Lists()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return spare.size();
    }

  private:
    static bool Smaller(const std::vector<SearchHit>& a, const std::vector<SearchHit>& b)
    {
        return a.capacity() < b.capacity();
    }

    static constexpr std::size_t kMaxLists = 512;
    static constexpr std::size_t kMaxBytes = std::size_t(64) << 20;
    static constexpr std::size_t kTrimmedLists = 64;
    static constexpr std::size_t kTrimmedBytes = std::size_t(2) << 20;

    std::mutex mutex;
    std::vector<std::vector<SearchHit>> spare;
    std::size_t keptBytes = 0;
};

// Storage of at least this many hits is passed on through the pool; a thread
// keeps a few smaller lists of its own.
constexpr std::size_t kPooled = 1024;

// A few lists kept by each thread, so that the searches of a thread pass their
// storage on without a lock; the largest go to the pool, which a run's end trims.
class Nearby {
  public:
    ~Nearby()
    {
        for (std::size_t k = 0; k < count; ++k)
            Pool::Instance().Give(kept[k]);
    }

    // The largest list kept here when it holds wanted hits, else the pool's
    // largest when that does; else none.
    std::vector<SearchHit> Take(std::size_t wanted)
    {
        std::vector<SearchHit> taken;
        std::size_t largest = count;
        for (std::size_t k = 0; k < count; ++k)
            if (kept[k].capacity() >= wanted && (largest == count || kept[k].capacity() > kept[largest].capacity()))
                largest = k;
        if (largest < count) {
            taken.swap(kept[largest]);
            kept[largest].swap(kept[--count]);
            return taken;
        }
        taken = Pool::Instance().Take();
        if (taken.capacity() < wanted)
            Pool::Instance().Give(taken);
        return taken;
    }

    // A small list kept here that holds wanted hits; else none.
    std::vector<SearchHit> TakeSmall(std::size_t wanted)
    {
        std::vector<SearchHit> taken;
        for (std::size_t k = 0; k < smallCount; ++k)
            if (small[k].capacity() >= wanted) {
                taken.swap(small[k]);
                small[k].swap(small[--smallCount]);
                break;
            }
        return taken;
    }

    // Keeps storage worth passing on, and a few small lists for the searches
    // that follow, each of which makes one; frees the rest.
    void Give(std::vector<SearchHit>& storage)
    {
        if (storage.capacity() < kPooled) {
            if (storage.capacity() > 0 && smallCount < kSmallLists) {
                storage.clear();
                small[smallCount++].swap(storage);
                return;
            }
            std::vector<SearchHit>().swap(storage);
            return;
        }
        if (count < kLists && storage.capacity() <= kMostHits) {
            storage.clear();
            kept[count++].swap(storage);
            return;
        }
        Pool::Instance().Give(storage);
    }

  private:
    static constexpr std::size_t kLists = 4;
    static constexpr std::size_t kMostHits = 8192;
    std::vector<SearchHit> kept[kLists];
    std::size_t count = 0;
    static constexpr std::size_t kSmallLists = 8;
    std::vector<SearchHit> small[kSmallLists];
    std::size_t smallCount = 0;
};

thread_local Nearby nearby;

} // namespace

HitList::HitList(const HitList& other)
{
    append(other.data(), other.size());
}

HitList& HitList::operator=(const HitList& other)
{
    if (this != &other) {
        clear();
        append(other.data(), other.size());
    }
    return *this;
}

HitList& HitList::operator=(HitList&& other) noexcept
{
    if (this != &other) {
        nearby.Give(items);
        items = std::move(other.items);
        other.items = std::vector<SearchHit>();
    }
    return *this;
}

HitList::~HitList()
{
    nearby.Give(items);
}

void HitList::Grow(std::size_t wanted)
{
    // Doubling, as the vector itself would, from storage passed on where it is large enough.
    const std::size_t target = std::max<std::size_t>({wanted, 2 * items.capacity(), 32});
    std::vector<SearchHit> larger = target >= kPooled ? nearby.Take(wanted) : nearby.TakeSmall(wanted);
    if (larger.capacity() < wanted)
        larger.reserve(target);
    larger.insert(larger.end(), items.begin(), items.end());
    items.swap(larger);
    nearby.Give(larger);
}

std::size_t HitList::PooledLists()
{
    return Pool::Instance().Lists();
}

void HitList::Trim()
{
    Pool::Instance().Trim();
}
