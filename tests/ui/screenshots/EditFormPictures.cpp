// Pictures of each edit form on a small legislature.
#include <QApplication>
#include <QListWidget>
#include <QPixmap>

#include <gtest/gtest.h>

#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "model/ExclusionRequests.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "ui/edit/EditLegForm.h"
#include "ui/edit/EditLocusForm.h"
#include "ui/edit/ExclusionForms.h"
#include "ui/screenshots/Pictures.h"

namespace {

// The form is shown and its pending events handled before the grab, so the layout has its final
// sizes. It is hidden afterwards, which leaves each form alone on the screen.
void Save(QWidget& form, const char* name)
{
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(PictureFolder() + name + ".png")) << name;
    form.hide();
}

} // namespace

TEST(EditFormPictures, EveryEditForm)
{
    // Has to run before wildcardParty goes into an excluded cabinet below.
    CreateWildcards();

    // Declared before the legislature, which is given its address, and so destroyed after it.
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
    // A null holds gives a portfolio without a dimension, as for Defence. Otherwise holds is the
    // name of a dimension, so the dimensions are added first.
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
    // The seats are set before the party is added. The five parties come to 206 + 197 + 118 + 92 +
    // 39 = 652 of the 736 seats.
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
    // One exclusion has the wildcard for the interior and the next names a party for both
    // portfolios, so the picture of the cabinets has a row of each kind.
    leg.AddExcludedCabinet(Cabinet{{finance, fdp}, {interior, wildcardParty}});
    leg.AddExcludedCabinet(Cabinet{{finance, spd}, {interior, cdu}});
    // The result of FindLocus() is used unchecked, so both the party and the dimension must have
    // been added by now. The same locus is opened in the edit-locus form below.
    spd->FindLocus(economy)->position = 0.38;

    {
        // Each request is declared before the form that refers to it, so the form goes first when
        // the block ends, and both are gone before the next form is built.
        EditLegRequest request(&leg);
        ui::EditLegForm form(request);
        Save(form, "edit-legislature");
    }
    {
        EditLocusRequest request(spd->FindLocus(economy), &leg);
        ui::EditLocusForm form(request);
        Save(form, "edit-locus");
    }
    {
        ExcludedPartiesRequest request(&leg);
        ui::ExcludedPartiesForm form(request);
        // Row 0 exists because a party set was excluded above; selecting it lets the picture show
        // the form with a current exclusion.
        form.findChild<QListWidget*>("exclusionList")->setCurrentRow(0);
        Save(form, "excluded-parties");
    }
    {
        ExcludedCabinetsRequest request(&leg);
        ui::ExcludedCabinetsForm form(request);
        Save(form, "excluded-cabinets");
    }
}
