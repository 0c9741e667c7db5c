// The rules of the "Program Options" sheet and its four pages, over the preference store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "settings/Preferences.h"

enum class OptionControlKind { Edit, CheckBox, RadioButton };

// One control of a page, bound to a key of the page's section.
struct OptionControl {
    int id;
    OptionControlKind kind;
    // A button's own text, an edit's label; the first button of a radio pair
    // may have a label of its own for the pair.
    const char* text;
    const char* label;
    const char* key;
    // The other button of a radio pair; 0 for other controls.
    int partner;
    // The second button of a pair: checked when the key is not "true", never read.
    bool negated;
    // A change of the control marks its page changed.
    bool marksChanged;
    // The text must be a whole number when the page is applied, from least to
    // most: what the preference's reader takes without cutting it down.
    bool numeric;
    std::int64_t least = std::numeric_limits<std::int32_t>::min();
    std::int64_t most = std::numeric_limits<std::int32_t>::max();
};

struct OptionPage {
    int dialogId;
    const char* caption;
    const char* section;
    // In the order the page fills and applies them.
    std::vector<OptionControl> controls;

    const OptionControl& Control(int id) const;
};

// The four pages in the order of their tabs.
const std::vector<OptionPage>& OptionPages();

// The sheet may open only while no run is in progress.
bool CanEditOptions();

// One page while the sheet is open: what its controls show, and its section as it
// was when the sheet opened.
class OptionPageState {
  public:
    OptionPageState(const OptionPage& page, Preferences& section);

    const OptionPage& Page() const { return *page; }
    bool Shown() const { return shown; }
    bool Changed() const { return changed; }

    // The first showing fills the controls from the section. Filling an edit
    // raises the edit's change as typing does, so a page with an edit that marks
    // is changed once shown.
    void Show();

    const std::string& Text(int id) const;
    bool Checked(int id) const;

    // The user types text into an edit, or clicks a button that is then checked
    // or not; a radio button clicked is checked and its partner unchecked.
    void Type(int id, const std::string& text);
    void Click(int id, bool checked);

    // The first numeric edit whose text is not a whole number in its range; null when none.
    const OptionControl* Refusal() const;

    // Writes every control, but the second of a radio pair, into the live
    // section: texts exactly as they stand, flags as "true" or "false".
    void Apply();

    // The live section becomes again what it was when the sheet opened, every
    // key of it, and the controls are filled again.
    void Reset();

    void MarkUnchanged() { changed = false; }

  private:
    void Fill();
    void Mark(const OptionControl& control);

    const OptionPage* page;
    Preferences* section;
    Preferences saved;
    std::map<int, std::string> texts;
    std::map<int, bool> checks;
    bool shown = false;
    bool changed = false;
};

// The modal sheet: its pages, which have been shown, and its buttons.
class OptionsSheetState {
  public:
    // Each page takes its copy of its section (made when missing); the sheet opens
    // on the first page.
    explicit OptionsSheetState(prefMap& store = *prefMap::Instance());

    std::size_t PageCount() const { return pages.size(); }
    OptionPageState& Page(std::size_t index) { return pages.at(index); }
    const OptionPageState& Page(std::size_t index) const { return pages.at(index); }

    std::size_t CurrentPage() const { return current; }
    void ShowPage(std::size_t index);

    // Apply is available while a page is marked changed; Cancel until the first
    // Apply, after which OK reads "Close".
    bool ApplyEnabled() const;
    bool CancelEnabled() const { return !applied; }
    std::string OkText() const { return applied ? "Close" : "OK"; }

    // Applies every page that has been shown. A numeric field that holds no whole
    // number in its range is refused first with an error box naming it: the sheet
    // goes to its page, nothing is stored, and the result is false.
    bool Apply();
    // Apply, and true when the sheet may close.
    bool Ok() { return Apply(); }
    // Resets every page that has been shown; the sheet closes.
    void Cancel();

    // The field of the last refusal; 0 when there was none.
    int RefusedControl() const { return refused; }

  private:
    std::vector<OptionPageState> pages;
    std::size_t current = 0;
    bool applied = false;
    int refused = 0;
};
