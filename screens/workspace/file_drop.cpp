#include "file_drop.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "guard.h"

namespace plumaro::workspace {

namespace {

class DropFilter final : public QObject {
public:
    DropFilter(QWidget* target, const char* what, DroppedFiles dropped, DragHover hover)
        : QObject(target), what_(what), dropped_(std::move(dropped)), hover_(std::move(hover)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (dropped_files(drag->mimeData()).isEmpty())
                return false; // not ours: an ancestor may take it
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            if (event->type() == QEvent::DragEnter)
                tell_hover(true);
            return true;
        }
        case QEvent::DragLeave:
            tell_hover(false);
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = dropped_files(drop->mimeData());
            tell_hover(false);
            if (files.isEmpty())
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // Run by the main window's event loop even when the widget is gone by then (the screen may
            // be rebuilt meanwhile): the pupil dropped the files and expects them to arrive.
            QWidget* window = static_cast<QWidget*>(watched)->window();
            const char* what = what_;
            QTimer::singleShot(
                0, window, [what, files, dropped = dropped_] { run_guarded(what, [&] { dropped(files); }); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    void tell_hover(bool over) {
        if (hover_)
            run_guarded("showing where files will be dropped", [&] { hover_(over); });
    }

    const char* what_;
    DroppedFiles dropped_;
    DragHover hover_;
};

} // namespace

QStringList dropped_files(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    return files;
}

void accept_file_drops(QWidget* target, const char* what, DroppedFiles dropped, DragHover hover) {
    target->setAcceptDrops(true);
    target->installEventFilter(new DropFilter(target, what, std::move(dropped), std::move(hover)));
}

} // namespace plumaro::workspace
