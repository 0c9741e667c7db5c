// Process-wide state, each piece declared once by the layer that holds it: what a worker sandbox and a clean test do.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

// What a worker sandbox (WorkerScope) does with a piece while it lives on a thread.
enum class WorkerUse {
    // Only the thread that shows what happens reaches it: no code a worker runs does.
    CallingThread,
    // Set before any worker runs (at start-up, or by a test or a benchmark) and only read while they do.
    ReadOnly,
    // Shared by every thread, behind a lock or as an atomic.
    Shared,
    // Each thread's own, holding what no finding depends on (storage kept for reuse, counts).
    PerThread,
    // Each thread's own, emptied as a sandbox begins and as it ends.
    Cleared,
    // Replaced for the sandbox's thread by one of the sandbox's own.
    Sandboxed,
};

// What a worker sandbox was handed for the pieces it gives its thread, each
// thing by its type.
class WorkerHandover {
  public:
    template <class Thing> void Hand(Thing& thing) { things.push_back({Key<Thing>(), &thing}); }
    // The thing of that type the sandbox was handed; the sandbox hands every
    // thing its pieces ask for, so a missing one is a fault of the program.
    template <class Thing> Thing& Handed() const
    {
        for (const Item& item : things)
            if (item.key == Key<Thing>())
                return *static_cast<Thing*>(const_cast<void*>(item.thing));
        throw std::logic_error("a worker sandbox was not handed what one of its pieces needs");
    }

  private:
    // One address per type, const and not alike.
    template <class Thing> static const void* Key()
    {
        static const char key = 0;
        return &key;
    }
    struct Item {
        const void* key;
        const void* thing;
    };
    std::vector<Item> things;
};

// A piece's part in one worker sandbox: made as the sandbox begins, destroyed as it ends.
class WorkerSandbox {
  public:
    virtual ~WorkerSandbox();
    // The work reached beyond the sandbox through this piece: it asked the
    // user something, or changed what other threads read.
    virtual bool Escaped() const { return false; }
};

// The sandbox of a Cleared piece: emptied as it begins and as it ends.
class ClearedInSandbox final : public WorkerSandbox {
  public:
    explicit ClearedInSandbox(void (*clear_)()) : clear(clear_) { clear(); }
    ~ClearedInSandbox() override { clear(); }

  private:
    void (*clear)();
};
template <void (*Clear)()> std::unique_ptr<WorkerSandbox> ClearSandboxed(const WorkerHandover&)
{
    return std::make_unique<ClearedInSandbox>(Clear);
}

// The sandbox of a piece that has a scope of its own to stand in for it on a
// thread: the scope lives as long as the sandbox, made of the thing of type
// Thing it was handed (nothing when Thing is void).
template <class Scope> class ScopeInSandbox final : public WorkerSandbox {
  public:
    template <class... Given> explicit ScopeInSandbox(Given&... given) : scope(given...) {}

  private:
    Scope scope;
};
template <class Scope, class Thing = void> std::unique_ptr<WorkerSandbox> ScopeSandboxed(const WorkerHandover& handover)
{
    if constexpr (std::is_void_v<Thing>) {
        (void)handover;
        return std::make_unique<ScopeInSandbox<Scope>>();
    } else {
        return std::make_unique<ScopeInSandbox<Scope>>(handover.Handed<Thing>());
    }
}

// One piece of state that outlives a call: a variable, or a few that go together.
struct StatePiece {
    // The file that defines it, from src/, and the names of its variables there
    // as a reader of the source finds them (a function's static as
    // "Function()::name"), separated by blanks.
    const char* file;
    const char* names;
    const char* what;
    WorkerUse worker;
    // Back to what a fresh program has (between tests); null when nothing a
    // test can see depends on what it holds.
    void (*reset)();
    // Cleared and Sandboxed: what it is while a worker sandbox lives.
    std::unique_ptr<WorkerSandbox> (*sandbox)(const WorkerHandover& handover);
};

// The pieces of one layer: its folder under src/, and its declaration.
struct StateLayer {
    const char* folder;
    std::span<const StatePiece> pieces;
};

// Puts every piece of the layers back as a fresh program has it, lowest layer first.
void ResetState(std::span<const StateLayer> layers);

// The platform's pieces: the services, the clocks, the free-space reading, the random generator.
StateLayer PlatformState();
