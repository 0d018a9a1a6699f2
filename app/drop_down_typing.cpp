/*
 * Selects an entry of a non-editable drop-down from the letters typed into it, through one event
 * filter on the whole application. TypingRule gathers key presses into a text, starting afresh on
 * another drop-down or after a pause, and hands it to typed_choice, which picks an index without
 * touching any widget. The filter then applies that index to the open list or the closed
 * drop-down. install_once does nothing before the application object exists, and can then be
 * called again.
 */
#include "app/drop_down_typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace plumaro::drop_down_typing {

int typed_choice(const QStringList& entries, int current, const QString& typed) {
    if (typed.isEmpty() || entries.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].compare(typed, Qt::CaseInsensitive) == 0)
            return i;
    const bool has_current = current >= 0 && current < entries.size();
    if (has_current && entries[current].startsWith(typed, Qt::CaseInsensitive))
        return current;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].startsWith(typed, Qt::CaseInsensitive))
            return i;
    // One letter typed again and again: the next entry starting with it, round to the first.
    const QString letter = typed.left(1);
    // Only a text made of one repeated letter goes on: "mm" counts two of two, while "mx" counts
    // one of two and changes nothing.
    if (typed.size() < 2 || typed.count(letter, Qt::CaseInsensitive) != typed.size())
        return -1;
    const int start = has_current ? current : -1;
    // With Maths and Musique and the first one current, "mm" gives (0 + 1 + 2) % 2 = 1, Musique.
    // Without a current entry the search starts at -1, so the first step looks at index 0. The
    // last step comes back to the current entry.
    for (int step = 1; step <= entries.size(); ++step) {
        const int i = (start + step + static_cast<int>(entries.size())) % static_cast<int>(entries.size());
        if (entries[i].startsWith(letter, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

namespace {

class TypingRule final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched == menu_) {
            typed_.clear(); // coming back to a drop-down starts a new search
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Shift is not among the modifiers, so capitals pass. Space and shortcuts are left to the
        // widget.
        if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
            return false;
        QComboBox* menu = qobject_cast<QComboBox*>(watched);
        QAbstractItemView* open_list = nullptr;
        if (menu == nullptr) {
            // The open list of a drop-down: a view inside the drop-down's popup.
            open_list = qobject_cast<QAbstractItemView*>(watched);
            for (QObject* up = watched->parent(); open_list != nullptr && up != nullptr && menu == nullptr;
                 up = up->parent())
                menu = qobject_cast<QComboBox*>(up);
            // A view that merely lies somewhere inside a drop-down, without being its list, is not
            // handled.
            if (menu == nullptr || menu->view() != open_list)
                return false;
        }
        if (menu->isEditable() || !menu->isEnabled())
            return false;

        // Letters typed in a row make one text; the same letter again, however late, moves on.
        const bool same_letter_again =
            !typed_.isEmpty() && typed_.count(text, Qt::CaseInsensitive) * text.size() == typed_.size();
        if (menu_ != menu ||
            (!same_letter_again &&
             (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval())))
            typed_.clear();
        // Restarted at each key, so the interval runs from the previous letter and not from the
        // first.
        typing_.start();
        menu_ = menu;
        typed_ += text;

        QStringList entries;
        for (int i = 0; i < menu->count(); ++i)
            entries << menu->itemText(i);
        // While the list is open, its highlighted row can differ from the drop-down's own index.
        const int current = open_list != nullptr ? open_list->currentIndex().row() : menu->currentIndex();
        const int chosen = typed_choice(entries, current, typed_);
        if (chosen >= 0 && chosen != current) {
            if (open_list != nullptr)
                open_list->setCurrentIndex(
                    menu->model()->index(chosen, menu->modelColumn(), menu->rootModelIndex()));
            else {
                // As the toolkit's own search does: the choice is the pupil's.
                menu->setCurrentIndex(chosen);
                // setCurrentIndex does not emit these two signals, which handlers of a choice made
                // by the user listen for.
                emit menu->activated(chosen);
                emit menu->textActivated(menu->itemText(chosen));
            }
        }
        // Consumed even when nothing matches, so that the widget's own search does not act on the
        // same key.
        return true;
    }

private:
    QString typed_;
    QElapsedTimer typing_;
    // Only compared, never dereferenced, so the drop-down may have been destroyed since the last
    // key.
    const QObject* menu_ = nullptr;
};

} // namespace

void install_once() {
    static bool installed = false;
    if (installed || qApp == nullptr)
        return;
    installed = true;
    qApp->installEventFilter(new TypingRule(qApp));
}

} // namespace plumaro::drop_down_typing
