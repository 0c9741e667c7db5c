// The application's style with the dialogs' buttons alike: no icons, one order.
#include "ui/app/DialogButtonStyle.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QStyleFactory>

namespace ui {

DialogButtonStyle::DialogButtonStyle(QStyle* base) : QProxyStyle(base) {}

int DialogButtonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
        return 0;
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void InstallDialogButtonStyle(QApplication& application)
{
    // The application owns its style and deletes it when replaced: the base
    // is a fresh one of the same kind.
    QApplication::setStyle(new DialogButtonStyle(QStyleFactory::create(application.style()->name())));
}

} // namespace ui
