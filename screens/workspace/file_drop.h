#pragma once
// Files dragged from the desktop onto the workspace screens. A widget made a drop target takes drags
// that carry local files; what it does with them runs once the drop is over, from the event loop, so
// the program the files come from is not kept waiting through a long import or a dialog.

#include <functional>

#include <QStringList>

class QMimeData;
class QPoint;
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

// The part of an area under a point (in the area's coordinates), or null where no part lies.
using PartAt = std::function<QWidget*(const QPoint& position)>;
// Told at the drop which part the files fell on; gives what is to be done with them afterwards.
using DroppedOnPart = std::function<DroppedFiles(QWidget* part)>;
// Told true when a drag carrying files comes over the part, false when it leaves it or is dropped.
using PartHover = std::function<void(QWidget* part, bool over)>;

// One handler for the drops on every part of `area` (the tiles of a grid, say): drags over a part
// are taken for it, those elsewhere in the area are left to the area's ancestors. What `dropped` gives
// for the part runs after the drop with the files, as for accept_file_drops.
void accept_file_drops_on_parts(QWidget* area, const char* what, PartAt part_at, DroppedOnPart dropped,
                                PartHover hover);

} // namespace plumaro::workspace
