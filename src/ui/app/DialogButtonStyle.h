// The application's style: the desktop's own, with every dialog's buttons alike and in one order.
#pragma once

#include <QProxyStyle>

class QApplication;

namespace ui {

// Whatever the desktop prefers, no dialog or box shows icons on its buttons
// (a text of the program's own, such as "Start Batch" or "Close", has none to
// show), and a row of closing buttons reads OK, Cancel, Apply from the right,
// as the program's dialogs are laid out.
class DialogButtonStyle : public QProxyStyle {
  public:
    // Takes base, or the desktop's style when base is null.
    explicit DialogButtonStyle(QStyle* base = nullptr);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

// Makes the application's style a DialogButtonStyle over the one it has.
void InstallDialogButtonStyle(QApplication& application);

} // namespace ui
