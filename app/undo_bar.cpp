/*
 * Shows a message about what was just done, with a way to undo it, and withdraws it at the user's
 * next action. Plumaro::offer_undo finds or makes the one bar of the main window, and offer()
 * stores the message and the undo function in it. From then on a timer and an event filter on the
 * whole application watch for the end, which goes through dismiss(); the button and Ctrl+Z go
 * through undo(), which dismisses before it runs the function. A non-empty message_ is what marks
 * an offer as pending for the filter.
 */
#include "app/undo_bar.h"

#include <utility>

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

#include "app/Plumaro.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "app/window_fit.h"

namespace plumaro {

namespace {

// Keys that only move the focus or scroll: pressing them is not an action that ends the offer.
bool only_moves(const QKeyEvent* key) {
    // The modifiers must be here: Ctrl sends a key press of its own before the Z of Ctrl+Z, and
    // would otherwise end the offer it is about to use.
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// A control whose own Ctrl+Z undoes typing.
bool edits_text(const QWidget* widget) {
    if (widget == nullptr)
        return false;
    // A read-only field has no typing to take back, so Ctrl+Z there goes to the offer.
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return !field->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(widget))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        return !box->isReadOnly();
    return false;
}

// Scrolls every scroll area around the focused control so that it (for a list, its current row) is in
// sight.
void keep_focus_in_view() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return;
    // In the focused widget's own coordinates. A list's visualRect is relative to its viewport,
    // hence the mapping to the list itself.
    QRect wanted(QPoint(0, 0), focus->size());
    if (auto* list = qobject_cast<QAbstractItemView*>(focus);
        list != nullptr && list->currentIndex().isValid())
        wanted = QRect(list->viewport()->mapTo(list, list->visualRect(list->currentIndex()).topLeft()),
                       list->visualRect(list->currentIndex()).size());
    // From the innermost area outwards, so that each outer area is scrolled with the inner ones
    // already in place.
    for (QWidget* ancestor = focus->parentWidget(); ancestor != nullptr && !ancestor->isWindow();
         ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (area == nullptr || area->widget() == nullptr || !area->widget()->isAncestorOf(focus))
            continue;
        const QRect in_content(focus->mapTo(area->widget(), wanted.topLeft()), wanted.size());
        // Up to 10 pixels of air above and below. In a viewport 300 high, a control of 30 gets 10,
        // so 15 + 10 = 25 is kept on each side of its centre. One of 140 in a viewport of 100 gets
        // 0, and the 70 is cut to 50, half the viewport, which centres it.
        const int margin_y =
            std::max(0, std::min(10, (area->viewport()->height() - in_content.height()) / 2));
        area->ensureVisible(in_content.center().x(), in_content.center().y(), 0,
                            std::min(in_content.height() / 2 + margin_y, area->viewport()->height() / 2));
    }
}

} // namespace

UndoBar::UndoBar(Plumaro& app) : QStatusBar(&app), app_(app) {
    setObjectName(QStringLiteral("undoBar"));
    setSizeGripEnabled(false);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QStatusBar#undoBar { background-color: %1; border: none; }"
                                 "QStatusBar#undoBar::item { border: none; }")
                      .arg(QString::fromLatin1(theme::neutral)));
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(10);
    label_ = new QLabel(holder);
    label_->setObjectName(QStringLiteral("undoMessage"));
    // A message holding characters such as "<" is shown as it is, not read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setFont(theme::font(theme::Face::body, 11));
    label_->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(theme::text)));
    button_ = new QPushButton(tr("Annuler"), holder);
    button_->setObjectName(QStringLiteral("undoButton"));
    button_->setFixedHeight(30);
    button_->setToolTip(QStringLiteral("Ctrl+Z"));
    theme::style_button(button_, QString::fromLatin1(theme::primary));
    row->addWidget(label_, 1);
    row->addWidget(button_);
    addWidget(holder, 1);
    connect_guarded(button_, &QPushButton::clicked, this, "undoing a deletion", [this] { undo(); });
    hide();
    // On the application, because the clicks and keys that end an offer go to other widgets.
    qApp->installEventFilter(this);
}

UndoBar::~UndoBar() {
    // The application object may already be gone when the bar is destroyed.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
}

void UndoBar::offer(const QString& message, std::function<void()> undo) {
    message_ = message;
    undo_ = std::move(undo);
    label_->setText(message);
    button_->setVisible(static_cast<bool>(undo_));
    button_->setAccessibleDescription(message);
    setAccessibleName(message);
    show();
    // Said at once wherever the focus is, with the key that undoes it: a pupil who cannot see the bar
    // learns of it as it comes.
    accessibility::announce(this, undo_ ? tr("%1 Ctrl+Z pour annuler.").arg(message) : message);
    // The screen above is now lower by the bar's height: what has the focus stays in sight.
    QTimer::singleShot(0, this,
                       [] { run_guarded("keeping the focus in sight", [] { keep_focus_in_view(); }); });
    // If offer 1 is replaced by offer 2 after 6 seconds, the first timer still fires at 10, finds
    // 2 instead of 1 and leaves the newer offer its full time. dismiss() raises the number too.
    const unsigned number = ++offer_number_;
    const QPointer<UndoBar> bar = this;
    app_.platform().start_timer(this, shown_for_ms, [bar, number] {
        if (bar && bar->offer_number_ == number)
            bar->dismiss();
    });
}

void UndoBar::dismiss() {
    ++offer_number_;
    // Read before hide(), which takes the focus away from a button that has it.
    const bool had_focus = isAncestorOf(QApplication::focusWidget());
    message_.clear();
    undo_ = nullptr;
    hide();
    if (had_focus)
        if (QWidget* first = window_fit::first_control(app_.centralWidget()))
            first->setFocus(); // "Annuler" had it: the screen takes it back
}

void UndoBar::undo() {
    // Taken out first, since dismiss() clears undo_. As the bar is hidden before the function
    // runs, an offer made by that function stays on show.
    std::function<void()> undo = std::move(undo_);
    dismiss();
    if (undo)
        run_guarded("undoing a deletion", undo);
}

bool UndoBar::eventFilter(QObject* watched, QEvent* event) {
    // The same event can also pass through objects that are not widgets, such as the native
    // window; those are skipped, which also makes the cast below valid.
    if (message_.isEmpty() || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool on_bar = widget == this || isAncestorOf(widget);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click, not as a press.
    case QEvent::MouseButtonDblClick:
        if (!on_bar)
            dismiss(); // the click goes on to what it was for
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo)) {
            // In a text field it undoes the typing, and the offer stays.
            if (undo_ && !edits_text(QApplication::focusWidget())) {
                // Returning true consumes the key, so that the focused control does not act on it
                // as well.
                undo();
                return true;
            }
            return false;
        }
        // Space must reach the focused button before the bar hides. Repeats come from a key held
        // down, perhaps since before the offer, and are no new action.
        if (on_bar || only_moves(key) || key->isAutoRepeat())
            return false;
        dismiss();
        return false;
    }
    default:
        return false;
    }
}

UndoBar* undo_bar_of(Plumaro& app) {
    // Relies on the object name set in the constructor: with another name there, each call would
    // make a new bar.
    auto* bar = app.findChild<UndoBar*>(QStringLiteral("undoBar"), Qt::FindDirectChildrenOnly);
    if (bar == nullptr) {
        bar = new UndoBar(app);
        app.setStatusBar(bar);
        bar->hide();
    }
    return bar;
}

void Plumaro::offer_undo(const QString& message, std::function<void()> undo) {
    undo_bar_of(*this)->offer(message, std::move(undo));
}

} // namespace plumaro
