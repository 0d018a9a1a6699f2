// What assistive technology reads of a password field: the toolkit's line edit answers with no text at
// all while it masks, so a screen reader cannot even say how many characters are typed; this one reads
// as what the field shows, its mask characters, and as its very text once the pupil shows the password.
#include "app/screen_reader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>

namespace plumaro::accessibility {

namespace {

class PasswordFieldAccessible final : public QAccessibleWidget,
                                      public QAccessibleTextInterface,
                                      public QAccessibleEditableTextInterface {
public:
    explicit PasswordFieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText) {}

    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // What the field shows: the text, or one mask character per character (none when it shows none).
    QString shown() const {
        const QLineEdit* edit = field();
        if (edit->echoMode() == QLineEdit::Normal)
            return edit->text();
        if (edit->echoMode() == QLineEdit::NoEcho)
            return {};
        QStyleOptionFrame option;
        option.initFrom(edit);
        const int mask = edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, edit);
        return QString(edit->text().size(), mask > 0 ? QChar(char16_t(mask)) : QChar(0x25cf));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return shown();
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = field()->placeholderText();
        return text;
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value && !field()->isReadOnly())
            field()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QLineEdit* edit = field();
        state.readOnly = edit->isReadOnly();
        state.editable = !edit->isReadOnly();
        state.passwordEdit = edit->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        state.selected = edit->hasSelectedText();
        return state;
    }

    // ---- text ----
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = *start + static_cast<int>(field()->selectedText().size());
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        if (start > end)
            return {};
        return shown().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int offset) const override {
        const QLineEdit* edit = field();
        const QString text = shown();
        if (offset < 0 || offset > text.size())
            return {};
        // Where the field draws its text, without its horizontal scrolling (which it keeps to itself).
        const QRect contents = edit->contentsRect().marginsRemoved(edit->textMargins());
        const QFontMetrics metrics = edit->fontMetrics();
        const int x = metrics.horizontalAdvance(text.left(offset));
        const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        const QRect local(contents.left() + x, contents.top(), width, contents.height());
        return QRect(edit->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

    // ---- editing ----
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        if (field()->isReadOnly())
            return;
        QString now = field()->text();
        now.replace(start, end - start, text);
        field()->setText(now);
    }
};

QAccessibleInterface* password_field_factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QLineEdit"))
        return nullptr;
    auto* field = qobject_cast<QLineEdit*>(object);
    if (field == nullptr || field->echoMode() == QLineEdit::Normal)
        return nullptr;
    return new PasswordFieldAccessible(field);
}

} // namespace

void mark_password_field(QLineEdit* field) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(password_field_factory);
    }
    // The field may have been asked for before it masked, and given the toolkit's plain line edit: that one
    // is dropped, so the next question makes this one.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(field);
    if (existing != nullptr && dynamic_cast<PasswordFieldAccessible*>(existing) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

} // namespace plumaro::accessibility
