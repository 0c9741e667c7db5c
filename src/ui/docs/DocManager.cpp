// The document manager: New, Open, Save, Save As, Revert, Close and the question about unsaved changes.
#include "ui/docs/DocManager.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <filesystem>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "simulation/SimulationFiles.h"
#include "ui/TextCodec.h"
#include "ui/docs/DataFileCheck.h"
#include "ui/docs/LegislatureListView.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"

namespace ui {

namespace fs = std::filesystem;

// A document that tells its manager when its dirty flag changes, so that the
// captions and the commands follow.
class ManagedDocument final : public DorvakDoc {
  public:
    explicit ManagedDocument(DocManager& manager_) : manager(manager_) {}

    // The flag is read before the base class changes it, so that setting the value it already has
    // tells the manager nothing. Only a real change refreshes the captions and commands.
    void SetDirty(bool value) override
    {
        const bool was = IsDirty();
        DorvakDoc::SetDirty(value);
        if (adopted && was != value)
            manager.DocumentChanged(*this);
    }

    // False while a document is still being created or read, when the manager holds no entry for
    // it. Adopt sets it, and from then on changes of the dirty flag are reported.
    bool adopted = false;

  private:
    DocManager& manager;
};

// One open document with its views, in the order they were added; that order gives the numbers in
// the captions. The entry owns the document, while the views are plain pointers that the frame
// shows and discards. Entries are held by pointer, so an Entry* stays good while others are added
// or removed.
struct DocManager::Entry {
    std::unique_ptr<ManagedDocument> document;
    std::vector<ChildView*> views;
};

namespace {

// The path is tidied as text only, without following links: "/home/a/../b.sav" becomes
// "/home/b.sav". If the current folder cannot be found, the path comes back as given.
std::string Absolute(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

// All three callbacks capture this manager, so the destructor has to take them back before the
// object is gone.
DocManager::DocManager(MainFrame& frame_) : frame(frame_)
{
    frame.canCloseView = [this](ChildView* view) { return ViewClosing(view); };
    frame.closeAllDocuments = [this] { return CloseAll(); };
    SetOpenDataFilesSource([this] { return OpenDataFiles(); });
}

DocManager::~DocManager()
{
    SetOpenDataFilesSource({});
    // Views that outlive the manager must not keep pointers to its documents.
    for (auto& entry : entries)
        for (ChildView* view : entry->views)
            view->ReleaseDocument();
    frame.canCloseView = nullptr;
    frame.closeAllDocuments = nullptr;
}

void DocManager::InstallFileMenu()
{
    frame.SetFileMenu(frame.MakeMenu("&File", {{"&New", cmd::FileNew},
                                               {"&Open...", cmd::FileOpen},
                                               {"&Save", cmd::FileSave},
                                               {"Save &As...", cmd::FileSaveAs},
                                               {"&Revert To Saved", cmd::FileRevert},
                                               {"&Close", cmd::FileClose},
                                               {"", 0},
                                               {"E&xit", cmd::Exit}}));
}

// Revert is offered only when there are changes to drop and a file to read again, so a changed but
// untitled document does not qualify. Save stays available for an unchanged document.
bool DocManager::HandlesCommand(int id) const
{
    switch (id) {
    case cmd::FileNew:
    case cmd::FileOpen:
        return true;
    case cmd::FileSave:
    case cmd::FileSaveAs:
    case cmd::FileClose:
        return ActiveDocument() != nullptr;
    case cmd::FileRevert: {
        const DorvakDoc* document = ActiveDocument();
        return document && document->IsDirty() && !document->GetPath().empty();
    }
    default:
        return false;
    }
}

void DocManager::RunCommand(int id)
{
    DorvakDoc* document = ActiveDocument();
    switch (id) {
    case cmd::FileNew:
        NewDocument();
        break;
    case cmd::FileOpen:
        Open();
        break;
    case cmd::FileSave:
        if (document)
            Save(*document);
        break;
    case cmd::FileSaveAs:
        if (document)
            SaveAs(*document);
        break;
    case cmd::FileRevert:
        if (document)
            Revert(*document);
        break;
    case cmd::FileClose:
        if (document)
            Close(*document);
        break;
    default:
        break;
    }
}

// The entry must be in the list before AddView runs, because AddView looks the document up and
// does nothing when it is not found. The reference taken here survives the move of the entry,
// since the document itself stays where it is on the heap.
DorvakDoc* DocManager::Adopt(std::unique_ptr<ManagedDocument> document)
{
    document->adopted = true;
    auto entry = std::make_unique<Entry>();
    entry->document = std::move(document);
    DorvakDoc& adopted = *entry->document;
    entries.push_back(std::move(entry));
    AddView(adopted, viewFactory ? viewFactory(adopted) : new LegislatureListView(adopted));
    return &adopted;
}

DorvakDoc* DocManager::NewDocument()
{
    auto document = std::make_unique<ManagedDocument>(*this);
    document->Open();
    return Adopt(std::move(document));
}

DorvakDoc* DocManager::Open()
{
    const std::string path = AskFileName(false, {});
    return path.empty() ? nullptr : OpenPath(path);
}

DorvakDoc* DocManager::OpenPath(const std::string& given)
{
    const std::string path = Absolute(given);
    // One file has at most one document here. Opening it again brings its first view forward and
    // returns the document already held, with any unsaved changes, instead of reading a second
    // copy.
    for (auto& entry : entries)
        if (SameFile(entry->document->GetPath(), path)) {
            if (!entry->views.empty())
                frame.ActivateView(entry->views.front());
            return entry->document.get();
        }
    if (const std::string refusal = DataFileOpenRefusal(path); !refusal.empty()) {
        ShowError("Cannot open \"" + path + "\": " + refusal + ".");
        return nullptr;
    }
    auto document = std::make_unique<ManagedDocument>(*this);
    // A document that fails to open was never adopted, so it is simply destroyed on return and no
    // entry or view is left behind.
    if (!document->Open(path)) {
        ShowError("Cannot open \"" + path + "\": it cannot be read.");
        return nullptr;
    }
    return Adopt(std::move(document));
}

// False also covers a cancelled file dialog. MayDiscard passes this result on, so a save that did
// not happen stops the closing too.
bool DocManager::Save(DorvakDoc& document)
{
    if (document.GetPath().empty())
        return SaveAs(document);
    return document.Commit(true);
}

bool DocManager::SaveAs(DorvakDoc& document)
{
    const std::string chosen = AskFileName(true, document.GetPath());
    if (chosen.empty())
        return false;
    return SaveTo(document, Absolute(WithDataFileExtension(chosen)));
}

bool DocManager::SaveTo(DorvakDoc& document, const std::string& path)
{
    // Taking a file that another document holds would leave two documents writing to one path. The
    // document itself is exempt, so saving over its own file is allowed.
    for (auto& entry : entries)
        if (entry->document.get() != &document && SameFile(entry->document->GetPath(), path)) {
            ShowError("Cannot save as \"" + path + "\": that file is open in another window.");
            return false;
        }
    // Commit is given no path, so the new one is set on the document first. On failure the old
    // path is put back, and the title and later saves stay with the previous file.
    const std::string old = document.GetPath();
    document.SetPath(path);
    if (!document.Commit(true)) {
        document.SetPath(old);
        return false;
    }
    // Refreshed here because the name may change without the dirty flag changing, as when an
    // unchanged document is saved under a new name; SetDirty would then report nothing.
    if (Entry* entry = Find(document))
        RefreshCaptions(*entry);
    frame.UpdateCommands();
    return true;
}

bool DocManager::Revert(DorvakDoc& document)
{
    if (!ConfirmOkCancel("Discard the changes to \"" + Title(document) + "\" and read the file again?",
                         "Revert To Saved"))
        return false;
    const bool reverted = document.Revert(false);
    frame.UpdateCommands();
    return reverted;
}

// True means the document may now be destroyed: it was unchanged, has just been saved, or the user
// gave up the changes. Nothing is closed here; that is left to the caller.
bool DocManager::MayDiscard(DorvakDoc& document)
{
    if (!document.IsDirty())
        return true;
    QMessageBox box(QMessageBox::Question, "Dorvak Calculator",
                    ToQt("\"" + Title(document) + "\" has unsaved changes. Save them before closing?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &frame);
    box.setObjectName("unsavedChanges");
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Save(document);
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

bool DocManager::Close(DorvakDoc& document)
{
    Entry* entry = Find(document);
    if (!entry || !MayDiscard(document))
        return false;
    Discard(*entry);
    return true;
}

// Asks about every document before closing one. With three changed documents, Cancel at the third
// leaves all three open, though those already saved stay saved. The list is a copy, because
// Discard removes entries while the second loop runs.
bool DocManager::CloseAll()
{
    std::vector<DorvakDoc*> open = Documents();
    for (DorvakDoc* document : open)
        if (!MayDiscard(*document))
            return false;
    for (DorvakDoc* document : open)
        if (Entry* entry = Find(*document))
            Discard(*entry);
    return true;
}

// Closes without asking, so callers settle unsaved changes first. The views let go of the document
// before the erase destroys it; after the erase, the entry and its document must not be used. The
// commands are updated last, when the document can no longer be found as the active one.
void DocManager::Discard(Entry& entry)
{
    const std::vector<ChildView*> views = entry.views;
    for (ChildView* view : views) {
        view->ReleaseDocument();
        frame.DiscardView(view);
    }
    entries.erase(std::find_if(entries.begin(), entries.end(), [&](const auto& held) { return held.get() == &entry; }));
    frame.UpdateCommands();
}

// Answers the frame's question whether this view may close. A view that belongs to no entry may
// always go.
bool DocManager::ViewClosing(ChildView* view)
{
    Entry* entry = FindView(view);
    if (!entry)
        return true;
    // The last view takes the document with it, as does a view that says it closes the document,
    // however many others are open. Any other view leaves alone and the user is not asked.
    if (entry->views.size() == 1 || view->ClosesDocument()) {
        if (!MayDiscard(*entry->document))
            return false;
        // The other views (a worksheet's graphs) go with it.
        const std::vector<ChildView*> others = entry->views;
        for (ChildView* other : others) {
            // Every view lets go of the document, including the one being closed, but that one is
            // not discarded here: the frame is already closing it.
            other->ReleaseDocument();
            if (other != view)
                frame.DiscardView(other);
        }
        entries.erase(
            std::find_if(entries.begin(), entries.end(), [&](const auto& held) { return held.get() == entry; }));
        return true;
    }
    view->ReleaseDocument();
    entry->views.erase(std::find(entry->views.begin(), entry->views.end(), view));
    // The remaining views are renumbered: when the second of three closes, the third becomes
    // number 2. A view left alone loses its number.
    RefreshCaptions(*entry);
    return true;
}

// Captions are refreshed for all the document's views, since a second view also gives the first
// one a number.
void DocManager::AddView(DorvakDoc& document, ChildView* view)
{
    Entry* entry = Find(document);
    if (!entry)
        return;
    entry->views.push_back(view);
    RefreshCaptions(*entry);
    frame.AddChild(view);
}

void DocManager::SetViewFactory(std::function<ChildView*(DorvakDoc&)> factory)
{
    viewFactory = std::move(factory);
}

std::vector<DorvakDoc*> DocManager::Documents() const
{
    std::vector<DorvakDoc*> documents;
    for (const auto& entry : entries)
        documents.push_back(entry->document.get());
    return documents;
}

// Null when no child window is active, and also when the active one shows no document of this
// manager.
DorvakDoc* DocManager::ActiveDocument() const
{
    const ChildView* view = frame.ActiveView();
    if (!view)
        return nullptr;
    const Entry* entry = FindView(view);
    return entry ? entry->document.get() : nullptr;
}

std::vector<ChildView*> DocManager::Views(const DorvakDoc& document) const
{
    const Entry* entry = Find(document);
    return entry ? entry->views : std::vector<ChildView*>{};
}

// Untitled documents are left out, as they have no file yet.
std::vector<std::string> DocManager::OpenDataFiles() const
{
    std::vector<std::string> files;
    for (const auto& entry : entries)
        if (!entry->document->GetPath().empty())
            files.push_back(entry->document->GetPath());
    return files;
}

std::string DocManager::Title(const DorvakDoc& document)
{
    if (document.GetPath().empty())
        return "Untitled";
    return fs::path(document.GetPath()).filename().string();
}

void DocManager::DocumentChanged(ManagedDocument& document)
{
    if (Entry* entry = Find(document))
        RefreshCaptions(*entry);
    frame.UpdateCommands();
}

DocManager::Entry* DocManager::Find(const DorvakDoc& document) const
{
    for (const auto& entry : entries)
        if (entry->document.get() == &document)
            return entry.get();
    return nullptr;
}

DocManager::Entry* DocManager::FindView(const ChildView* view) const
{
    for (const auto& entry : entries)
        if (std::count(entry->views.begin(), entry->views.end(), view))
            return entry.get();
    return nullptr;
}

void DocManager::RefreshCaptions(Entry& entry)
{
    const QString title = ToQt(Title(*entry.document));
    const bool several = entry.views.size() > 1;
    for (std::size_t i = 0; i < entry.views.size(); ++i) {
        QWidget* widget = entry.views[i]->Widget();
        // A sole view gets 0, meaning no number; otherwise the views count from 1.
        const QString caption = entry.views[i]->Caption(title, several ? static_cast<int>(i) + 1 : 0);
        // Qt shows its modified mark where "[*]" stands in the title and hides the placeholder
        // while the window is unmodified.
        widget->setWindowTitle(entry.views[i]->MarksModified() ? caption + "[*]" : caption);
        widget->setWindowModified(entry.document->IsDirty());
    }
}

// Returns an empty string when the user cancels, which the callers take as nothing to do. Names
// pass through QFile's encoding both ways, not the text codec, so that they match the file
// system's bytes.
std::string DocManager::AskFileName(bool saving, const std::string& current)
{
    QFileDialog dialog(&frame, saving ? "Save As" : "Open");
    dialog.setObjectName("fileDialog");
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !useNativeDialogs);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({"Dorvak Worksheets (*.sav)", "All Files (*)"});
    if (saving)
        dialog.setDefaultSuffix("sav");
    if (!current.empty())
        dialog.selectFile(QFile::decodeName(current.c_str()));
    else
        dialog.setDirectory(QDir::current());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

} // namespace ui
