// The About box: the program's icon, name, version and what it is for.
#include "ui/app/AboutBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "document/DataFileWriter.h"
#include "ui/frame/Icons.h"

namespace ui {

// Builds the whole box on the stack and blocks in exec() until the user closes it. Each widget and
// layout ends up belonging to the box, directly or through its outer layout, so all of them are
// destroyed when the function returns.
void ShowAboutBox(QWidget* parent)
{
    QDialog box(parent);
    box.setObjectName("aboutBox");
    box.setWindowTitle("About Dorvak");
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowIcon(ChildIcon());

    auto* icon = new QLabel(&box);
    icon->setObjectName("aboutIcon");
    icon->setPixmap(ChildIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel("Dorvak Calculator", &box);
    name->setObjectName("aboutName");
    QFont large = name->font();
    // The name is scaled from the label's own font, so it follows the desktop's setting: a
    // 10-point font gives 15 points.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    name->setFont(large);
    auto* version = new QLabel(kDataFileVersion, &box);
    version->setObjectName("aboutVersion");
    auto* purpose = new QLabel("Finds, for any reference point, every cabinet that a winning set of parties "
                               "prefers to it under a spatial model of policy, and runs the investigations "
                               "and simulations built on that.",
                               &box);
    purpose->setWordWrap(true);
    // A wrapping label can be laid out at many widths; this floor keeps the paragraph from
    // becoming a tall, narrow column.
    purpose->setMinimumWidth(320);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(purpose);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The box takes exactly the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
}

} // namespace ui
