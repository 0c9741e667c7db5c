// Fuzz target for the expression evaluator: each input line is evaluated in turn.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

#include <pthread.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ASAN_BY_FEATURE 1
#endif
#endif
#ifndef ASAN_BY_FEATURE
#define ASAN_BY_FEATURE 0
#endif
#if defined(__SANITIZE_ADDRESS__) || ASAN_BY_FEATURE
#include <sanitizer/common_interface_defs.h>
#endif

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

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer follows no switch of stacks within a thread: there the
// inputs go to a thread of their own, made once, and are waited for.
class SmallStack {
  public:
    SmallStack()
    {
        pthread_attr_t attributes;
        Check(pthread_attr_init(&attributes) == 0 && pthread_attr_setstacksize(&attributes, kThreadStack) == 0);
        Check(pthread_create(&thread, &attributes, Loop, this) == 0);
        pthread_attr_destroy(&attributes);
    }

    void Run(const std::string& input)
    {
        std::unique_lock<std::mutex> lock(mutex);
        job = &input;
        wake.notify_one();
        finished.wait(lock, [this] { return job == nullptr; });
    }

  private:
    static void* Loop(void* argument)
    {
        auto& self = *static_cast<SmallStack*>(argument);
        std::unique_lock<std::mutex> lock(self.mutex);
        for (;;) {
            self.wake.wait(lock, [&self] { return self.job != nullptr; });
            EvaluateInput(*self.job);
            self.job = nullptr;
            self.finished.notify_one();
        }
    }

    pthread_t thread{};
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    const std::string* job = nullptr;
};
#else
// A stack of that size on the calling thread, made once, with a page below it
// that faults: each input is evaluated there and control comes back. Handing
// every input to a thread of its own and back cost more than most evaluations
// on a busy machine. AddressSanitizer is told of each switch, so that it knows
// which stack it is on.
class SmallStack {
  public:
    SmallStack()
    {
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* region = mmap(nullptr, kThreadStack + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        Check(region != MAP_FAILED && mprotect(region, page, PROT_NONE) == 0);
        bottom = static_cast<char*>(region) + page;
        Check(getcontext(&fiber) == 0);
        fiber.uc_stack.ss_sp = bottom;
        fiber.uc_stack.ss_size = kThreadStack;
        fiber.uc_link = nullptr;
        self = this;
        makecontext(&fiber, Loop, 0);
    }

    void Run(const std::string& input)
    {
        job = &input;
        StartSwitch(&callerFakeStack, bottom, kThreadStack);
        Check(swapcontext(&caller, &fiber) == 0);
        FinishSwitch(callerFakeStack, nullptr, nullptr);
    }

  private:
    static void Loop()
    {
        SmallStack& stack = *self;
        FinishSwitch(nullptr, &stack.callerBottom, &stack.callerSize);
        for (;;) {
            EvaluateInput(*stack.job);
            StartSwitch(&stack.fiberFakeStack, stack.callerBottom, stack.callerSize);
            swapcontext(&stack.fiber, &stack.caller);
            FinishSwitch(stack.fiberFakeStack, &stack.callerBottom, &stack.callerSize);
        }
    }

#if defined(__SANITIZE_ADDRESS__) || ASAN_BY_FEATURE
    static void StartSwitch(void** fakeStack, const void* to, std::size_t size)
    {
        __sanitizer_start_switch_fiber(fakeStack, to, size);
    }
    static void FinishSwitch(void* fakeStack, const void** from, std::size_t* size)
    {
        __sanitizer_finish_switch_fiber(fakeStack, from, size);
    }
#else
    static void StartSwitch(void**, const void*, std::size_t) {}
    static void FinishSwitch(void*, const void**, std::size_t*) {}
#endif

    static SmallStack* self;
    char* bottom = nullptr;
    ucontext_t caller{};
    ucontext_t fiber{};
    const std::string* job = nullptr;
    void* callerFakeStack = nullptr;
    void* fiberFakeStack = nullptr;
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
};

SmallStack* SmallStack::self = nullptr;
#endif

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
    static SmallStack* const evaluator = new SmallStack;
    evaluator->Run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
