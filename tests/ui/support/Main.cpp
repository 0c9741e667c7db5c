// The one entry of the widget tests and the pictures: GoogleTest under the program's own application, offscreen.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ui/app/DorvakApp.h"
#include "ui/support/ProcessHome.h"

namespace {

// A box nobody answers would wait for ever: a test still running after its
// time ends the process, naming it, so that a run fails instead of hanging.
// DORVAK_TEST_SECONDS sets the time (0: none, as under a debugger).
class Watchdog : public ::testing::EmptyTestEventListener {
  public:
    explicit Watchdog(std::chrono::seconds limit_) : limit(limit_), thread([this] { Watch(); }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() override { Stop(); }

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        running = std::string(test.test_suite_name()) + "." + test.name();
        deadline = std::chrono::steady_clock::now() + limit;
        changed.notify_one();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        deadline.reset();
        changed.notify_one();
    }

    void Stop()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stopped = true;
            changed.notify_one();
        }
        if (thread.joinable())
            thread.join();
    }

  private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopped) {
            if (!deadline) {
                changed.wait(lock);
            } else if (changed.wait_until(lock, *deadline) == std::cv_status::timeout && deadline &&
                       std::chrono::steady_clock::now() >= *deadline) {
                std::fprintf(stderr, "%s has run for %lld seconds: is a window waiting for an answer?\n",
                             running.c_str(), static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::quick_exit(1);
            }
        }
    }

    const std::chrono::seconds limit;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    std::string running;
    bool stopped = false;
    std::thread thread;
};

std::chrono::seconds TestLimit()
{
    const char* seconds = std::getenv("DORVAK_TEST_SECONDS");
    return std::chrono::seconds(seconds && *seconds ? std::atoi(seconds) : 60);
}

} // namespace

int main(int argc, char** argv)
{
    // Listing the tests at build time happens without a display, too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application and Qt write their settings into a home of the process's own.
    if (!UseProcessHome("dorvak-ui"))
        return 1;
    int appArgc = 1;
    DorvakApp app(appArgc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    Watchdog* watchdog = nullptr;
    if (const std::chrono::seconds limit = TestLimit(); limit.count() > 0) {
        watchdog = new Watchdog(limit);
        // GoogleTest owns it from here.
        ::testing::UnitTest::GetInstance()->listeners().Append(watchdog);
    }
    const int result = RUN_ALL_TESTS();
    if (watchdog)
        watchdog->Stop();
    // What the application writes when it ends goes to the home of the process.
    app.LoadPreferences();
    return result;
}
