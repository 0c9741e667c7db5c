// The graph tests' document: the fixture file with a worksheet and a recording view, and tracking switched on.
#include "ui/graph/rules/GraphFixture.h"

#include "model/Wildcards.h"
#include "ui/frame/rules/Commands.h"

// Builds the document the graph tests run on and checks how party names are placed and coloured in
// a graph's content. The constructor opens the fixture file, gives it a worksheet and then a
// recorder, and makes "Plain" current; later changes go through the same notifications and
// worksheet commands. LabelFaults only reads the scene and returns its findings as text.
std::string GraphFixturePath()
{
    return std::string(DORVAK_TEST_DATA) + "/graph/graphs.sav";
}

std::vector<std::string> LabelFaults(const ui::GraphRules& graph)
{
    using namespace ui;
    const Scene scene = graph.ContentScene();
    // Each party drawn gives its square, then its two lines; its name comes later, in the same order.
    std::vector<GraphRect> squares;
    std::vector<SceneLabel> labels;
    for (const SceneItem& item : scene) {
        // A party's square is recognised by its width of 8 alone, so another fill of that width
        // would be counted as a square.
        if (const auto* fill = std::get_if<SceneFill>(&item); fill && fill->rect.Width() == 8)
            squares.push_back(fill->rect);
        if (const auto* label = std::get_if<SceneLabel>(&item))
            labels.push_back(*label);
    }
    std::vector<std::string> faults;
    // Names and squares are paired by index below, so unequal counts end the check here.
    if (squares.size() != labels.size())
        return {std::to_string(squares.size()) + " squares, " + std::to_string(labels.size()) + " names"};
    const int side = graph.Layout().Side();
    const auto text = [](const GraphRect& r) {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
               std::to_string(r.bottom) + ")";
    };
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const GraphRect& box = labels[i].box;
        const std::string name = labels[i].text + " " + text(box);
        // The middle of the square is the row of the party's line: a square from 36 to 44 gives
        // 40, tested as a strip one pixel high across the plot.
        const int y = (squares[i].top + squares[i].bottom) / 2;
        if (Meet(box, squares[i]))
            faults.push_back(name + " meets its square " + text(squares[i]));
        if (Meet(box, GraphRect{0, y, side, y + 1}))
            faults.push_back(name + " meets its line at " + std::to_string(y));
        // Right and bottom are exclusive, so a box ending exactly at side is still inside.
        if (box.left < 0 || box.top < 0 || box.right > side || box.bottom > side)
            faults.push_back(name + " reaches out of the plot of side " + std::to_string(side));
        if (ContrastOnWhite(labels[i].colour) < 3.0)
            faults.push_back(name + " has a contrast of " + std::to_string(ContrastOnWhite(labels[i].colour)));
        // Looking only at earlier names reports each meeting pair once.
        for (std::size_t j = 0; j < i; ++j)
            if (Meet(box, labels[j].box))
                faults.push_back(name + " meets " + labels[j].text + " " + text(labels[j].box));
    }
    return faults;
}

GraphDocument::GraphDocument(ScriptedServices& services) : recorder(services, "views")
{
    CreateWildcards();
    SetQuietInvestigations();
    SetPreference("Tracking", "ContinuousRecalc", "false");
    SetPreference("Tracking", "DisplayCutoffs", "false");
    document.Open(GraphFixturePath());
    worksheet = std::make_unique<ui::WorksheetRules>(document, inputs);
    recorded = document.AttachView(&recorder);
    MakeCurrent("Plain");
    services.log.clear();
}

GraphDocument::~GraphDocument()
{
    // The views go in the reverse of the order they came in, both while the document still exists.
    recorded.Detach();
    worksheet.reset();
}

void GraphDocument::MakeCurrent(const std::string& name)
{
    document.NotifyViews(vnCurrentLegislature, Named(name));
}

void GraphDocument::TrackOn(ui::Track kind, const std::string& party)
{
    // The answer must be in place before the command runs, as a dialog without a function counts
    // as cancelled. The party's name is captured by copy because the function stays in inputs
    // after this call.
    if (kind == ui::Track::StatusQuo)
        inputs.cabinet_ = [party](Legislature& legislature, Cabinet& cabinet) {
            for (Portfolio* portfolio : legislature.LatticePortfolios())
                cabinet[portfolio] = legislature.parties.at(party);
            return true;
        };
    worksheet->RunCommand(ui::WorksheetRules::CommandOf(kind));
}
