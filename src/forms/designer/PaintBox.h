#pragma once
// A paint box that follows a shower: attached to the shower as an observer, it repaints after
// every completed change. What it draws is its OnPaint's.

#include "business/Observer.h"

#include <QWidget>

#include <functional>

class QPainter;

namespace vardell {

class TPaintBox : public QWidget, public IqvObserver {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* AParent = nullptr);

    // Draws the box; run guarded on every paint.
    std::function<void(QPainter& APainter)> OnPaint;

    // The observer entry: the box is repainted.
    void Update(TkwInterfacedObject* ASubject) override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};

} // namespace vardell
