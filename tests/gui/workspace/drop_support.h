#pragma once
// Dragging files onto a widget as the desktop does: a QDragEnterEvent, QDragMoveEvent and QDropEvent
// carrying file URLs, sent to the widget under the pointer.

#include <filesystem>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace plumaro::testing {

inline void set_files(QMimeData& data, const std::vector<std::filesystem::path>& files) {
    QList<QUrl> urls;
    for (const std::filesystem::path& file : files)
        urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
    data.setUrls(urls);
}

// Enters and moves over the widget's centre; true when the drag was accepted.
inline bool drag_over(QWidget* target, const QMimeData& data) {
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
}

inline void drag_away(QWidget* target) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
}

// The whole gesture: over the widget, then dropped; true when the drop was taken. What the drop does
// runs from the event loop right after.
inline bool drop_files(QWidget* target, const std::vector<std::filesystem::path>& files) {
    QMimeData data;
    set_files(data, files);
    if (!drag_over(target, data))
        return false;
    QDropEvent drop(QPointF(target->rect().center()), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return drop.isAccepted();
}

} // namespace plumaro::testing
