// Renders each edit form on a small legislature into a PNG, to be looked at by hand: edit_forms_screenshots <folder>.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPixmap>

#include <cstdio>

#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "model/ExclusionRequests.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "ui/edit/EditLegForm.h"
#include "ui/edit/EditLocusForm.h"
#include "ui/edit/ExclusionForms.h"

namespace {

// Events are processed between show and grab so that the form is laid out and polished before it
// is drawn into the pixmap. A PNG that cannot be written gives a FAILED line and false, and the
// caller carries on.
bool Save(QWidget& form, const QDir& folder, const char* name)
{
    form.show();
    QApplication::processEvents();
    const QString path = folder.filePath(QString(name) + ".png");
    const bool saved = form.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    form.hide();
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication takes the options it knows out of argc, so the count is checked only after it
    // is constructed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    CreateWildcards();

    DocumentBase document;
    Legislature leg("Bundestag 2021", &document);
    leg.totalSeats = 736;
    leg.rangeMax = 10;
    leg.metric = 2;
    const auto dimension = [&](const char* name) {
        auto* d = new Dimension(name, &document, &leg);
        leg.AddDimension(d, false);
        return d;
    };
    Dimension* economy = dimension("Economy");
    dimension("Society");
    // A null holds leaves the portfolio without a dimension, as for Defence below.
    const auto portfolio = [&](const char* name, const char* holds) {
        auto* p = new Portfolio(name, &document, &leg);
        if (holds)
            p->AddDimension(new PtfDimension(holds, &document, p), false);
        leg.AddPortfolio(p, false);
        return p;
    };
    Portfolio* finance = portfolio("Finance", "Economy");
    Portfolio* interior = portfolio("Interior", "Society");
    portfolio("Defence", nullptr);
    const auto party = [&](const char* name, int seats) {
        auto* q = new Party(name, &document, &leg);
        q->seats = seats;
        leg.AddParty(q, false);
        return q;
    };
    Party* spd = party("Social Democrats", 206);
    Party* cdu = party("Christian Democrats", 197);
    Party* greens = party("Greens", 118);
    Party* fdp = party("Free Democrats", 92);
    party("Left", 39);
    partySet set;
    set.insert(greens);
    set.insert(cdu);
    leg.AddExcludedPartySet(set);
    // One cabinet has the wildcard party and the other names a party for both portfolios, so the
    // picture shows both kinds of row.
    leg.AddExcludedCabinet(Cabinet{{finance, fdp}, {interior, wildcardParty}});
    leg.AddExcludedCabinet(Cabinet{{finance, spd}, {interior, cdu}});
    // Positions are stored as a fraction of the range: on a scale from 0 to 10, 0.38 stands for
    // 3.80.
    spd->FindLocus(economy)->position = 0.38;

    // The &= below does not short-circuit, so a failed picture does not stop the later forms from
    // being drawn.
    bool ok = true;
    {
        EditLegRequest request(&leg);
        ui::EditLegForm form(request);
        ok &= Save(form, folder, "edit-legislature");
    }
    {
        EditLocusRequest request(spd->FindLocus(economy), &leg);
        ui::EditLocusForm form(request);
        ok &= Save(form, folder, "edit-locus");
    }
    {
        ExcludedPartiesRequest request(&leg);
        ui::ExcludedPartiesForm form(request);
        // With a row selected, the picture shows the form as it looks when an exclusion can be
        // removed.
        form.findChild<QListWidget*>("exclusionList")->setCurrentRow(0);
        ok &= Save(form, folder, "excluded-parties");
    }
    {
        ExcludedCabinetsRequest request(&leg);
        ui::ExcludedCabinetsForm form(request);
        ok &= Save(form, folder, "excluded-cabinets");
    }
    return ok ? 0 : 1;
}
