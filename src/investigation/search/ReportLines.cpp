// The pool of the storage of report lines written ahead: bounded, and kept until a run is over.
#include "investigation/search/ReportLines.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Storage comes in powers of two of at least 64 KB, so that what one report
// gave back serves the next of about its length.
std::size_t StorageSize(std::size_t size)
{
    constexpr std::size_t smallest = std::size_t(64) << 10;
    return size <= smallest ? smallest : std::bit_ceil(size);
}

// Storage of lines written ahead, for any thread. All it holds is counted,
// what is in use and what waits to be used again alike, and none of it goes
// back to the system before the run is over (Trim): storage given back and
// made anew would leave the freed pages with the process.
class LinePool {
  public:
    static LinePool& Instance()
    {
        static LinePool pool;
        return pool;
    }

    // Storage of at least size characters, and its size; none when no spare
    // storage holds size and new storage would make the pool hold more than
    // limit characters.
    std::pair<std::unique_ptr<char[]>, std::size_t> Take(std::size_t size, std::size_t limit)
    {
        const std::size_t rounded = StorageSize(size);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // The smallest spare storage that holds size.
            std::size_t best = spare.size();
            for (std::size_t k = 0; k < spare.size(); ++k)
                if (spare[k].second >= size && (best == spare.size() || spare[k].second < spare[best].second))
                    best = k;
            if (best < spare.size()) {
                auto taken = std::move(spare[best]);
                spare[best] = std::move(spare.back());
                spare.pop_back();
                return taken;
            }
            if (rounded > limit || held > limit - rounded)
                return {};
            held += rounded;
        }
        try {
            return {std::unique_ptr<char[]>(new char[rounded]), rounded};
        } catch (...) {
            const std::lock_guard<std::mutex> lock(mutex);
            held -= rounded;
            throw;
        }
    }
    void Give(std::unique_ptr<char[]> chars, std::size_t size)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        spare.emplace_back(std::move(chars), size);
    }
    std::size_t Held() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return held;
    }
    void Trim()
    {
        std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> freed;
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& storage : spare)
            held -= storage.second;
        freed.swap(spare);
    }

  private:
    mutable std::mutex mutex;
    std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> spare;
    std::size_t held = 0;
};

} // namespace

ReportLines::Storage::Storage(const Storage& other)
{
    *this = other;
}

ReportLines::Storage& ReportLines::Storage::operator=(const Storage& other)
{
    if (this != &other) {
        Take(other.size);
        if (other.size)
            std::memcpy(chars.get(), other.chars.get(), other.size);
    }
    return *this;
}

ReportLines::Storage& ReportLines::Storage::operator=(Storage&& other) noexcept
{
    if (this != &other) {
        Release();
        chars = std::move(other.chars);
        size = other.size;
        other.size = 0;
    }
    return *this;
}

ReportLines::Storage::~Storage()
{
    Release();
}

void ReportLines::Storage::Release()
{
    if (chars)
        LinePool::Instance().Give(std::move(chars), size);
    chars.reset();
    size = 0;
}

void ReportLines::Storage::Take(std::size_t wanted)
{
    TakeWithin(wanted, SIZE_MAX);
}

bool ReportLines::Storage::TakeWithin(std::size_t wanted, std::size_t limit)
{
    if (chars && size >= wanted)
        return true;
    Release();
    if (wanted == 0)
        return true;
    auto taken = LinePool::Instance().Take(wanted, limit);
    chars = std::move(taken.first);
    size = chars ? taken.second : 0;
    return chars != nullptr;
}

std::size_t ReportLines::Storage::Held()
{
    return LinePool::Instance().Held();
}

void ReportLines::Storage::Trim()
{
    LinePool::Instance().Trim();
}
