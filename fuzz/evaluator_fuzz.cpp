// Fuzz target for the expression evaluator: each input line is evaluated in turn.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

#include <pthread.h>

#include "platform/Random.h"
#include "simulation/EquationLookup.h"
#include "simulation/EvalFunctions.h"
#include "simulation/Evaluator.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

#ifdef DORVAK_FUZZ_BUILD
// libFuzzer counts these as coverage. Nesting deeper runs the same code as
// nesting shallower, so without them the fuzzer would keep no deeper input and
// never grow one far; with a counter for every 16 levels the evaluation
// reached it climbs.
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t nestingReached[1024];

void NoteNesting()
{
    const auto bucket = static_cast<std::size_t>(LastEvalNesting()) / 16;
    nestingReached[std::min(bucket, sizeof nestingReached - 1)] = 1;
}
#else
void NoteNesting() {}
#endif

void Evaluates(const std::string& text)
{
    double result = 0;
    int assigned = -1;
    const int code = Evaluate(text, result, assigned);
    NoteNesting();
    Check(LastEvalNesting() >= 0 && LastEvalNesting() <= kEvalMaxNesting);
    Check(code >= 0 && code <= 9);
    if (code == 0) {
        Check(assigned == 0 || assigned == 1);
    } else {
        Check(assigned == -1);
        Check(LastEvalError() == code);
        Check(LastEvalErrorToken().size() <= kEvalTokenLength);
    }
    Check(VariablesInUse() <= kEvalVariableCount);
}

// Each input is evaluated on a thread with the smallest stack that desktop
// platforms give their threads, 512 KiB: whatever the bound lets through must
// fit there under the sanitizers, and a text that passes it overflows there
// first (on the main thread's 8 MiB only some ten thousand levels would).
#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer's frames are several times larger than a plain build's; the
// bound is checked against the plain frames, so its replay gets room for them.
constexpr std::size_t kThreadStack = 4 * 1024 * 1024;
#else
constexpr std::size_t kThreadStack = 512 * 1024;
#endif

void EvaluateInput(const std::string& input);

// Waits until done() holds: first busily for a short while, since an
// evaluation and the fuzzer's next input both come within microseconds and
// waking a sleeping thread takes longer than either; then asleep on the mutex.
template <class Done> void AwaitBriefly(std::mutex& mutex, std::condition_variable& signal, Done done)
{
    for (int spin = 0; spin < 4096; ++spin) {
        if (done())
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    std::unique_lock<std::mutex> lock(mutex);
    signal.wait(lock, done);
}

// The one thread of the process that evaluates, made once; each input is
// handed to it and waited for.
class SmallStackThread {
  public:
    SmallStackThread()
    {
        pthread_attr_t attributes;
        Check(pthread_attr_init(&attributes) == 0 && pthread_attr_setstacksize(&attributes, kThreadStack) == 0);
        Check(pthread_create(&thread, &attributes, Loop, this) == 0);
        pthread_attr_destroy(&attributes);
    }

    void Run(const std::string& input)
    {
        Hand(&input, wake);
        AwaitBriefly(mutex, finished, [this] { return job.load() == nullptr; });
    }

  private:
    static void* Loop(void* argument)
    {
        auto& self = *static_cast<SmallStackThread*>(argument);
        for (;;) {
            AwaitBriefly(self.mutex, self.wake, [&self] { return self.job.load() != nullptr; });
            EvaluateInput(*self.job.load());
            self.Hand(nullptr, self.finished);
        }
    }

    // Under the mutex, so that a side about to sleep cannot miss it.
    void Hand(const std::string* next, std::condition_variable& signal)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            job.store(next);
        }
        signal.notify_one();
    }

    pthread_t thread{};
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::atomic<const std::string*> job{nullptr};
};

void EvaluateInput(const std::string& input)
{
    // The same starting state for every input, so that a crash replays.
    ClearAllVariables();
    SeedRandom(1);
    SetSeatsValueAt(7, 40);
    SetPosValueAt(7, 9, 0.25);
    SetImpValueAt(7, 9, 0.5);
    SetVariable("p", 7);
    SetVariable("d", 9);

    // Lines share the variable table, as the equations of one run do; a line is
    // evaluated as stored and in the evaluator's form of an equation.
    std::size_t begin = 0;
    for (int line = 0; line < 64 && begin <= input.size(); ++line) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string::npos)
            end = input.size();
        const std::string text = input.substr(begin, end - begin);
        Evaluates(text);
        Evaluates(EvaluatorForm(text));
        begin = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Never destroyed: it waits for work until the process ends.
    static SmallStackThread* const evaluator = new SmallStackThread;
    evaluator->Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
