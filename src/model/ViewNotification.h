// View notification codes and their argument.
#pragma once

class EditObject;
class nPoint;

enum ViewNotification : int {
    vnLegislatureAdded = 101,
    vnLegislatureDeleted = 102,
    vnLegislatureModified = 103,
    vnDimensionAdded = 104,
    vnDimensionDeleted = 105,
    vnDimensionModified = 106,
    vnPortfolioAdded = 107,
    vnPortfolioDeleted = 108,
    vnPortfolioModified = 109,
    vnPartyAdded = 110,
    vnPartyDeleted = 111,
    vnPartyModified = 112,
    vnLocusAdded = 113,
    vnLocusDeleted = 114,
    vnLocusModified = 115,
    vnPtfDimensionAdded = 116,
    vnPtfDimensionDeleted = 117,
    vnPtfDimensionModified = 118,
    vnCurrentLegislature = 119,
    vnCurrentParty = 120,
    vnCurrentPortfolio = 121,
    vnStrongPoint = 122,
    vnStrongPointEmptyDorvak = 123,
    vnStrongStart = 124,
    vnDDMPoint = 125,
    vnDDMPointEmptyDorvak = 126,
    vnDDMStart = 127,
    vnHoldoutPoint = 128,
    vnHoldoutStart = 129,
    vnTrackingChanged = 130,
    vnGraphRender = 131,
    vnDragMoved = 132,
    vnDvkPoint = 133,
    vnDvkStart = 134,
    vnTrackedPointMoved = 136,
    vnStatusQuo = 137,
};

enum class NotifyArgKind { None, Object, Point };

// What a code carries, by the table of codes.
NotifyArgKind ArgumentKind(int code);

// The one argument of a notification: a model object, a point, or nothing. A
// point lives only while the notification is delivered; a view copies it.
struct NotifyArg {
    EditObject* object = nullptr;
    const nPoint* point = nullptr;

    NotifyArg() = default;
    NotifyArg(EditObject* o) : object(o) {}
    NotifyArg(const nPoint* p) : point(p) {}
};
