// A small legislature on a recorded document, shared by the model's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "model/ExclusionRequests.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "support/CleanProcessState.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"

// Parl: dimensions Econ and Soc; portfolio Finance holds Econ, Interior holds Soc,
// Defence holds nothing; parties Left (40 seats), Right (35), Centre (25).
class ModelTest : public CleanProcessTest {
  protected:
    // The label "v" is what appears in each "notify v ..." line that the tests compare.
    ModelTest() : view(services, "v")
    {
        CreateWildcards();
        attached = doc.AttachView(&view);
    }

    // With false only the empty legislature is made: the member pointers are not set and Quiet is
    // not called, so such tests add their own members and clear the log themselves. Needs to run
    // before any of the Add helpers, which build on leg.
    Legislature& Build(bool withMembers = true)
    {
        leg = std::make_unique<Legislature>("Parl", &doc);
        if (!withMembers)
            return *leg;
        econ = AddDimension("Econ");
        soc = AddDimension("Soc");
        finance = AddPortfolio("Finance", {"Econ"});
        interior = AddPortfolio("Interior", {"Soc"});
        defence = AddPortfolio("Defence", {});
        left = AddParty("Left", 40);
        right = AddParty("Right", 35);
        centre = AddParty("Centre", 25);
        Quiet();
        return *leg;
    }

    // If parties already exist, each new locus is still logged despite the false, so a test that
    // checks the log has to call Quiet afterwards.
    Dimension* AddDimension(const std::string& name)
    {
        auto* d = new Dimension(name, &doc, leg.get());
        EXPECT_TRUE(leg->AddDimension(d, false));
        return d;
    }

    // The jurisdiction is filled before the portfolio joins the legislature. An empty list gives a
    // portfolio that holds nothing, like Defence.
    Portfolio* AddPortfolio(const std::string& name, const std::vector<std::string>& dims)
    {
        auto* p = new Portfolio(name, &doc, leg.get());
        for (const std::string& d : dims)
            EXPECT_TRUE(p->AddDimension(new PtfDimension(d, &doc, p), false));
        EXPECT_TRUE(leg->AddPortfolio(p, false));
        return p;
    }

    Party* AddParty(const std::string& name, int seats)
    {
        auto* q = new Party(name, &doc, leg.get());
        q->seats = seats;
        EXPECT_TRUE(leg->AddParty(q, false));
        return q;
    }

    // Forgets what building logged and clears the dirty flag.
    void Quiet()
    {
        services.log.clear();
        doc.SetDirty(false);
    }

    std::vector<std::string> Log() const { return services.log; }

    // Members are destroyed in reverse order, so the order here matters: the legislature goes
    // first, then the attachment, and only then the view, the document and the services they use.
    ScriptedServices services;
    DocumentBase doc;
    RecordingView view;
    ViewAttachment attached;
    std::unique_ptr<Legislature> leg;
    // Plain pointers to members of leg, null until a full Build. They do not follow later changes:
    // after leg is reset they dangle until Build runs again.
    Dimension* econ = nullptr;
    Dimension* soc = nullptr;
    Portfolio* finance = nullptr;
    Portfolio* interior = nullptr;
    Portfolio* defence = nullptr;
    Party* left = nullptr;
    Party* right = nullptr;
    Party* centre = nullptr;
};

using Lines = std::vector<std::string>;

// Every name, key, jurisdiction, seat and locus of a legislature, for "nothing changed".
inline std::string Snapshot(const Legislature& l)
{
    // Each entry pairs the map key with the object's own name, as in "D:Econ=Econ;", so a rename
    // that reached only one of them shows.
    std::string s = l.Name() + (l.IsMaster() ? " master" : "") + ";";
    for (const auto& [n, d] : l.dimensions)
        s += "D:" + n + "=" + d->Name() + ";";
    for (const auto& [n, p] : l.portfolios) {
        s += "P:" + n + "=" + p->Name() + "[";
        for (const auto& [k, e] : p->jurisdiction)
            s += k + "=" + e->Name() + ",";
        s += "];";
    }
    for (const auto& [n, q] : l.parties) {
        s += "Q:" + n + "=" + q->Name() + "/" + q->abbreviation + "/" + std::to_string(q->seats) + "[";
        for (const auto& [d, lc] : q->loci)
            s += d->Name() + ":" + lc->Name() + "(" + std::to_string(lc->position) + "," +
                 std::to_string(lc->salience) + "),";
        s += "];";
    }
    s += "ranges " + std::to_string(l.rangeMin) + ".." + std::to_string(l.rangeMax);
    // Exclusions are compared by count alone, cabinets first, so swapping one for another goes
    // unnoticed. Seat total, threshold values, metric and colours are not recorded either.
    s += " excl " + std::to_string(l.excludedCabinets.size()) + "/" + std::to_string(l.excludedPartySets.size());
    return s;
}
