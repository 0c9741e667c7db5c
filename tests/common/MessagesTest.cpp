// The message helpers: captions, buttons, answers and the prompt's truncation rule.
#include <gtest/gtest.h>

#include <thread>

#include "common/Messages.h"
#include "support/ScriptedServices.h"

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
    const std::uint64_t before = BoxesAsked();
    ShowError("e");
    ConfirmOkCancel("q", "c");
    std::string value;
    InputString("c", "p", value, 10);
    EXPECT_EQ(BoxesAsked() - before, 2u);
    std::uint64_t elsewhere = 0;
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
    const Case cases[] = {
        {"123456789", 10, "123456789", "12345678"},
        {"123456789012", 10, "123456789", "12345678"},
        {"short", 10, "short", "short"},
        {"", 512, "", ""},
    };
    for (const Case& c : cases) {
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
    services.Type("abcdefghijkl");
    services.CancelPrompt();
    std::string value = "old";
    EXPECT_EQ(InputString("c", "p", value, 10), 1);
    EXPECT_EQ(value, "abcdefgh");
    EXPECT_EQ(InputString("c", "p", value, 10), 2);
    EXPECT_EQ(value, "abcdefgh");
}
