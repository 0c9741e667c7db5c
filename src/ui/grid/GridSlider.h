// The grid pane's slider: a fraction 0..1 in ten thousand steps, with the shown cell's name drawn on it.
#pragma once

#include <QSlider>
#include <QString>

namespace ui {

class GridSlider : public QSlider {
    Q_OBJECT
  public:
    explicit GridSlider(QWidget* parent = nullptr);

    void SetLabel(const QString& text);
    const QString& Label() const { return label; }
    // Ends a drag at once, as if the button came up; the release is announced.
    void StopDrag();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString label;
};

} // namespace ui
