// The grid pane in a plain window on a data file: cells typed into, the slider dragged and stepped, what it sends.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <clocale>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/CleanProcessState.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "ui/QtServices.h"
#include "ui/grid/GridSlider.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/GridView.h"

using ui::GridRules;

namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> lines)
{
    return std::vector<std::string>(lines.begin(), lines.end());
}

} // namespace

class GridViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        ResetProcessState();
        services = std::make_unique<ScriptedServices>();
        document = std::make_unique<DorvakDoc>();
        QVERIFY(document->Open(std::string(DORVAK_TEST_DATA) + "/ui/grid.sav"));
        parliament = document->Legislatures().at("Parliament");
        // In the worksheet's place, first among the views.
        worksheet = std::make_unique<RecordingView>(*services, "ws");
        worksheetAttached = document->AttachView(worksheet.get());

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        elsewhere = new QLineEdit(window.get());
        elsewhere->setObjectName("elsewhere");
        layout->addWidget(elsewhere);
        grid = new ui::GridView(*document, window.get());
        layout->addWidget(grid);
        window->resize(420, 360);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // As the tree announces the legislature it inserts.
        document->NotifyViews(vnCurrentLegislature, parliament);
        table()->setFocus();
        QTRY_VERIFY(table()->hasFocus());
        services->log.clear();
    }

    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
        window.reset();
        worksheetAttached.Detach();
        worksheet.reset();
        document.reset();
        services.reset();
        ResetProcessState();
    }

    void typedSeatsLeaveTheTotalAndEnterGoesDownALine()
    {
        TypeInto(Line("Labour"), GridRules::kSeatsColumn, "50", Qt::Key_Return);
        QCOMPARE(Party("Labour")->seats, 50);
        QCOMPARE(parliament->totalSeats, 100);
        QCOMPARE(services->log, Lines({"notify ws 112 Party Labour"}));
        QCOMPARE(CellShown(Line("Labour"), GridRules::kSeatsColumn), QString("50"));
        QCOMPARE(table()->currentIndex().row(), Line("Labour") + 1);
        QCOMPARE(table()->currentIndex().column(), int{GridRules::kSeatsColumn});
        // The slider follows the cell the keys went to.
        QCOMPARE(grid->Slider()->Label(), QString("Tories/seats"));

        // Above what the seats cell takes: nothing, and no box.
        TypeInto(Line("Labour"), GridRules::kSeatsColumn, "-5", Qt::Key_Return);
        QCOMPARE(Party("Labour")->seats, 50);
        QCOMPARE(services->log, Lines({"notify ws 112 Party Labour"}));
    }

    void typingReplacesACellTabConfirmsAndGoesRightEscapeKeepsIt()
    {
        // On the range -10..10 a cell shows range units: 0 is the middle.
        QCOMPARE(CellShown(Line("Labour"), Column("Economy")), QString("5.00"));
        TypeInto(Line("Labour"), Column("Economy"), "0", Qt::Key_Tab);
        QCOMPARE(Locus("Labour", "Economy")->position, 0.5);
        QCOMPARE(services->log, Lines({"notify ws 115 Locus Economy", "notify ws 112 Party Labour"}));
        QCOMPARE(table()->currentIndex().column(), Column("Social"));
        QVERIFY(!table()->Editing());

        services->log.clear();
        TypeInto(Line("Labour"), Column("Social"), "9", Qt::Key_Escape);
        QCOMPARE(Locus("Labour", "Social")->position, 0.25);
        QCOMPARE(services->log, Lines({}));
        QCOMPARE(CellShown(Line("Labour"), Column("Social")), QString("-5.00"));

        // Opened and confirmed as it was: the stored value is not rounded to what is shown.
        Locus("Labour", "Social")->position = 0.123456;
        EditAndConfirmUnchanged(Line("Labour"), Column("Social"));
        QCOMPARE(Locus("Labour", "Social")->position, 0.123456);
        QCOMPARE(services->log, Lines({}));
    }

    void aCommaANumberPastADoubleAndAnEmptyCellAreRefused()
    {
        // Even where the user's locale writes a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, name))
                break;
        struct Case {
            QString keys;
            const char* box;
        };
        const Case cases[] = {
            {"0,5", "box [Error] \"0,5\" is not a number."},
            {"1e400", "box [Error] \"1e400\" is not a number."},
            {"", "box [Error] Need a value of \"Economy\" for \"Greens\"."},
        };
        for (const Case& c : cases) {
            services->log.clear();
            if (c.keys.isEmpty())
                EmptyAndConfirm(Line("Greens"), Column("Economy"));
            else
                TypeInto(Line("Greens"), Column("Economy"), c.keys, Qt::Key_Return);
            QCOMPARE(services->log, Lines({c.box}));
            QCOMPARE(Locus("Greens", "Economy")->position, 0.10);
            QCOMPARE(CellShown(Line("Greens"), Column("Economy")), QString("-8.00"));
        }
        services->log.clear();
        EmptyAndConfirm(Line("Greens"), GridRules::kSeatsColumn);
        TypeInto(Line("Greens"), GridRules::kSeatsColumn, "2.5", Qt::Key_Return);
        QCOMPARE(services->log, Lines({"box [Error] Need a number of seats for \"Greens\".",
                                       "box [Error] \"2.5\" is not a whole number."}));
        QCOMPARE(Party("Greens")->seats, 20);
        QVERIFY(!document->IsDirty());

        services->log.clear();
        TypeInto(Line("Greens"), Column("Economy"), "2.5", Qt::Key_Return);
        QCOMPARE(Locus("Greens", "Economy")->position, 0.625);
        QCOMPARE(CellShown(Line("Greens"), Column("Economy")), QString("2.50"));
        QCOMPARE(services->log, Lines({"notify ws 115 Locus Economy", "notify ws 112 Party Greens"}));
    }

    void aNameOnTheEmptyLineAddsAPartyThere()
    {
        const int empty = grid->Rules().PartyLineCount();
        QCOMPARE(table()->model()->headerData(empty, Qt::Vertical).toString(), QString("*"));
        TypeInto(empty, GridRules::kNameColumn, "Centre", Qt::Key_Return);
        QVERIFY(parliament->parties.count("Centre"));
        ::Party* centre = Party("Centre");
        QCOMPARE(centre->seats, 0);
        QCOMPARE(centre->loci.size(), std::size_t{2});
        QCOMPARE(services->log, Lines({"notify ws 110 Party Centre"}));
        QCOMPARE(table()->model()->rowCount(), 5);
        QCOMPARE(CellShown(0, GridRules::kNameColumn), QString("Centre"));
        QCOMPARE(CellShown(0, Column("Economy")), QString("0.00"));
        // The new party's line became current, and Enter went on a line from there.
        QCOMPARE(table()->currentIndex().row(), 1);
        QCOMPARE(grid->Slider()->Label(), QString("Greens/seats"));

        // Tab after a new name goes on to its seats.
        TypeInto(grid->Rules().PartyLineCount(), GridRules::kNameColumn, "Zealots", Qt::Key_Tab);
        QCOMPARE(table()->currentIndex().row(), Line("Zealots"));
        QCOMPARE(table()->currentIndex().column(), int{GridRules::kSeatsColumn});
        TypeInto(Line("Zealots"), GridRules::kSeatsColumn, "7", Qt::Key_Return);
        QCOMPARE(Party("Zealots")->seats, 7);

        // A name a party has already: nothing.
        services->log.clear();
        TypeInto(grid->Rules().PartyLineCount(), GridRules::kNameColumn, "Tories", Qt::Key_Return);
        TypeInto(Line("Greens"), GridRules::kNameColumn, "Labour", Qt::Key_Return);
        QCOMPARE(services->log, Lines({}));
        QCOMPARE(parliament->parties.size(), std::size_t{5});
        QCOMPARE(CellShown(Line("Greens"), GridRules::kNameColumn), QString("Greens"));
    }

    void aNameConfirmedUnchangedKeepsItsBytes()
    {
        // A name written by the old program in Windows-1252.
        const std::string cafe = "Caf\xE9";
        QVERIFY(parliament->RenameParty(Party("Greens"), cafe));
        services->log.clear();
        const int line = grid->Rules().LineOf(parliament->parties.at(cafe));
        QCOMPARE(CellShown(line, GridRules::kNameColumn), QString::fromUtf8("Caf\u00e9"));
        EditAndConfirmUnchanged(line, GridRules::kNameColumn);
        QVERIFY(parliament->parties.count(cafe));
        QCOMPARE(parliament->parties.at(cafe)->Name(), cafe);
        // Typed again on the empty line it is that party's name, not a new one.
        TypeInto(grid->Rules().PartyLineCount(), GridRules::kNameColumn, QString::fromUtf8("Caf\u00e9"),
                 Qt::Key_Return);
        QCOMPARE(parliament->parties.size(), std::size_t{3});
        QCOMPARE(services->log, Lines({}));
    }

    void aDragWithoutContinuousRecalcWritesOnlyAtTheRelease()
    {
        SetContinuousRecalc(false);
        Focus(Line("Labour"), GridRules::kSeatsColumn);
        ui::GridSlider* slider = grid->Slider();
        QCOMPARE(slider->Label(), QString("Labour/seats"));
        QCOMPARE(slider->value(), 4000);

        slider->setSliderDown(true);
        slider->setSliderPosition(4500);
        slider->setSliderPosition(5000);
        QCOMPARE(Party("Labour")->seats, 40);
        QCOMPARE(services->log, Lines({}));
        slider->setSliderDown(false);
        // The party's change moves the total: 50 of 110, and the thumb at that share.
        QCOMPARE(Party("Labour")->seats, 50);
        QCOMPARE(parliament->totalSeats, 110);
        QCOMPARE(services->log, Lines({"notify ws 112 Party Labour"}));
        QCOMPARE(slider->value(), 4545);
        QCOMPARE(CellShown(Line("Labour"), GridRules::kSeatsColumn), QString("50"));

        // Keys and page steps write at once, whatever the preference.
        services->log.clear();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(Party("Labour")->seats, 51); // 110 x 0.4645
        QCOMPARE(parliament->totalSeats, 111);
        QTest::keyClick(slider, Qt::Key_PageUp);
        QCOMPARE(Party("Labour")->seats, 62); // 111 x 0.5636
        QCOMPARE(parliament->totalSeats, 122);
        QCOMPARE(services->log, Lines({"notify ws 112 Party Labour", "notify ws 112 Party Labour"}));
        QCOMPARE(slider->Label(), QString("Labour/seats"));
    }

    void aDragWithContinuousRecalcWritesEveryStep()
    {
        SetContinuousRecalc(true);
        Focus(Line("Tories"), Column("Social"));
        ui::GridSlider* slider = grid->Slider();
        QCOMPARE(slider->Label(), QString("Tories/Social"));
        QCOMPARE(slider->value(), 8000);

        slider->setSliderDown(true);
        slider->setSliderPosition(2000);
        QCOMPARE(Locus("Tories", "Social")->position, 0.2);
        QCOMPARE(CellShown(Line("Tories"), Column("Social")), QString("-6.00"));
        slider->setSliderPosition(2500);
        QCOMPARE(Locus("Tories", "Social")->position, 0.25);
        slider->setSliderDown(false);
        QCOMPARE(services->log, Lines({"notify ws 115 Locus Social", "notify ws 112 Party Tories",
                                       "notify ws 115 Locus Social", "notify ws 112 Party Tories"}));

        // The mode button turns the cells and the slider to saliences.
        QTest::mouseClick(grid->ModeButton(), Qt::LeftButton);
        QCOMPARE(grid->ModeButton()->text(), QString("Saliences"));
        QCOMPARE(CellShown(Line("Tories"), Column("Social")), QString("4.00"));
        QCOMPARE(slider->Label(), QString("Tories/Social"));
        QCOMPARE(slider->value(), 7000);
        slider->setSliderDown(true);
        slider->setSliderPosition(1000);
        slider->setSliderDown(false);
        QCOMPARE(Locus("Tories", "Social")->salience, 0.1);
        QCOMPARE(Locus("Tories", "Social")->position, 0.25);
        QTest::mouseClick(grid->ModeButton(), Qt::LeftButton);
        QCOMPARE(grid->ModeButton()->text(), QString("Positions"));
    }

    void aMasterLegislatureStopsTheSliderAtOnceAndSendsNothing()
    {
        parliament->SetMaster(true);
        SetContinuousRecalc(true);
        Focus(Line("Labour"), GridRules::kSeatsColumn);
        ui::GridSlider* slider = grid->Slider();
        slider->setSliderDown(true);
        slider->setSliderPosition(6000);
        QCOMPARE(services->log, Lines({"box [Error] Cannot modify master object"}));
        QVERIFY(!slider->isSliderDown());
        QCOMPARE(slider->value(), 4000);
        QCOMPARE(Party("Labour")->seats, 40);
        QCOMPARE(parliament->totalSeats, 100);

        // A refused cell still tells the views, which show the model again.
        services->log.clear();
        TypeInto(Line("Labour"), GridRules::kSeatsColumn, "10", Qt::Key_Return);
        QCOMPARE(services->log, Lines({"box [Error] Cannot modify master object", "notify ws 112 Party Labour"}));
        QCOMPARE(CellShown(Line("Labour"), GridRules::kSeatsColumn), QString("40"));
    }

    void theSliderIsBlankedWhenTheFocusLeavesForAnotherWidget()
    {
        Focus(Line("Greens"), Column("Economy"));
        QCOMPARE(grid->Slider()->Label(), QString("Greens/Economy"));
        QCOMPARE(grid->Slider()->value(), 1000);
        grid->Slider()->setFocus();
        QTRY_VERIFY(grid->Slider()->hasFocus());
        QCOMPARE(grid->Slider()->Label(), QString("Greens/Economy"));
        Focus(Line("Greens"), Column("Economy"));
        grid->ModeButton()->setFocus();
        QTRY_VERIFY(grid->ModeButton()->hasFocus());
        QCOMPARE(grid->Slider()->Label(), QString("Greens/Economy"));

        Focus(Line("Greens"), Column("Economy"));
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        QCOMPARE(grid->Slider()->Label(), QString());
        QCOMPARE(grid->Slider()->value(), 0);
        QCOMPARE(grid->Rules().CurrentParty(), nullptr);
        // Blank, the slider changes nothing.
        grid->Slider()->setFocus();
        QTest::keyClick(grid->Slider(), Qt::Key_PageUp);
        QCOMPARE(grid->Slider()->value(), 0);
        QCOMPARE(services->log, Lines({}));

        // Back into the table, the current cell shows again.
        table()->setFocus();
        QTRY_COMPARE(grid->Slider()->Label(), QString("Greens/Economy"));
    }

    // Alt and a menu's letter take the focus from a cell whose text is refused:
    // the refusal's box waits until the menu bar has done with the key. Shown
    // while the menu opened, the box closed it under the menu bar, which then
    // went on with a menu that was gone and crashed.
    void aRefusedCellLeftForTheMenuBarShowsItsBoxAfterTheKey()
    {
        auto* bar = new QMenuBar(window.get());
        window->layout()->setMenuBar(bar);
        QMenu* menu = bar->addMenu("&Window");
        menu->addAction("&Cascade");
        bar->show();
        QtServices boxes;
        InstallServices(&boxes);
        QStringList seen;
        // The box is answered once it is up, by the loop it runs.
        QTimer answer;
        answer.setInterval(5);
        connect(&answer, &QTimer::timeout, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        answer.start();
        Focus(Line("Greens"), GridRules::kSeatsColumn);
        QTest::keyClick(table(), 'b');
        QLineEdit* editor = Editor();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(seen, QStringList());
        QTRY_COMPARE(seen, QStringList({"\"b\" is not a whole number."}));
        answer.stop();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        InstallServices(services.get());
        QCOMPARE(Party("Greens")->seats, 20);
        QVERIFY(!table()->Editing());
    }

    void changesMadeElsewhereShowInPlace()
    {
        QVERIFY(parliament->RenameParty(Party("Tories"), "Aardvark"));
        QCOMPARE(CellShown(2, GridRules::kNameColumn), QString("Aardvark"));
        QVERIFY(parliament->RemoveParty(Party("Greens"), true));
        QCOMPARE(table()->model()->rowCount(), 3);
        QCOMPARE(CellShown(0, GridRules::kNameColumn), QString("Labour"));
        QCOMPARE(CellShown(1, GridRules::kNameColumn), QString("Aardvark"));

        auto* abortion = new Dimension("Abortion", document.get(), parliament);
        QVERIFY(parliament->AddDimension(abortion, true));
        QCOMPARE(table()->model()->columnCount(), 5);
        QCOMPARE(table()->model()->headerData(4, Qt::Horizontal).toString(), QString("Abortion"));
        QVERIFY(parliament->RenameDimension(parliament->dimensions.at("Economy"), "Welfare"));
        QCOMPARE(table()->model()->headerData(2, Qt::Horizontal).toString(), QString("Welfare"));

        Locus("Labour", "Social")->position = 1.0;
        document->NotifyViews(vnLocusModified, Locus("Labour", "Social"));
        QCOMPARE(CellShown(0, Column("Social")), QString("10.00"));
        parliament->SetRangeMax(30);
        QCOMPARE(CellShown(0, Column("Social")), QString("30.00"));
    }

    // The picture in docs/screenshots, when DORVAK_SCREENSHOTS names a folder.
    void screenshot()
    {
        Focus(Line("Labour"), Column("Economy"));
        QCOMPARE(grid->Slider()->Label(), QString("Labour/Economy"));
        Snap("grid-view");
    }

  private:
    ui::GridTable* table() const { return grid->Table(); }
    ::Party* Party(const std::string& name) const { return parliament->parties.at(name); }
    ::Locus* Locus(const std::string& party, const std::string& dimension) const
    {
        return Party(party)->FindLocus(parliament->dimensions.at(dimension));
    }
    int Line(const std::string& party) const { return grid->Rules().LineOf(Party(party)); }
    int Column(const std::string& dimension) const
    {
        return grid->Rules().ColumnOf(parliament->dimensions.at(dimension));
    }
    QString CellShown(int line, int column) const
    {
        return table()->model()->index(line, column).data(Qt::DisplayRole).toString();
    }
    static void SetContinuousRecalc(bool on) { (*prefMap::Instance())["Tracking"].SetBool("ContinuousRecalc", on); }

    void Focus(int line, int column)
    {
        table()->setFocus();
        QTRY_VERIFY(table()->hasFocus());
        table()->setCurrentIndex(table()->model()->index(line, column));
    }

    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Types over the cell as a user would, then ends the edit with key; the
    // commit of Enter arrives through the event loop.
    void TypeInto(int line, int column, const QString& keys, Qt::Key key)
    {
        Focus(line, column);
        QTest::keyClick(table(), keys.at(0).toLatin1());
        QLineEdit* editor = Editor();
        QVERIFY(editor);
        for (const QChar c : keys.mid(1)) {
            if (c.unicode() < 0x80)
                QTest::keyClick(editor, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        QCOMPARE(editor->text(), keys);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        QVERIFY(!table()->Editing());
    }

    void EditAndConfirmUnchanged(int line, int column)
    {
        Focus(line, column);
        QTest::keyClick(table(), Qt::Key_F2);
        QLineEdit* editor = Editor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), CellShown(line, column));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    void EmptyAndConfirm(int line, int column)
    {
        Focus(line, column);
        QTest::keyClick(table(), Qt::Key_F2);
        QLineEdit* editor = Editor();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString());
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Saves the window when DORVAK_SCREENSHOTS names a folder.
    void Snap(const char* name)
    {
        const QString folder = qEnvironmentVariable("DORVAK_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QApplication::processEvents();
        QVERIFY(grid->grab().save(folder + "/" + name + ".png"));
    }

    std::unique_ptr<ScriptedServices> services;
    std::unique_ptr<DorvakDoc> document;
    Legislature* parliament = nullptr;
    std::unique_ptr<RecordingView> worksheet;
    ViewAttachment worksheetAttached;
    std::unique_ptr<QWidget> window;
    QLineEdit* elsewhere = nullptr;
    ui::GridView* grid = nullptr;
};

QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"
