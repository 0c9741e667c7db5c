// The worksheet without its widgets: the current legislature, the commands on it, tracking and the point sets.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/Cabinet.h"
#include "model/DocumentBase.h"
#include "ui/worksheet/rules/KeptPoint.h"

class Dimension;
class DorvakDoc;
class Legislature;
class nPoint;

namespace ui {

// What the worksheet asks the user for its commands. Each answers true when the
// user's OK was accepted; only then is the answer written.
class WorksheetInputs {
  public:
    virtual ~WorksheetInputs();
    // One party for every portfolio with a jurisdiction; cabinet comes empty.
    virtual bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) = 0;
    // A locus of the point's own on every dimension under some jurisdiction.
    virtual bool AskOffLatticePoint(Legislature& legislature, nPoint& point) = 0;
    // The X dimension (always set on true), the Y dimension (set only when one
    // was chosen) and whether the graph shows positions.
    virtual bool AskGraphDimensions(Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions) = 0;
};

// The five tracking switches, in the order of the recalculation.
enum class Track { Strong, DDM, Holdout, StatusQuo, OffLattice };
inline constexpr std::array<Track, 5> kTrackingOrder = {Track::Strong, Track::DDM, Track::Holdout, Track::StatusQuo,
                                                        Track::OffLattice};

// The state and the rules of one worksheet, as the first view of its document.
// Tracked points and the point sets are kept by their coordinates, so nothing
// here points into a legislature that has left the document or into a
// simulation's working copy.
class WorksheetRules : public DocumentView {
  public:
    // Attaches itself to document, which it must be the first view of.
    WorksheetRules(DorvakDoc& document, WorksheetInputs& inputs);
    ~WorksheetRules() override;
    WorksheetRules(const WorksheetRules&) = delete;
    WorksheetRules& operator=(const WorksheetRules&) = delete;

    // Detaches from the document and forgets everything of it.
    void Release();
    DorvakDoc* Document() const { return document; }

    // The investigate commands, the tracking switches, new graph and simulate.
    static bool IsCommand(int id);
    // Runs one of them; while a run is going nothing starts.
    void RunCommand(int id);

    void CmInvestigate(int id);
    void CmInvestigateStatusQuo();
    void CmInvestigateOffLattice();
    void CmNewGraph();
    void CmSimulate();
    void CmTrack(Track kind);

    // "Party Weight Discrepancy": true when the seats add up to the total (in
    // 64 bits), or the user chose OK; false without a current legislature.
    bool CheckPartyWeights();
    // The question's text for a sum and a total.
    static std::string PartyWeightQuestion(std::int64_t sum, std::int64_t total);

    // The tracked point completed over the current legislature's dimensions,
    // then x and y (either may be null) placed at these fractions of the range;
    // a master legislature refuses each coordinate with its box. Marks the
    // legislature, and so the document, modified.
    void SetOffLatticePoint(Dimension* x, double xFraction, Dimension* y, double yFraction);
    // Moves the tracked point on dimension while a graph drags it; false, after
    // the master box, when its legislature is master.
    bool MoveTrackedPoint(Dimension* dimension, double fraction);

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    // Everything but the recalculation (112), the drag (132) and a deleted
    // legislature (102), which send notifications of their own.
    bool OnlyWatches(int code) const override;

    // What the graphs read.
    Legislature* CurrentLegislature() const { return currentLegislature; }
    bool Tracking(Track kind) const { return switches[Index(kind)]; }
    bool AnyTracking() const;
    const Cabinet& TrackedCabinet() const { return trackedCabinet; }
    const KeptPoint& TrackedPoint() const { return trackedPoint; }
    const std::vector<KeptPoint>& StrongPoints() const { return strongPoints; }
    const std::vector<KeptPoint>& StrongEmptyPoints() const { return strongEmptyPoints; }
    const std::vector<KeptPoint>& DDMPoints() const { return ddmPoints; }
    const std::vector<KeptPoint>& DDMEmptyPoints() const { return ddmEmptyPoints; }
    const std::vector<KeptPoint>& HoldoutPoints() const { return holdoutPoints; }
    const std::vector<KeptPoint>& DvkPoints() const { return dvkPoints; }

    // One item of the tracking popup of a graph.
    struct TrackingItem {
        int id;
        const char* text;
        bool checked;
    };
    // The popup's items in its order, each checked from its switch.
    std::vector<TrackingItem> TrackingMenu() const;
    // The command and the popup text of a switch, and the notification sent
    // when it is switched off.
    static int CommandOf(Track kind);
    static const char* PopupText(Track kind);
    static int OffNotification(Track kind);

    // Makes the graph of the new-graph command once its dialog was accepted;
    // without it there is no graphic view to make.
    std::function<void(Dimension* x, Dimension* y, bool positions)> makeGraph;

  private:
    static std::size_t Index(Track kind) { return static_cast<std::size_t>(kind); }

    void RecalcTracking();
    // Runs one switched-on kind silently; false when it was refused with a box.
    bool RunTracked(Track kind);
    // Turns a kind off with its notifications, as its command does.
    void SwitchOff(Track kind);
    // The status quo and the off-lattice point share the majority-preferred set:
    // when one of them went off and emptied it, the other, if on, fills it again.
    void RefillSharedSet(Track gone);
    // A tracked cabinet that no longer fits is dropped, a tracked point is
    // made to fit the current dimensions.
    void FitTrackedToCurrent();
    bool CabinetFits(const Legislature& legislature) const;
    void CompleteTrackedPoint();
    void LegislatureDeleted(Legislature* legislature);
    void DimensionDeleted(Dimension* dimension);
    // A point notification that counts: a point, not from a working copy, not
    // during the worksheet's own simulation.
    bool Collects(const NotifyArg& arg) const;
    void Notify(int code);

    DorvakDoc* document;
    WorksheetInputs& inputs;
    ViewAttachment attachment;

    std::array<bool, 5> switches{};
    Cabinet trackedCabinet;
    KeptPoint trackedPoint;
    // The legislature whose dimensions the tracked point was made over.
    Legislature* trackedPointLegislature = nullptr;
    Legislature* currentLegislature = nullptr;
    std::vector<KeptPoint> strongPoints;
    std::vector<KeptPoint> strongEmptyPoints;
    std::vector<KeptPoint> ddmPoints;
    std::vector<KeptPoint> ddmEmptyPoints;
    std::vector<KeptPoint> holdoutPoints;
    std::vector<KeptPoint> dvkPoints;

    bool simulating = false;
    bool recalculating = false;
};

} // namespace ui
