// The investigation progress and results forms on a real run, driven with key and mouse events.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "investigation/All_Investigation.h"
#include "investigation/InvProgressDialog.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/SteppingClock.h"
#include "support/TestPreferences.h"
#include "ui/investigate/InvestigationForms.h"
#include "ui/support/DialogDriving.h"

using InvestigationFormsTest = ThreePartiesFormsTest;

// The form draws the core's columns and rows at each update, blocks every
// other window, and its Cancel at a given update stops the run.
TEST_F(InvestigationFormsTest, ProgressCancelStopsTheRunAtThatUpdate)
{
    SetPreference("Investigations", "DisplayStatusQuo", "true");
    SetPreference("Investigations", "DisplayPretender", "true");
    // Every showing due: the form is drawn at each reference and after each search.
    const SteppingClock clock(FramePace::kFrameMs);
    services->showModalForms = false;
    QPushButton elsewhere("Elsewhere");
    int elsewhereClicks = 0;
    QObject::connect(&elsewhere, &QPushButton::clicked, [&elsewhereClicks] { ++elsewhereClicks; });
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));

    bool checked = false;
    const auto check = [&](QWidget* form) {
        ASSERT_EQ(form->windowTitle(), QString("Investigation Progress"));
        ASSERT_EQ(QApplication::activeModalWidget(), form);
        ASSERT_TRUE(HasLabel(form, "Portfolios:") && HasLabel(form, "Status Quo:") && HasLabel(form, "Pretender:"));
        // The columns in the cabinet's order, which is the portfolios' creation order.
        ASSERT_EQ(Texts(InReadingOrder(form->findChildren<QLabel*>("portfolioHead"))), QStringList({"Int", "Fin"}));
        ASSERT_EQ(Texts(InReadingOrder(form->findChildren<QLabel*>("statusQuoCell"))), QStringList({"L", "CD"}));
        ASSERT_EQ(Texts(InReadingOrder(form->findChildren<QLabel*>("pretenderCell"))), QStringList({"GRN", "GRN"}));
        // Input to another window is blocked while the form is up.
        Click(&elsewhere);
        ASSERT_EQ(elsewhereClicks, 0);
        checked = true;
    };
    services->beforeUpdate = [&](int update) {
        if (update != 3)
            return;
        QTimer::singleShot(0, [&] {
            QWidget* form = VisibleTopLevel("investigationProgress");
            ASSERT_TRUE(form);
            check(form);
            Click(form->findChild<QPushButton*>("cancelButton"));
        });
    };
    All_Investigation investigation(legislature->get(), true, true);
    ASSERT_FALSE(investigation.Investigate());
    ASSERT_TRUE(checked);
    ASSERT_TRUE(investigation.interrupted);
    ASSERT_EQ(QString::fromStdString(services->LogText()),
              QString("open InvestigationProgress\n"
                      "update InvestigationProgress Portfolios: Int|Fin Status Quo: L|L Pretender: |\n"
                      "update InvestigationProgress Portfolios: Int|Fin Status Quo: L|L Pretender: GRN|GRN\n"
                      "update InvestigationProgress Portfolios: Int|Fin Status Quo: L|CD Pretender: GRN|GRN -> Cancel\n"
                      "close InvestigationProgress\n"
                      "box [Interrupt] Investigation Interrupted\n"
                      "box [Error] Investigation failed to complete.\n"));
    ASSERT_FALSE(VisibleTopLevel("investigationProgress"));
    // The first search was over before Cancel: its report, and no other, is written.
    const std::string written = TempFolder::ReadBytes(*folder / "Three.dvk");
    const std::size_t report = written.find("Investigating :  |   L |   L |");
    ASSERT_TRUE(report != std::string::npos);
    ASSERT_EQ(written.find("Investigating", report + 1), std::string::npos);
    // Once the form is gone the other window takes input again.
    Click(&elsewhere);
    ASSERT_EQ(elsewhereClicks, 1);
}

// Whichever display flags are on, the three labels keep their places, one
// under the other down the left; each row's texts stand level with their
// own label (a row not shown stays empty), and each head stands above the
// cells of its column.
TEST_F(InvestigationFormsTest, ProgressRowsStandBesideTheirOwnLabelsWhicheverFlagsAreOn)
{
    const QStringList labelTexts = {"Portfolios:", "Status Quo:", "Pretender:"};
    QList<QRect> firstPlaces;
    for (const bool statusQuo : {true, false}) {
        for (const bool pretender : {true, false}) {
            const QString which = QString("status quo %1, pretender %2").arg(statusQuo).arg(pretender);
            ThreePartiesProgress progress(*legislature->get(), statusQuo, pretender);
            QWidget* window = VisibleTopLevel("investigationProgress");
            ASSERT_TRUE(window) << qPrintable(which);
            ASSERT_TRUE(progress.Update());
            QApplication::processEvents();

            QList<QRect> places;
            for (const QString& text : labelTexts) {
                QLabel* label = nullptr;
                for (QLabel* candidate : window->findChildren<QLabel*>("rowLabel"))
                    if (candidate->text() == text)
                        label = candidate;
                ASSERT_TRUE(label) << qPrintable(which + ": " + text);
                places << QRect(label->mapTo(window, QPoint(0, 0)), label->size());
            }
            // Down the left, one under the other, in their order, and never moved.
            ASSERT_TRUE(places[0].x() == places[1].x() && places[1].x() == places[2].x()) << qPrintable(which);
            ASSERT_TRUE(places[0].bottom() < places[1].top() && places[1].bottom() < places[2].top())
                << qPrintable(which);
            if (firstPlaces.isEmpty())
                firstPlaces = places;
            ASSERT_EQ(places, firstPlaces);

            const char* const rows[] = {"portfolioHead", "statusQuoCell", "pretenderCell"};
            const bool shown[] = {statusQuo || pretender, statusQuo, pretender};
            const QStringList expected[] = {{"Int", "Fin"}, {"L", "CD"}, {"GRN", "L"}};
            QList<QLabel*> heads = InReadingOrder(window->findChildren<QLabel*>(rows[0]));
            for (int row = 0; row < 3; ++row) {
                const QList<QLabel*> cells = InReadingOrder(window->findChildren<QLabel*>(rows[row]));
                ASSERT_EQ(Texts(cells), shown[row] ? expected[row] : QStringList());
                for (qsizetype column = 0; column < cells.size(); ++column) {
                    const QRect cell(cells[column]->mapTo(window, QPoint(0, 0)), cells[column]->size());
                    // Level with its own label: the same top and height, so the same line.
                    ASSERT_EQ(cell.top(), places[row].top());
                    ASSERT_EQ(cell.height(), places[row].height());
                    ASSERT_TRUE(cell.left() > places[row].right()) << qPrintable(which);
                    const QRect head(heads[column]->mapTo(window, QPoint(0, 0)), heads[column]->size());
                    ASSERT_EQ(head.left(), cell.left());
                    ASSERT_TRUE(row == 0 || head.bottom() < cell.top()) << qPrintable(which);
                }
            }
            // Nothing cut off: every text fits its label, and Cancel lies below the rows.
            for (const QLabel* label : window->findChildren<QLabel*>())
                ASSERT_TRUE(label->width() >= label->sizeHint().width()) << qPrintable(which + ": " + label->text());
            const QWidget* cancel = window->findChild<QPushButton*>("cancelButton");
            ASSERT_TRUE(cancel->mapTo(window, QPoint(0, 0)).y() > places[2].bottom()) << qPrintable(which);
            ASSERT_TRUE(window->rect().contains(QRect(cancel->mapTo(window, QPoint(0, 0)), cancel->size())))
                << qPrintable(which);
        }
    }
}

// Columns beyond eight scroll sideways, below the rows; texts longer than
// a column widen it instead of running into the next one.
TEST_F(InvestigationFormsTest, ProgressColumnsThatDoNotFitScrollAndLongTextsKeepApart)
{
    LegislatureBuilder many("Many", 100);
    Party* party = many.AddPartyWithLoci("Solo", 100, {}, {});
    party->abbreviation = "SOLOPARTY";
    Cabinet cabinet;
    for (int i = 0; i < 11; ++i)
        cabinet[many.AddPortfolio("Portfolio " + std::to_string(100 + i), {})] = party;
    bool interrupted = false;
    Preferences section;
    section.SetBool("DisplayStatusQuo", true);
    section.SetBool("DisplayPretender", true);
    InvProgressDialog request(&interrupted, &section);
    std::unique_ptr<ModelessDialog> form = ui::OpenProgressForm(request);
    request.BuildColumns(cabinet);
    for (InvProgressDialog::Column& column : request.columns) {
        column.statusQuo = party->abbreviation;
        column.pretender = party->abbreviation;
    }
    ASSERT_TRUE(form->Update());
    QApplication::processEvents();
    QWidget* window = VisibleTopLevel("investigationProgress");
    ASSERT_TRUE(window);
    auto* area = window->findChild<QScrollArea*>("columns");
    ASSERT_TRUE(area->horizontalScrollBar()->maximum() > 0);
    const QList<QLabel*> cells = InReadingOrder(window->findChildren<QLabel*>("statusQuoCell"));
    ASSERT_EQ(cells.size(), 11);
    for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
        ASSERT_TRUE(cells[i]->width() >= cells[i]->sizeHint().width());
        ASSERT_TRUE(cells[i]->geometry().right() < cells[i + 1]->geometry().left());
    }
    const QRect rows(area->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    const QLabel* last = InReadingOrder(window->findChildren<QLabel*>("pretenderCell")).front();
    ASSERT_TRUE(rows.contains(QRect(last->mapTo(window, QPoint(0, 0)), last->size())));
}

// Shown at once with its fixed texts; Escape counts as Cancel, and a
// cancelled form shows nothing more.
TEST_F(InvestigationFormsTest, ProgressFormEscapeIsCancel)
{
    bool interrupted = false;
    Preferences& section = (*prefMap::Instance())["Investigations"];
    section.SetBool("DisplayStatusQuo", true);
    InvProgressDialog request(&interrupted, &section);
    std::unique_ptr<ModelessDialog> form = ui::OpenProgressForm(request);
    QWidget* window = VisibleTopLevel("investigationProgress");
    ASSERT_TRUE(window);
    ASSERT_EQ(window->windowModality(), Qt::ApplicationModal);
    ASSERT_FALSE((window->windowFlags() & Qt::WindowCloseButtonHint));
    ASSERT_TRUE(window->findChildren<QLabel*>("portfolioHead").isEmpty());
    ASSERT_TRUE(form->Update());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_FALSE(window->isVisible());
    ASSERT_FALSE(form->Update());
    ASSERT_FALSE(form->Update());
}

// A whole run ends in the summary; "Report..." is its accepting answer and
// starts the editor on the results file; OK, Escape and Enter on the first
// focus do not.
TEST_F(InvestigationFormsTest, ResultsReportStartsTheEditorAndNothingElseDoes)
{
    const std::string path = *folder / "Three.dvk";
    struct Case {
        const char* name;
        std::function<void(QDialog*)> answer;
        bool report;
    };
    const Case cases[] = {
        {"Report...", [](QDialog* d) { Click(d->findChild<QPushButton*>("reportButton")); }, true},
        {"OK", [](QDialog* d) { Click(d->findChild<QPushButton*>("okButton")); }, false},
        {"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"Enter", [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, false},
    };
    for (const Case& c : cases) {
        services->log.clear();
        bool shown = false;
        WhenDialogShows([&](QDialog* dialog) {
            ASSERT_EQ(dialog->windowTitle(), QString("Results of Investigation"));
            ASSERT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            const QString title = dialog->findChild<QLabel*>("title")->text();
            const QString text = dialog->findChild<QLabel*>("text")->text();
            ASSERT_EQ(title, QString("Investigated  all 9 lattice points."));
            ASSERT_EQ("\"" + title + "\" \"" + text + "\"", QString::fromStdString(services->shown));
            ASSERT_EQ(dialog->findChild<QPushButton*>("okButton")->text(), QString("OK"));
            ASSERT_EQ(dialog->findChild<QPushButton*>("reportButton")->text(), QString("Report..."));
            ASSERT_EQ(dialog->focusWidget(), dialog->findChild<QPushButton*>("okButton"));
            c.answer(dialog);
            ASSERT_FALSE(dialog->isVisible()) << c.name;
            shown = true;
        });
        All_Investigation investigation(legislature->get(), true, true);
        ASSERT_TRUE(investigation.Investigate());
        ASSERT_TRUE(shown) << c.name;
        const std::vector<std::string> started = services->LinesStartingWith("start");
        const std::vector<std::string> dialogs = services->LinesStartingWith("dialog InvestigationResults");
        ASSERT_EQ(dialogs.size(), std::size_t(1));
        if (c.report) {
            ASSERT_TRUE(dialogs[0].ends_with(" -> OK")) << c.name;
            ASSERT_EQ(started, std::vector<std::string>{"start xdg-open | " + path});
        } else {
            ASSERT_TRUE(dialogs[0].ends_with(" -> Cancel")) << c.name;
            ASSERT_TRUE(started.empty()) << c.name;
        }
        ASSERT_FALSE(TempFolder::ReadBytes(path).empty());
    }
}
