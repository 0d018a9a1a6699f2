#pragma once
// Buttons that delete at once act on single clicks only. A pupil's double-click would otherwise delete
// twice: the first click rebuilds the list, and the second press lands on the entry that moved under
// the mouse. The second press of a double-click arrives as MouseButtonDblClick, which this swallows.

#include <QEvent>
#include <QObject>

namespace plumaro {

class SingleClickOnly final : public QObject {
public:
    using QObject::QObject;

    // Installs one filter, owned by `target`, on it.
    static void install_on(QObject* target) { target->installEventFilter(new SingleClickOnly(target)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace plumaro
