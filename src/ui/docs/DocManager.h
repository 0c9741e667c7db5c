// The document manager: the File menu's commands over the open data files and their views.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/frame/ChildView.h"

class DorvakDoc;

namespace ui {

class MainFrame;
class ManagedDocument;

class DocManager : public QObject, public CommandTarget {
    Q_OBJECT
  public:
    // Guards the frame's children and offers the open files to the simulation.
    // Destroy it before the frame: it lets the views go of their documents.
    explicit DocManager(MainFrame& frame);
    ~DocManager() override;

    // Puts the "&File" menu in the place of the frame's placeholder.
    void InstallFileMenu();

    bool HandlesCommand(int id) const override;
    void RunCommand(int id) override;

    // "&New": an empty document without a file, in a view of its own.
    DorvakDoc* NewDocument();
    // "&Open...": the file dialog, then OpenPath; null when cancelled or refused.
    DorvakDoc* Open();
    // A file already open has its view activated; a file that cannot be read
    // gets a box naming the path and the reason, and null.
    DorvakDoc* OpenPath(const std::string& path);
    // "&Save": to the document's file, or through Save As when it has none.
    bool Save(DorvakDoc& document);
    // "Save &As...": asks for a name (".sav" added when it has no extension).
    bool SaveAs(DorvakDoc& document);
    // Saves under path, which becomes the document's file only when the save
    // succeeded; a failed save keeps the document dirty and the old file whole.
    bool SaveTo(DorvakDoc& document, const std::string& path);
    // "&Revert To Saved": after the user's OK, the file read again; a revert
    // that fails says so and keeps the document dirty.
    bool Revert(DorvakDoc& document);
    // "&Close": asks about unsaved changes; false when the document stays.
    bool Close(DorvakDoc& document);
    // Asks once about every changed document, stopping at the first Cancel
    // (false, nothing closed); then closes them all.
    bool CloseAll();

    // Wraps a further view of an open document in an MDI child of its own.
    void AddView(DorvakDoc& document, ChildView* view);
    // How a new or opened document is shown; the list of legislatures until set.
    void SetViewFactory(std::function<ChildView*(DorvakDoc&)> factory);

    // The open documents in the order they were opened.
    std::vector<DorvakDoc*> Documents() const;
    // The document's views in the order they were added.
    std::vector<ChildView*> Views(const DorvakDoc& document) const;
    // The document of the active child, or null.
    DorvakDoc* ActiveDocument() const;
    // The files of the open documents (documents without a file left out).
    std::vector<std::string> OpenDataFiles() const;
    // The caption of the document's views: its file's name, or "Untitled".
    static std::string Title(const DorvakDoc& document);

    // The file dialogs are Qt's own rather than the desktop's (for tests).
    bool useNativeDialogs = true;

    // Called when a document changed its dirty flag or its file (ManagedDocument).
    void DocumentChanged(ManagedDocument& document);

  private:
    struct Entry;
    Entry* Find(const DorvakDoc& document) const;
    Entry* FindView(const ChildView* view) const;
    DorvakDoc* Adopt(std::unique_ptr<ManagedDocument> document);
    // Answers whether the view may close; when it may, it has let go of its document.
    bool ViewClosing(ChildView* view);
    // The question about unsaved changes; true unless the user cancelled (or
    // a save the user asked for failed).
    bool MayDiscard(DorvakDoc& document);
    void Discard(Entry& entry);
    void RefreshCaptions(Entry& entry);
    std::string AskFileName(bool saving, const std::string& current);

    MainFrame& frame;
    std::vector<std::unique_ptr<Entry>> entries;
    std::function<ChildView*(DorvakDoc&)> viewFactory;
};

} // namespace ui
