// The tree pane on a document read from a fixture, inside a main window with a status bar, driven as a user would.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "ui/tree/EditTreeWindow.h"

// The path of a fixture under tests/data/tree.
std::string TreeFixturePath(const std::string& name);
std::string ReadWholeFile(const std::string& path);

// One open document shown in a tree. A recording view attached first stands
// in for the worksheet and logs what the tree sends; the main window's status
// bar shows the popups' hints.
struct TreeWindow {
    // fixture: a file under tests/data/tree (or a whole path), or empty for a
    // new document;
    // firstAnswers: what the recording view answers, from set-up on.
    TreeWindow(ScriptedServices& services, const std::string& label, const std::string& fixture,
               bool firstAnswers = true);

    Legislature* Leg(const std::string& name) const;

    DorvakDoc document;
    RecordingView first;
    ViewAttachment firstAttached;
    QMainWindow window;
    ui::EditTreeWindow* tree = nullptr;
};

// The tree as text, one node a line indented by depth: "name [Type]", with "+"
// after a node shown expanded (unless withExpansion is false).
std::string Dump(const ui::EditTreeWindow& tree, bool withExpansion = true);
// The labels of a node's children, joined with "|".
std::string ChildLabels(const QTreeWidgetItem* node);
// A menu as text: "Edit|Rename|-|(Paste)", a grayed item in brackets.
std::string MenuText(const QMenu& menu);

// Makes the node visible and clicks it.
void ClickNode(ui::EditTreeWindow& tree, const EditObject* object, Qt::MouseButton button = Qt::LeftButton);

// Answers the next text prompt of the widget services: typed in place of the
// text shown (none: left as shown), then Return.
void AnswerPromptWith(const QString& typed);

// Calls open and, once the popup it opens is up, chooses item with the mouse;
// an empty or grayed item: the popup is closed with Escape. Answers the popup
// as text (MenuText), "" when none opened.
std::string AnswerPopup(const std::function<void()>& open, const std::string& item);
// Right-clicks the node (null: the empty space below the nodes) and answers
// the popup that opens so.
std::string Choose(ui::EditTreeWindow& tree, const EditObject* object, const std::string& item);

class TreeTest : public CleanProcessTest {
  protected:
    TreeTest();
    ~TreeTest() override;

    // The log lines since the last call.
    std::vector<std::string> NewLog();

    ScriptedServices services;
    std::size_t seen = 0;
};
