// The message helpers: captions, buttons, answers and the prompt's truncation rule.
#include <gtest/gtest.h>

#include <thread>

#include "common/Messages.h"
#include "support/ScriptedServices.h"

// Runs the message helpers against ScriptedServices, which answers boxes and prompts from a queue
// and logs what was shown. A test constructs the services first, queues answers in the order the
// calls will take them, calls the helpers, and then compares return values, the caller's string
// and the log. The count of boxes and the cutting of long text are checked from their results
// alone.
TEST(Messages, FixedCaptionBoxesShowTheTextUnderTheirCaption)
{
    ScriptedServices services;
    ShowError("Cannot modify master object");
    ShowWarning("w");
    ShowProgramError("p");
    EXPECT_EQ(ShowMessage("t", "Consistency Check Failed"), 1);
    EXPECT_EQ(services.LogText(), "box [Error] Cannot modify master object\n"
                                  "box [Warning] w\n"
                                  "box [Program Error] p\n"
                                  "box [Consistency Check Failed] t\n");
}

TEST(Messages, ConfirmIsTrueOnlyForOk)
{
    ScriptedServices services;
    services.AnswerBox(AnswerOk);
    services.AnswerBox(AnswerCancel);
    services.AnswerBox(AnswerFailed);
    EXPECT_TRUE(ConfirmOkCancel("q", "c"));
    EXPECT_FALSE(ConfirmOkCancel("q", "c"));
    EXPECT_FALSE(ConfirmOkCancel("q", "c"));
}

TEST(Messages, EveryBoxAndQuestionIsCountedOnItsOwnThread)
{
    ScriptedServices services;
    // Earlier tests on this thread may already have raised the count, so only the difference is
    // compared.
    const std::uint64_t before = BoxesAsked();
    ShowError("e");
    ConfirmOkCancel("q", "c");
    std::string value;
    InputString("c", "p", value, 10);
    // Three calls give 2: the error box and the question count, the prompt does not.
    EXPECT_EQ(BoxesAsked() - before, 2u);
    std::uint64_t elsewhere = 0;
    // The count belongs to a thread, so a new one starts at 0. The join comes before the value is
    // read.
    std::thread([&elsewhere] { elsewhere = BoxesAsked(); }).join();
    EXPECT_EQ(elsewhere, 0u);
}

TEST(Messages, InputStringShowsAtMostBufferMinusOneAndKeepsAtMostBufferMinusTwo)
{
    struct Case {
        std::string offered;
        int bufferSize;
        std::string shown;
        std::string kept;
    };
    // With a buffer of 10 the prompt shows 9 bytes and an accepted answer keeps 8, so "123456789"
    // is shown whole yet loses its 9 on OK, even though nobody edited it.
    const Case cases[] = {
        {"123456789", 10, "123456789", "12345678"},
        {"123456789012", 10, "123456789", "12345678"},
        {"short", 10, "short", "short"},
        {"", 512, "", ""},
    };
    for (const Case& c : cases) {
        // Fresh services for each case keep its prompt at the log's first entry.
        ScriptedServices services;
        services.AcceptPrompt();
        std::string value = c.offered;
        EXPECT_EQ(InputString("Seed", "Enter", value, c.bufferSize), 1);
        EXPECT_EQ(services.log.at(0), "prompt [Seed] Enter \"" + c.shown + "\" (max " +
                                          std::to_string(c.bufferSize - 2) + ") -> \"" + c.shown + "\"");
        EXPECT_EQ(value, c.kept) << c.offered;
    }
}

TEST(Messages, InputStringTypedTextIsLimitedAndCancelKeepsTheValue)
{
    ScriptedServices services;
    // Both answers are queued before the first prompt: twelve typed letters, cut to 10 - 2 = 8,
    // then a cancel.
    services.Type("abcdefghijkl");
    services.CancelPrompt();
    std::string value = "old";
    EXPECT_EQ(InputString("c", "p", value, 10), 1);
    EXPECT_EQ(value, "abcdefgh");
    // A cancel returns 2 and leaves what the first prompt stored.
    EXPECT_EQ(InputString("c", "p", value, 10), 2);
    EXPECT_EQ(value, "abcdefgh");
}

TEST(Messages, ABoxQuotesTwoHundredBytesCutBackToACharacterThenThreeDots)
{
    const std::string ascii(10 * 1024 * 1024, 'x');
    const std::string greek = "\xce\xb1"; // two bytes
    const std::string invalid = "\xff\xfe";
    struct Case {
        std::string text;
        std::string cut;
    };
    const Case cases[] = {
        {"", ""},
        {std::string(200, 'a'), std::string(200, 'a')},
        {ascii, std::string(200, 'x') + "..."},
        // 100 two-byte characters fill 200 bytes exactly; one byte more puts the last across the limit.
        {[&] {
             std::string t;
             for (int i = 0; i < 101; ++i)
                 t += greek;
             return t;
         }(),
         [&] {
             std::string t;
             for (int i = 0; i < 100; ++i)
                 t += greek;
             return t + "...";
         }()},
        {"a" +
             [&] {
                 std::string t;
                 for (int i = 0; i < 101; ++i)
                     t += greek;
                 return t;
             }(),
         "a" +
             [&] {
                 std::string t;
                 // The leading "a" and 99 characters make 199 bytes. The hundredth would take
                 // bytes 200 and 201, so it is dropped whole and the result is one byte short of
                 // the limit.
                 for (int i = 0; i < 99; ++i)
                     t += greek;
                 return t + "...";
             }()},
        // Bytes that are no UTF-8 are cut where the limit falls.
        {invalid + std::string(197, 'a') + greek + std::string(10, 'b'), invalid + std::string(197, 'a') + "\xce..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutForBox(c.text), c.cut) << c.text.substr(0, 20);
        // The quotes go around the cut text and its dots, and do not count towards the 200.
        EXPECT_EQ(QuotedForBox(c.text), "\"" + c.cut + "\"");
    }
}
