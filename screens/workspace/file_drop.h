#pragma once
// Files dragged from the desktop onto the workspace screens. A widget made a drop target takes drags
// that carry local files; what it does with them runs once the drop is over, from the event loop, so
// the program the files come from is not kept waiting through a long import or a dialog.

#include <functional>

#include <QStringList>

class QMimeData;
class QWidget;

namespace plumaro::workspace {

// The local files a drag carries, in its order; empty when it carries none.
QStringList dropped_files(const QMimeData* data);

using DroppedFiles = std::function<void(const QStringList& files)>;
// Told true when a drag carrying files comes over the widget, false when it leaves or is dropped.
using DragHover = std::function<void(bool over)>;

// Makes `target` take drops of local files; `dropped` runs after the drop with their paths, under
// `what` in the handler guard (a short description, for standard error).
void accept_file_drops(QWidget* target, const char* what, DroppedFiles dropped, DragHover hover = {});

} // namespace plumaro::workspace
