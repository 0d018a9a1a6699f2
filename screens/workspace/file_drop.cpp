#include "screens/workspace/file_drop.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/guard.h"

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

// Drags over the parts of an area: the part under the pointer is found at each move, so the parts
// need no handler of their own.
class PartDropFilter final : public QObject {
public:
    PartDropFilter(QWidget* area, const char* what, PartAt part_at, DroppedOnPart dropped, PartHover hover)
        : QObject(area), what_(what), part_at_(std::move(part_at)), dropped_(std::move(dropped)),
          hover_(std::move(hover)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            QWidget* part =
                dropped_files(drag->mimeData()).isEmpty() ? nullptr : part_at_(drag->position().toPoint());
            hover_over(part);
            if (part == nullptr)
                return false; // not over a part, or not files: an ancestor may take it
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::DragLeave:
            hover_over(nullptr);
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = dropped_files(drop->mimeData());
            QWidget* part = files.isEmpty() ? nullptr : part_at_(drop->position().toPoint());
            hover_over(nullptr);
            if (part == nullptr)
                return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // What the part stands for is taken now; the work runs from the main window's event loop,
            // even when the part is gone by then (the screen may be rebuilt meanwhile).
            DroppedFiles deliver;
            run_guarded(what_, [&] { deliver = dropped_(part); });
            if (deliver) {
                const char* what = what_;
                QTimer::singleShot(0, static_cast<QWidget*>(watched)->window(),
                                   [what, files, deliver] { run_guarded(what, [&] { deliver(files); }); });
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    void hover_over(QWidget* part) {
        if (highlighted_ != nullptr && highlighted_ != part)
            tell_hover(highlighted_, false);
        highlighted_ = part;
        if (part != nullptr)
            tell_hover(part, true); // again too: the part may have put its highlight down itself
    }

    void tell_hover(QWidget* part, bool over) {
        run_guarded("showing where files will be dropped", [&] { hover_(part, over); });
    }

    const char* what_;
    PartAt part_at_;
    DroppedOnPart dropped_;
    PartHover hover_;
    QPointer<QWidget> highlighted_;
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

namespace plumaro::workspace {

void accept_file_drops_on_parts(QWidget* area, const char* what, PartAt part_at, DroppedOnPart dropped,
                                PartHover hover) {
    area->setAcceptDrops(true);
    area->installEventFilter(
        new PartDropFilter(area, what, std::move(part_at), std::move(dropped), std::move(hover)));
}

} // namespace plumaro::workspace
