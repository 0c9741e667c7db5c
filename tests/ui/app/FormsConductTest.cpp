// Every form, box and dialog of the program at its first size, with its longest texts: whole texts, nothing over a
// button, buttons in their layout's order and alike, centred over the main window.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "investigation/InvProgressDialog.h"
#include "investigation/InvResultsDialog.h"
#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "model/ExclusionRequests.h"
#include "settings/Preferences.h"
#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/DialogRequestList.h"
#include "simulation/ProgressDialog.h"
#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/StatsDialog.h"
#include "simulation/SummaryStatistics.h"
#include "support/LegislatureBuilder.h"
#include "ui/app/DialogButtonStyle.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/forms/InputDialogs.h"
#include "ui/frame/Icons.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/support/LayoutCheck.h"
#include "ui/support/UiHarness.h"

namespace {

// A desktop that wants icons on its dialogs' buttons and the buttons in the
// other order (Cancel left of OK), as some do.
class DesktopOfItsOwn : public QProxyStyle {
  public:
    // Answers two hints as such a desktop would and passes the rest to the base style. A test that
    // wraps this in DialogButtonStyle can then see whether those two preferences are kept from the
    // dialogs.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// What one form showed.
struct Seen {
    // Set by LookAt; still false after the form's opening has returned, it tells Inspect that no
    // window came up.
    bool shown = false;
    QStringList faults;
    QStringList buttons;
    QStringList buttonsWithIcons;
    // The results dialog's summary as shown, and its lines as drawn.
    QString summary;
    // Counted after wrapping, so a line broken by a narrow dialog counts twice. Stays 0 for forms
    // other than the results dialog.
    qsizetype drawnSummaryLines = 0;
    // Its middle less the main window's.
    QPoint offCentre;
};

// A form of the program, how to open it, and its buttons in reading order as
// its layout has them.
struct Form {
    // A modeless form has to pass an empty summary as well, as the flag is the last argument.
    Form(std::string name_, std::function<void()> open_, QStringList buttons_, QString summary_ = {},
         bool modeless_ = false)
        : name(std::move(name_)), open(std::move(open_)), buttons(std::move(buttons_)), summary(std::move(summary_)),
          modeless(modeless_)
    {
    }

    // Also the key under which OpenEveryForm files what it saw, so it must be unique. For a
    // request of the core the part before the first space must be the type's name, which is how
    // the registry test finds it.
    std::string name;
    // A modal form returns once it has been closed; a modeless one calls
    // WhileUp while its window is up.
    std::function<void()> open;
    // What the button test expects, written as read on screen; a button that a form gains or loses
    // must be changed here too.
    QStringList buttons;
    // The summary a results dialog is given.
    QString summary;
    // Chooses how Inspect gets at the window: by WhenModalShows when false, by whileUp when true.
    bool modeless;
};

// Texts as long as the program makes them: the largest counts and the longer
// noun of each summary.
const char* const kCount = "123456789";

// Nests for texts with several counts: Counted("Found ", Counted(" empty, ", " full.")) gives
// "Found 123456789 empty, 123456789 full."
std::string Counted(const std::string& before, const std::string& after = "")
{
    return before + kCount + after;
}

// Opens the program's forms over a real main window and a parliament with long names. EveryForm
// lists them with their openings, Inspect runs one opening, and LookAt fills a Seen while the
// window is up. The tests then compare the Seen values, when the windows themselves are gone.
class FormsConduct : public ::testing::Test {
  protected:
    FormsConduct()
    {
        InstallServices(&TheApp().WidgetServices());
        fixture = std::make_unique<AppFixture>();
        economy = parliament.AddDimension("Economic Policy and Public Finance");
        social = parliament.AddDimension("Social and Cultural Questions");
        // A portfolio names its dimensions by their texts, so these must match the names added
        // above letter for letter.
        treasury = parliament.AddPortfolio("Treasury and Public Finance", {"Economic Policy and Public Finance"});
        justice = parliament.AddPortfolio("Justice and Home Affairs", {"Social and Cultural Questions"});
        // 412, 88 and 500 add up to the 1000 that the builder is given. Each party has two values
        // in each list, as many as there are dimensions.
        centre = parliament.AddPartyWithLoci("Centre Union of Social and Liberal Democrats", 412, {0.5, 0.5}, {1, 1});
        greens = parliament.AddPartyWithLoci("Greens", 88, {0.2, 0.8}, {1, 1});
        unionists = parliament.AddPartyWithLoci("Conservative and Unionist Party", 500, {0.8, 0.3}, {1, 1});
    }
    ~FormsConduct() override
    {
        // Done by hand, since members go in reverse order and the parliament would otherwise be
        // destroyed while the main window still stood.
        fixture.reset();
        // The style belongs to the whole application, and some tests put in one of their own; this
        // keeps it from reaching the next test. QApplication owns the new style and deletes the
        // one it replaces.
        QApplication::setStyle(new ui::DialogButtonStyle);
    }

    ui::MainFrame& Frame() const { return fixture->Frame(); }

    // What window shows now.
    Seen LookAt(QWidget& window)
    {
        // Lets pending layout and move events finish, so that the sizes and places read below are
        // the final ones.
        QApplication::processEvents();
        Seen seen;
        seen.shown = true;
        seen.faults = LayoutFaults(window);
        // The option sheet's pages, each in its turn.
        if (auto* tabs = window.findChild<QTabWidget*>()) {
            // Starts at 1 because the first page was covered by the check above; with three pages
            // this visits 1 and 2. Faults found here carry the tab's text, as the control's own
            // would not tell the page.
            for (int page = 1; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                // A page is laid out when it comes to the front, so its events must run before it
                // is measured.
                QApplication::processEvents();
                for (const QString& fault : LayoutFaults(window))
                    seen.faults << tabs->tabText(page) + ": " + fault;
            }
            // The buttons and the window's place are read with the sheet as it opened.
            tabs->setCurrentIndex(0);
        }
        seen.buttons = ButtonsInReadingOrder(window);
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            if (!button->icon().isNull())
                seen.buttonsWithIcons << button->text();
        // Both rectangles include the window frame. A positive x means too far right, a positive y
        // too low.
        seen.offCentre = window.frameGeometry().center() - Frame().frameGeometry().center();
        // Other dialogs may have a label of this name, so the window's own name is checked too
        // before its text is taken for a summary.
        if (const auto* text = window.findChild<QLabel*>("text");
            text && window.objectName() == "investigationResults") {
            seen.summary = text->text();
            seen.drawnSummaryLines = DrawnLines(*text).size();
        }
        return seen;
    }

    // Opens the form, looks at its window once it is up, and closes it.
    Seen Inspect(const Form& form)
    {
        Seen seen;
        if (form.modeless) {
            // For a modeless form the look is stored, and the form's own opening calls it through
            // WhileUp at the moment its window is ready.
            whileUp = [this, &seen](QWidget& window) { seen = LookAt(window); };
        } else {
            // Armed before the opening, which does not return until the window has been closed
            // from in here.
            WhenModalShows([this, &seen](QWidget* window) {
                seen = LookAt(*window);
                // A message box is answered by its escape button, as a user's Escape would. Other
                // dialogs, and a box without such a button, are rejected, so looking at a form
                // accepts nothing.
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->escapeButton())
                    box->escapeButton()->click();
                else if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
            });
        }
        form.open();
        // The stored function refers to the local variable seen and must not outlive this call.
        whileUp = nullptr;
        if (!seen.shown)
            ADD_FAILURE() << form.name << " showed no window";
        return seen;
    }

    // Called by a modeless form's opening while its window is up.
    void WhileUp()
    {
        QApplication::processEvents();
        // The progress windows do not block their caller but are modal all the same, which is why
        // they are found as the active modal widget.
        if (QWidget* window = QApplication::activeModalWidget(); window && whileUp)
            whileUp(*window);
    }

    // Every form with its opening, keyed as the core's requests are named
    // where it has one.
    std::vector<Form> EveryForm()
    {
        // Captured by value in the openings, as they run after this method has returned. Each
        // opening builds its request and its variables afresh, so a form can be opened any number
        // of times.
        Legislature* leg = parliament.get();
        const auto run = [](DialogRequest& request) { TheApp().WidgetServices().RunDialog(request); };
        // Makes the entry of a results dialog. The title and text are copied into the opening, and
        // the text is kept once more as the summary that the dialog must show.
        const auto summary = [run](const std::string& name, const std::string& title, const std::string& text) {
            return Form{name,
                        [run, title, text] {
                            InvResultsDialog request(title, text);
                            run(request);
                        },
                        {"OK", "Report..."},
                        QString::fromStdString(text)};
        };
        // Built anew at every call. A new request type with a registered form needs an entry here,
        // or the registry test fails.
        std::vector<Form> forms = {
            {"EditLegRequest",
             [this, leg, run] {
                 EditLegRequest request(leg);
                 run(request);
             },
             {"Edit Default Simulation Equations", "OK", "Cancel"}},
            {"EditLocusRequest",
             [this, leg, run] {
                 EditLocusRequest request(centre->FindLocus(economy), leg);
                 run(request);
             },
             {"OK", "Cancel"}},
            {"ExcludedPartiesRequest",
             [this, leg, run] {
                 ExcludedPartiesRequest request(leg);
                 // An exclusion of all three parties gives the list a row as long as this
                 // parliament can make it; an empty list would test no text.
                 request.AddExclusion(partySet{centre, unionists, greens});
                 run(request);
             },
             {"New Exclusion", "Remove Exclusion", "OK", "Cancel"}},
            {"ExcludedCabinetsRequest",
             [this, leg, run] {
                 ExcludedCabinetsRequest request(leg);
                 // Both portfolios are given out, each to a party with a long name, for a long row
                 // in the list.
                 request.AddExclusion(Cabinet{{treasury, centre}, {justice, unionists}});
                 run(request);
             },
             {"New Exclusion", "Remove Exclusion", "OK", "Cancel"}},
            {"SimEqnEditRequest",
             [this, leg, run] {
                 SimEqnEditRequest request(leg);
                 run(request);
             },
             {"Edit Weight Distributions", "Edit Position Distributions", "Edit Salience Distributions", "OK",
              "Cancel"}},
            summary("InvResultsDialog all", Counted("Investigated  all ", " lattice points."),
                    Counted("Found ", Counted(" empty, ", " non-empty contender sets."))),
            summary("InvResultsDialog ideal", Counted("Investigated  all ", " ideal points."),
                    Counted("Found ", Counted(" empty, ", " non-empty contender sets."))),
            summary("InvResultsDialog DDM", Counted("Investigated ", " lattice points."),
                    Counted("Found ", Counted(" DDM configurations.\nOf these, ",
                                              Counted(" had empty and ", " had non-empty contender sets.")))),
            summary("InvResultsDialog strong", Counted("Found ", " strong parties."),
                    Counted("Of these ", Counted(" empty, ", " non-empty contender sets."))),
            summary("InvResultsDialog holdout", Counted("Found ", " holdout points."),
                    Counted("Of these ", Counted(" have empty, ", " have non-empty contender sets."))),
            summary("InvResultsDialog point", "Investigated a single lattice point.",
                    "The point has a non-empty contender set."),
            {"SimSetupDialog",
             [this, leg, run] {
                 // The largest value of 32 bits, ten digits, to try the field at its widest.
                 std::uint32_t cases = 4294967295u;
                 std::string name = "random-cases-of-the-parliament.out";
                 bool normalise = true;
                 // The request is given the addresses of these locals. They stay alive while the
                 // dialog is up, because run returns after it has closed.
                 SimSetupDialog request(leg, &cases, &name, &normalise);
                 run(request);
             },
             {"Edit Simulation Equations", "Start Simulation Run", "Cancel"}},
            {"StatsDialog",
             [this, leg, run] {
                 SummaryStatistics statistics;
                 statistics.Start(*leg);
                 StatsDialog request(1000, statistics);
                 run(request);
             },
             {"OK"}},
            {"BatchSetupDialog",
             [this, leg, run] {
                 const std::string name = "random-cases-of-the-parliament.res";
                 // All five boxes start ticked; each has a variable of its own for the request to
                 // point to.
                 bool flags[5] = {true, true, true, true, true};
                 BatchSetupDialog request(&name, &flags[0], &flags[1], &flags[2], &flags[3], &flags[4]);
                 run(request);
             },
             {"Cancel", "Start Batch"}},
            {"BatchResultsDialog",
             [this, leg, run] {
                 const std::string text = "                 Completed investigation of 1000 cases.\n\n"
                                          "     Centre Union of Social and Liberal Democrats      12      3\n";
                 BatchResultsDialog request(&text);
                 run(request);
             },
             {"OK"}},
            {"InvProgressDialog",
             [this] {
                 bool cancelled = false;
                 InvProgressDialog request(&cancelled, &(*prefMap::Instance())["Investigations"]);
                 // Create returns with the window up, so the window must be looked at within this
                 // opening, before the request goes out of scope at its end.
                 request.Create();
                 const Cabinet cabinet{{treasury, centre}, {justice, unionists}};
                 // Both cabinets are put in before the look, so the window is measured with its
                 // texts filled and not as it first opens.
                 request.ShowStatusQuo(cabinet);
                 request.ShowPretender(cabinet);
                 WhileUp();
             },
             {"Cancel"},
             {},
             true},
            {"ProgressDialog",
             [this] {
                 bool cancelled = false;
                 ProgressDialog request(&cancelled);
                 request.Create();
                 // Three digits, the widest a percentage gets.
                 request.SetPercent(100);
                 WhileUp();
             },
             {"Cancel"},
             {},
             true},
            {"error box",
             [] {
                 // A long path inside quotation marks, with blanks in it, makes the box show a
                 // text well over the usual length.
                 ShowError("Cannot open \"/home/user/dorvak/a folder with a long name/missing.sav\": there is no "
                           "such file or directory.");
             },
             {"OK"}},
            {"question box",
             [] { ConfirmOkCancel("This will overwrite all saved Dorvak settings.\n Proceed?", "Just Checking"); },
             {"OK", "Cancel"}},
            {"prompt",
             [] {
                 // The name has 44 bytes, far below the limit, so the prompt shows it whole.
                 std::string name = "Centre Union of Social and Liberal Democrats";
                 InputString("Rename Party", "Enter the new name of the party:", name, 250);
             },
             {"OK", "Cancel"}},
            {"pick list",
             [] {
                 int chosen = 0;
                 TheApp().WidgetServices().PickList("Add Dimension to Portfolio",
                                                    {"Economic Policy and Public Finance", "Social"}, chosen);
             },
             {"OK", "Cancel"}},
            {"about box", [this] { Frame().Action(ui::cmd::HelpAbout)->trigger(); }, {"OK"}},
            {"options sheet", [this] { Frame().Action(ui::cmd::EditOptions)->trigger(); }, {"OK", "Cancel", "Apply"}},
            {"status quo cabinet",
             [this, leg] {
                 Cabinet chosen;
                 // The dialog is rejected by Inspect, so what is chosen plays no part; the
                 // variable is there for the call's sake. The same holds for the dialogs below.
                 ui::AskStatusQuoCabinet(&Frame(), *leg, chosen);
             },
             {"OK", "Cancel"}},
            {"excluded cabinet",
             [this, leg] {
                 Cabinet chosen;
                 ui::AskExcludedCabinet(&Frame(), *leg, chosen);
             },
             {"OK", "Cancel"}},
            {"off-lattice point",
             [this, leg] {
                 nPoint point;
                 ui::AskOffLatticePoint(&Frame(), *leg, point);
             },
             {"OK", "Cancel"}},
            {"party set",
             [this, leg] {
                 partySet chosen;
                 ui::AskPartySet(&Frame(), *leg, chosen);
             },
             {">>", "<<", "OK", "Cancel"}},
            {"graph dimensions",
             [this, leg] {
                 Dimension* x = nullptr;
                 Dimension* y = nullptr;
                 bool positions = true;
                 ui::AskGraphDimensions(&Frame(), *leg, x, y, positions);
             },
             {"OK", "Cancel"}},
            {"unsaved changes",
             [this] {
                 DorvakDoc* document = TheApp().DocumentManager()->OpenPath(DORVAK_EXAMPLES "/coalition.sav");
                 // Without a change there would be no question on closing, and so no box to look
                 // at.
                 document->SetDirty(true);
                 Frame().Action(ui::cmd::FileClose)->trigger();
                 // Inspect dismissed the box, so the document is still open. Marked as unchanged,
                 // it closes here without a second question, for which no handler would be armed,
                 // and later forms find the main window without it.
                 document->SetDirty(false);
                 Frame().Action(ui::cmd::FileClose)->trigger();
             },
             {"Save", "Discard", "Cancel"}},
        };
        return forms;
    }

    // Every form opened and looked at, by name.
    std::map<std::string, Seen> OpenEveryForm()
    {
        std::map<std::string, Seen> seen;
        // A name used twice would overwrite the earlier entry without a word.
        for (const Form& form : EveryForm())
            seen[form.name] = Inspect(form);
        return seen;
    }

    // Filled in the constructor's body and not where it is declared, because the services have to
    // be installed before the main window is built.
    std::unique_ptr<AppFixture> fixture;
    // Empty except while Inspect opens a modeless form; WhileUp does nothing when it is.
    std::function<void(QWidget&)> whileUp;
    // Already built when the constructor's body runs, which adds the dimensions, portfolios and
    // parties to it.
    LegislatureBuilder parliament{"The Parliament of the Federal Republic of Long Names", 1000};
    // This and the pointers below come from the builder and are not deleted here; they are there
    // for the openings to name parties and portfolios.
    Dimension* economy = nullptr;
    Dimension* social = nullptr;
    Portfolio* treasury = nullptr;
    Portfolio* justice = nullptr;
    Party* centre = nullptr;
    Party* greens = nullptr;
    Party* unionists = nullptr;
};

} // namespace

TEST_F(FormsConduct, EveryRegisteredFormIsAmongTheFormsLookedAt)
{
    std::set<std::string> names;
    // "InvResultsDialog ideal" becomes "InvResultsDialog". A name without a space is kept whole,
    // since substr takes the failed search as "to the end"; "error box" becomes "error", which is
    // harmless because it matches no request type.
    for (const Form& form : EveryForm())
        names.insert(form.name.substr(0, form.name.find(' ')));
    const DialogRegistry& forms = TheApp().WidgetServices().Forms();
// Expands to one check for each type on the core's list. A type without a registered form passes:
// whether it should have one is checked by the test of the dialog forms.
#define DORVAK_LOOKED_AT(type)                                                                                         \
    EXPECT_TRUE(!forms.Has<type>() || names.count(#type)) << #type " has a form that no test here opens";
    DORVAK_DIALOG_REQUESTS(DORVAK_LOOKED_AT)
#undef DORVAK_LOOKED_AT
}

// In the desktop's font, and in one half as large again: the forms' sizes
// follow their texts.
TEST_F(FormsConduct, EveryFormShowsItsTextsWholeAndNoTextMeetsAButtonOrAnotherText)
{
    // Kept to set it back at the end, as the font holds for the whole application and all later
    // tests.
    const QFont desktop = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        QFont font = desktop;
        // Scaled from the desktop's font and not from the last one, so the factors do not
        // multiply: 10 points give 10 and then 15.
        font.setPointSizeF(desktop.pointSizeF() * scale);
        QApplication::setFont(font);
        for (const auto& [name, seen] : OpenEveryForm())
            EXPECT_TRUE(seen.faults.isEmpty()) << name << " in a font of " << font.pointSizeF() << " points:\n  "
                                               << seen.faults.join("\n  ").toStdString();
    }
    QApplication::setFont(desktop);
}

TEST_F(FormsConduct, EveryFormOpensCentredOverTheMainWindow)
{
    // Away from the screen's middle, where a dialog would open without a window to stand over.
    Frame().move(40, 30);
    // With the position above, this puts the window's middle near 400, 290.
    Frame().resize(720, 520);
    // The move and the new size must have taken effect before the first form reads where the main
    // window is.
    QApplication::processEvents();
    for (const auto& [name, seen] : OpenEveryForm())
        EXPECT_LE(seen.offCentre.manhattanLength(), 4)
            << name << " is off the main window's middle by " << seen.offCentre.x() << ", " << seen.offCentre.y();
}

// The summary's lines as the investigations write them are short enough to
// stand whole: the dialog widens for them instead of breaking them.
TEST_F(FormsConduct, ResultsDialogWidensToShowEveryLineOfItsSummaryUnbroken)
{
    const std::map<std::string, Seen> seen = OpenEveryForm();
    // Counts the forms compared, since the loop would pass just as well if no form had a summary.
    int summaries = 0;
    for (const Form& form : EveryForm()) {
        if (form.summary.isEmpty())
            continue;
        ++summaries;
        const Seen& shown = seen.at(form.name);
        EXPECT_EQ(shown.summary.toStdString(), form.summary.toStdString()) << form.name;
        // A text has one line more than it has line breaks: the DDM summary has one break and must
        // be drawn in two lines, the others in one.
        EXPECT_EQ(shown.drawnSummaryLines, form.summary.split('\n').size()) << form.name;
    }
    // Must be changed along with the number of summary entries in EveryForm.
    EXPECT_EQ(summaries, 6);
}

// Whatever the desktop prefers, the buttons keep the order their dialog's
// layout gives them and none carries an icon.
TEST_F(FormsConduct, ButtonsStandInTheirLayoutsOrderAndNoneHasAnIcon)
{
    // The style under test wraps the contrary desktop, so either preference would show if it were
    // passed through. It is set before any form opens; the fixture's destructor puts the plain one
    // back.
    QApplication::setStyle(new ui::DialogButtonStyle(new DesktopOfItsOwn));
    const std::vector<Form> forms = EveryForm();
    const std::map<std::string, Seen> seen = OpenEveryForm();
    for (const Form& form : forms) {
        const Seen& shown = seen.at(form.name);
        // Joined into one text, so that a missing, extra or misplaced button fails alike and the
        // message shows both orders in full.
        EXPECT_EQ(shown.buttons.join(" | ").toStdString(), form.buttons.join(" | ").toStdString()) << form.name;
        EXPECT_TRUE(shown.buttonsWithIcons.isEmpty())
            << form.name << ": " << shown.buttonsWithIcons.join(", ").toStdString();
    }
}

// Return answers "OK" wherever the focus is, so that it never starts the
// editor; the space bar presses the button that has the focus.
TEST_F(FormsConduct, ReturnInTheResultsDialogAnswersOkWhereverTheFocusIs)
{
    struct Case {
        const char* focus;
        Qt::Key key;
        int answer;
    };
    // The answers run against the buttons' names: "OK" ends the dialog with AnswerCancel and
    // "Report..." with AnswerOk. Return on the report button must therefore give AnswerCancel, and
    // the space bar there AnswerOk.
    const Case cases[] = {
        {"okButton", Qt::Key_Return, AnswerCancel},    {"reportButton", Qt::Key_Return, AnswerCancel},
        {"reportButton", Qt::Key_Enter, AnswerCancel}, {"reportButton", Qt::Key_Space, AnswerOk},
        {"okButton", Qt::Key_Space, AnswerCancel},
    };
    for (const Case& c : cases) {
        QString focused;
        WhenModalShows([&](QWidget* window) {
            // The application has a focus widget only in its active window, and a test's window is
            // not sure to be made active by itself.
            QApplication::setActiveWindow(window);
            auto* button = window->findChild<QPushButton*>(c.focus);
            button->setFocus();
            // Noted before the key is pressed, as the dialog may close with it. Checked below, it
            // tells a wrong answer from a focus that never moved.
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::keyClick(button, c.key);
        });
        InvResultsDialog request("Investigated  all 9 lattice points.", "Found 1 empty, 8 non-empty dorvaks.");
        EXPECT_EQ(TheApp().WidgetServices().RunDialog(request), c.answer) << c.focus << " " << c.key;
        EXPECT_EQ(focused.toStdString(), c.focus);
    }
}

// The progress windows end their runs by their Cancel buttons only.
TEST_F(FormsConduct, ProgressWindowsHaveNoCloseBox)
{
    // Gives empty flags when no window is up. The two hints expected to be set then fail, where
    // the two expected to be missing would pass unnoticed.
    const auto flagsShown = [] {
        QApplication::processEvents();
        QWidget* window = QApplication::activeModalWidget();
        return window ? window->windowFlags() : Qt::WindowFlags();
    };
    bool cancelled = false;
    Qt::WindowFlags simulation;
    {
        // The inner scope ends this request before the next is created, so that the second look
        // cannot find the first window.
        ProgressDialog progress(&cancelled);
        progress.Create();
        simulation = flagsShown();
    }
    Qt::WindowFlags investigation;
    {
        InvProgressDialog progress(&cancelled, &(*prefMap::Instance())["Investigations"]);
        progress.Create();
        investigation = flagsShown();
    }
    for (const Qt::WindowFlags flags : {simulation, investigation}) {
        // Turns off the hints a window gets by default, so the close box and system menu stay away
        // unless asked for by name.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    }
}

// "Data and Results": the path, the check box, the editor command, as the page
// lists its controls; then the sheet's buttons.
TEST_F(FormsConduct, TheDataAndResultsPageTabsThroughItsControlsInTheirOrder)
{
    QStringList visited;
    WhenModalShows([&](QWidget* window) {
        QApplication::setActiveWindow(window);
        window->findChild<QWidget*>("option1901")->setFocus();
        // Three controls of the page and then the first button. Each name is noted before Tab is
        // pressed, so where the fourth Tab leads is not checked.
        for (int i = 0; i < 4; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        static_cast<QDialog*>(window)->reject();
    });
    Frame().Action(ui::cmd::EditOptions)->trigger();
    EXPECT_EQ(visited.join(" ").toStdString(), "option1901 option1902 option1903 optionsOk");
}

// After Apply the OK button reads "Close", and shows no glyph of OK's
// however much the desktop likes icons on buttons.
TEST_F(FormsConduct, TheCloseButtonAfterApplyCarriesNoOkGlyph)
{
    QApplication::setStyle(new ui::DialogButtonStyle(new DesktopOfItsOwn));
    QString text;
    // Starts as true, so that a handler that found no button to ask could not pass.
    bool glyph = true;
    WhenModalShows([&](QWidget* window) {
        auto* apply = window->findChild<QPushButton*>("optionsApply");
        QTest::mouseClick(apply, Qt::LeftButton);
        // Found by its object name, which stays the same when the text changes from "OK" to
        // "Close".
        auto* close = window->findChild<QPushButton*>("optionsOk");
        text = close->text();
        glyph = !close->icon().isNull();
        close->click();
    });
    Frame().Action(ui::cmd::EditOptions)->trigger();
    EXPECT_EQ(text.toStdString(), "Close");
    EXPECT_FALSE(glyph);
}

// The About box shows the icon of the children, not the frame's.
TEST_F(FormsConduct, TheAboutBoxShowsTheChildrensIcon)
{
    QImage shown;
    QImage caption;
    WhenModalShows([&](QWidget* window) {
        // Without such a label the image stays null, which the assertion after the box has closed
        // reports.
        if (auto* icon = window->findChild<QLabel*>("aboutIcon"))
            shown = icon->pixmap().toImage();
        caption = window->windowIcon().pixmap(32, 32).toImage();
        static_cast<QDialog*>(window)->accept();
    });
    Frame().Action(ui::cmd::HelpAbout)->trigger();
    ASSERT_FALSE(shown.isNull());
    // Drawn at the size of the picture shown, because images of different sizes are unequal
    // whatever they show.
    const QImage child = ui::ChildIcon().pixmap(shown.size()).toImage();
    // Images in different pixel formats compare as unequal too, so both sides are brought to the
    // same one first.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), child.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(caption.convertToFormat(QImage::Format_ARGB32),
              ui::ChildIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
    // Guards the checks above: if both icons looked alike, matching the children's would prove
    // nothing.
    EXPECT_NE(shown.convertToFormat(QImage::Format_ARGB32),
              ui::ApplicationIcon().pixmap(shown.size()).toImage().convertToFormat(QImage::Format_ARGB32));
}
