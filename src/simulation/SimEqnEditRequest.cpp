// The data and rules of the dialog "Edit Simulation Equations".
#include "simulation/SimEqnEditRequest.h"

#include <algorithm>

#include "common/Messages.h"
#include "model/Legislature.h"

namespace {

// The input box takes at most this buffer less two characters.
constexpr int kEquationBuffer = 512;

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool ListOrder(const std::string& a, const std::string& b)
{
    const auto lowerLess = [](char x, char y) {
        return static_cast<unsigned char>(Lower(x)) < static_cast<unsigned char>(Lower(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess))
        return false;
    return a < b;
}

template <typename Map> std::vector<std::string> ListItems(const Map& members)
{
    std::vector<std::string> items{"*"};
    for (const auto& [name, member] : members)
        items.push_back(name);
    std::stable_sort(items.begin(), items.end(), ListOrder);
    return items;
}

// The selected text, or null when nothing (or an empty text) is selected.
const std::string* Selected(const std::vector<std::string>& items, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size() || items[index].empty())
        return nullptr;
    return &items[index];
}

// The key of the selected row: the wildcard for "*", else the member of that
// name. False when the handler is to end; an unknown name has been reported.
template <typename Member, typename Map>
bool ChooseKey(const std::vector<std::string>& items, int index, const Map& members, Member* wildcard,
               const char* refusal, Member*& key)
{
    const std::string* text = Selected(items, index);
    if (!text)
        return false;
    if (*text == "*") {
        key = wildcard;
        return key != nullptr;
    }
    const auto found = members.find(*text);
    if (found == members.end()) {
        ShowError(refusal);
        return false;
    }
    key = found->second;
    return true;
}

// Shows text in the input box and replaces it on OK. A stored equation longer
// than the box usually takes gets a box that holds it whole, so that OK on an
// unchanged text cannot cut it.
bool AskEquation(const char* caption, std::string& text)
{
    const auto buffer = static_cast<int>(std::max<std::size_t>(kEquationBuffer, text.size() + 2));
    return InputString(caption, "Edit Equation", text, buffer) == AnswerOk;
}

} // namespace

SimEqnEditRequest::SimEqnEditRequest(Legislature* legislature)
    : legislature(legislature), partyItems(ListItems(legislature->parties)),
      dimensionItems(ListItems(legislature->dimensions))
{
}

std::string SimEqnEditRequest::Describe() const
{
    const auto join = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : "|") + item;
        return text;
    };
    return "parties=" + join(partyItems) + " party=" + std::to_string(partyIndex) +
           " dimensions=" + join(dimensionItems) + " dimension=" + std::to_string(dimensionIndex);
}

void SimEqnEditRequest::EditWeights()
{
    Party* party = nullptr;
    if (!ChooseKey(partyItems, partyIndex, legislature->parties, wildcardParty, "Unrecognized party selection", party))
        return;
    const auto found = legislature->weightEquations.find(party);
    std::string text = found == legislature->weightEquations.end() ? kDefaultWeightEquation : found->second;
    if (!AskEquation("Edit Party Equation", text))
        return;
    legislature->weightEquations[party] = text;
    // No master test: equations stay editable on a master legislature. The
    // mark makes the document ask to save the edit.
    legislature->SetModified(true);
}

namespace {

void EditDimensionEquation(SimEqnEditRequest& request, PartyDimensionEquations& equations, const char* fallback,
                           const char* caption)
{
    Legislature* legislature = request.legislature;
    Party* party = nullptr;
    if (!ChooseKey(request.partyItems, request.partyIndex, legislature->parties, wildcardParty,
                   "Unrecognized party selection", party))
        return;
    Dimension* dimension = nullptr;
    if (!ChooseKey(request.dimensionItems, request.dimensionIndex, legislature->dimensions, wildcardDimension,
                   "Unrecognized dimension selection", dimension))
        return;
    std::string text = fallback;
    if (const auto row = equations.find(party); row != equations.end()) {
        if (const auto found = row->second.find(dimension); found != row->second.end())
            text = found->second;
    }
    if (!AskEquation(caption, text))
        return;
    equations[party][dimension] = text;
    legislature->SetModified(true);
}

} // namespace

void SimEqnEditRequest::EditPositions()
{
    EditDimensionEquation(*this, legislature->positionEquations, kDefaultPositionEquation, "Edit Position Equation");
}

void SimEqnEditRequest::EditSaliences()
{
    EditDimensionEquation(*this, legislature->salienceEquations, kDefaultSalienceEquation, "Edit Salience Equation");
}

void RunSimEqnEditDialog(Legislature* legislature)
{
    SimEqnEditRequest request(legislature);
    CurrentServices().RunDialog(request);
}
