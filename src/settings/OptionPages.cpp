// The option pages: their controls, filling, change marking, applying and resetting.
#include "settings/OptionPages.h"

#include <stdexcept>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "platform/Services.h"

namespace {

using enum OptionControlKind;

// The field's name in a message: its label without the mnemonic and the colon.
std::string FieldName(const OptionControl& control)
{
    // "Default data &path:" gives "Default data path", and "Metric:" gives "Metric".
    std::string name;
    for (const char* c = control.label; *c; ++c)
        if (*c != '&' && *c != ':')
            name += *c;
    return name;
}

const std::string kEmpty;

// "Metric must be a whole number of 1 or more, not "0"."
std::string RefusalText(const OptionControl& control, const std::string& text)
{
    std::string whole = "a whole number";
    // The bound is named only for a control that sets its own least; the default, the smallest
    // 32-bit value, leaves the plain "a whole number".
    if (control.least > std::numeric_limits<std::int32_t>::min())
        whole += " of " + std::to_string(control.least) + " or more";
    return FieldName(control) + " must be " + whole + ", not \"" + text + "\".";
}

} // namespace

const OptionControl& OptionPage::Control(int id) const
{
    // Only this page's controls are searched, so another page's id throws too. Type and Click look
    // the control up first, so that such an id throws before they store anything.
    for (const OptionControl& control : controls)
        if (control.id == id)
            return control;
    throw std::out_of_range("no option control " + std::to_string(id));
}

const std::vector<OptionPage>& OptionPages()
{
    // Built on the first call and constant from then on: each OptionPageState keeps a pointer to
    // its page, and Refusal hands out pointers to its controls.
    static const std::vector<OptionPage> pages = {
        {1900,
         "Data and Results",
         "Program",
         {
             {1901, Edit, "", "Default data &path:", "DataFilePath", 0, false, true, false},
             {1902, CheckBox, "Warn if pre-V5.0 data format", "", "WarnIfPreV5", 0, false, true, false},
             {1903, Edit, "", "Results edit string:", "ResultsEditorString", 0, false, true, false},
         }},
        {1910,
         "Investigations",
         "Investigations",
         {
             // Every investigation refuses a metric below 1.
             {1915, Edit, "", "Metric:", "Metric", 0, false, true, true, 1},
             {1916, RadioButton, "Contender sets only", "", "ContenderSetsOnly", 1917, false, true, false},
             {1917, RadioButton, "Full Dorvaks", "", "ContenderSetsOnly", 1916, true, true, false},
             {1913, CheckBox, "Display current point", "", "DisplayStatusQuo", 0, false, true, false},
             {1912, CheckBox, "Display comparison points", "", "DisplayPretender", 0, false, true, false},
             {1911, CheckBox, "Seek holdouts in batch runs", "", "HoldoutsInBatchRuns", 0, false, true, false},
         }},
        {1930,
         "Tracking",
         "Tracking",
         {
             {1931, CheckBox, "Continuous Recalculation", "", "ContinuousRecalc", 0, false, false, false},
             {1932, CheckBox, "Display Indifference Curves", "", "DisplayCutoffs", 0, false, false, false},
         }},
        {1920,
         "Simulations",
         "Simulations",
         {
             {1921, Edit, "", "Default cases:", "SimulationCount", 0, false, true, true},
             {1925, CheckBox, "Display summary statistics", "", "DisplaySummaryStats", 0, false, false, false},
             {1922, CheckBox, "Normalise seat totals", "", "NormaliseSeats", 0, false, false, false},
             {1923, RadioButton, "Automatic", "Seed value:", "AutomaticSeedValue", 1924, false, false, false},
             {1924, RadioButton, "Ask user", "", "AutomaticSeedValue", 1923, true, false, false},
         }},
    };
    return pages;
}

bool CanEditOptions()
{
    return !BusyScope::Active();
}

// saved copies the whole section before the sheet changes it, while section points to the live
// one, which must outlive this object.
OptionPageState::OptionPageState(const OptionPage& page_, Preferences& section_)
    : page(&page_), section(&section_), saved(section_)
{
}

void OptionPageState::Show()
{
    // A page shown again keeps what was typed but not yet applied; a second filling would replace
    // it with the stored values.
    if (shown)
        return;
    shown = true;
    Fill();
}

void OptionPageState::Fill()
{
    for (const OptionControl& control : page->controls) {
        if (control.kind == Edit) {
            // Looked up with find, because [] would enter a missing key into the live section.
            const auto found = section->find(control.key);
            texts[control.id] = found != section->end() ? found->second : std::string();
            Mark(control);
        } else {
            // Both buttons of a pair read one key, and the negated one turns it round. With
            // ContenderSetsOnly "true", 1916 is checked (true != false) and 1917 is not (true !=
            // true); a missing key reads as false and checks 1917.
            checks[control.id] = section->GetBool(control.key) != control.negated;
        }
    }
}

const std::string& OptionPageState::Text(int id) const
{
    // The result is a reference, so an id without a text yet gets the lasting kEmpty and not a
    // temporary.
    const auto found = texts.find(id);
    return found != texts.end() ? found->second : kEmpty;
}

bool OptionPageState::Checked(int id) const
{
    const auto found = checks.find(id);
    return found != checks.end() && found->second;
}

void OptionPageState::Type(int id, const std::string& text)
{
    const OptionControl& control = page->Control(id);
    texts[id] = text;
    Mark(control);
}

void OptionPageState::Click(int id, bool checked)
{
    const OptionControl& control = page->Control(id);
    // A radio button clicked is checked whatever the argument says, which keeps exactly one of the
    // pair checked.
    if (control.kind == RadioButton) {
        checks[id] = true;
        checks[control.partner] = false;
    } else {
        checks[id] = checked;
    }
    Mark(control);
}

void OptionPageState::Mark(const OptionControl& control)
{
    if (control.marksChanged)
        changed = true;
}

const OptionControl* OptionPageState::Refusal() const
{
    // The parsed number is dropped, since Apply stores the text itself. A Metric of "0" is refused
    // because its least is 1.
    for (const OptionControl& control : page->controls) {
        std::int64_t number = 0;
        if (control.numeric && !ParseWholeIn(Text(control.id), control.least, control.most, number))
            return &control;
    }
    return nullptr;
}

void OptionPageState::Apply()
{
    // Nothing is checked here, so Refusal must have given null before. The negated button is
    // passed over because its partner writes the same key: with 1917 checked, 1916 stores "false",
    // and writing 1917 too would turn that into "true".
    for (const OptionControl& control : page->controls) {
        if (control.kind == Edit)
            (*section)[control.key] = Text(control.id);
        else if (!control.negated)
            section->SetBool(control.key, Checked(control.id));
    }
}

void OptionPageState::Reset()
{
    *section = saved;
    // Fill reads the live section, so it has to follow the assignment.
    Fill();
}

OptionsSheetState::OptionsSheetState(prefMap& store)
{
    // A reference to a map's entry stays valid while further sections are entered, so the pointers
    // kept by earlier pages hold.
    for (const OptionPage& page : OptionPages())
        pages.emplace_back(page, store[page.section]);
    ShowPage(0);
}

void OptionsSheetState::ShowPage(std::size_t index)
{
    current = index;
    pages.at(index).Show();
}

bool OptionsSheetState::ApplyEnabled() const
{
    for (const OptionPageState& page : pages)
        if (page.Changed())
            return true;
    return false;
}

bool OptionsSheetState::Apply()
{
    refused = 0;
    // All shown pages are checked before the first is written; a refusal on the last page thus
    // leaves the earlier ones unstored as well.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].Shown())
            continue;
        if (const OptionControl* field = pages[i].Refusal()) {
            ShowPage(i);
            refused = field->id;
            ShowError(RefusalText(*field, pages[i].Text(field->id)));
            return false;
        }
    }
    for (OptionPageState& page : pages) {
        // A page not yet shown has no texts or checks, and applying it would store empty texts and
        // "false" over its settings.
        if (!page.Shown())
            continue;
        page.Apply();
        page.MarkUnchanged();
    }
    applied = true;
    return true;
}

void OptionsSheetState::Cancel()
{
    for (OptionPageState& page : pages)
        if (page.Shown())
            page.Reset();
}
