#pragma once
// The bar at the bottom of the main window that offers to undo what was just deleted: it says what was
// done, with an "Annuler" button; Ctrl+Z does what "Annuler" does (outside a text field, whose Ctrl+Z
// is its own). It goes after 10 seconds on the platform's clock, at the next action (a click elsewhere,
// a key other than those that only move the focus), when another deletion offers its own undo, and at
// logout. A bar given no undo only says what was done.

#include <functional>

#include <QPointer>
#include <QStatusBar>
#include <QString>

class QLabel;
class QPushButton;

namespace plumaro {

class Plumaro;

class UndoBar final : public QStatusBar {
    Q_OBJECT

public:
    static constexpr int shown_for_ms = 10000;

    explicit UndoBar(Plumaro& app);
    ~UndoBar() override;

    void offer(const QString& message, std::function<void()> undo);
    void dismiss();
    bool offering() const { return isVisibleTo(parentWidget()) && !message_.isEmpty(); }
    const QString& message() const { return message_; }
    // What "Annuler" does: the bar goes, then the undo runs.
    void undo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Plumaro& app_;
    QLabel* label_ = nullptr;
    QPushButton* button_ = nullptr;
    QString message_;
    std::function<void()> undo_;
    unsigned offer_number_ = 0; // the timer of an earlier offer does nothing
};

} // namespace plumaro
