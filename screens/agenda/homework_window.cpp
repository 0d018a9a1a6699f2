// The homework window ("Ajouter un devoir", "Modifier le devoir"): subject, due date (the next lesson of
// the subject proposed), what to do and type; and "Ajouter la note" for a past test.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "agenda/agenda_days.h"
#include "app/Plumaro.h"
#include "app/accessibility.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_session.h"
#include "screens/agenda/agenda_texts.h"
#include "store/names.h"
#include "store/records.h"

namespace plumaro {

namespace {

// Builds the window in which a pupil adds, changes or deletes a piece of homework, and prefills
// the grade window for a test. The fields are filled either from a copy of the existing entry or
// with a proposed due date that follows the subject. Saving and deleting both check that the same
// pupil is still logged in, go through agenda_screen::save(), and only then close the window and
// refresh the screen. A failed check or save leaves the window open with what was typed.
constexpr QSize homework_window_size{380, 560};
constexpr int field_width = 300;

// Adds the field under its label at the common width. Making the field the label's buddy ties the
// two together for keyboard shortcuts and assistive tools.
QLabel* add_label(QWidget* window, QVBoxLayout* column, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, window);
    label->setFont(theme::font(theme::Face::body, 12));
    label->setBuddy(field);
    column->addSpacing(10);
    column->addWidget(label, 0, Qt::AlignLeft);
    column->addSpacing(5);
    field->setFixedWidth(field_width);
    column->addWidget(field, 0, Qt::AlignLeft);
    return label;
}

QString label_of(agenda::EntryType type) {
    return agenda_text(agenda::entry_type_label(type));
}

} // namespace

// An empty id opens the window for new homework. An id that is no longer in the agenda opens
// nothing.
void Plumaro::open_homework_window(const std::string& entry_id) {
    agenda_screen::Session& current = agenda_screen::session(*this);
    // A copy rather than a pointer into the agenda, because save() replaces the session's agenda
    // while this window may still be open.
    std::optional<agenda::Entry> editing;
    for (const agenda::Entry& entry : current.agenda.entries)
        if (!entry_id.empty() && entry.id == entry_id)
            editing = entry;
    if (!entry_id.empty() && !editing)
        return; // deleted meanwhile
    QWidget* window =
        open_secondary_window("homeworkWindow", editing ? tr("Modifier le devoir") : tr("Ajouter un devoir"),
                              homework_window_size, /*kept_above=*/true);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(40, 10, 40, 10);
    column->setSpacing(0);

    auto* subject = new QComboBox(window);
    subject->setObjectName(QStringLiteral("homeworkSubjectCombo"));
    for (const store::SubjectTile& tile : subjects_data)
        if (tile.name != store::assistant_tile_name)
            subject->addItem(display_name(tile.name), QString::fromStdString(tile.name));
    subject->setPlaceholderText(tr("Aucune matière"));
    add_label(window, column, tr("Matière:"), subject);

    auto* due = new QDateEdit(window);
    due->setObjectName(QStringLiteral("homeworkDueEdit"));
    due->setCalendarPopup(true);
    //: The due date field's form (QDate's format: "jeudi 8 janvier 2026"), names in the language chosen.
    due->setDisplayFormat(tr("dddd d MMMM yyyy"));
    due->setLocale(current_lang == QLatin1String("English")
                       ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                   : current_lang == QStringLiteral("Español") ? QLocale(QLocale::Spanish, QLocale::Spain)
                                                               : QLocale(QLocale::French, QLocale::France));
    add_label(window, column, tr("Pour le:"), due);

    auto* what = new QPlainTextEdit(window);
    what->setObjectName(QStringLiteral("homeworkTextEdit"));
    // Tab moves on to the type field instead of being typed into the text, so the form can be
    // walked through by keyboard.
    what->setTabChangesFocus(true);
    what->setFixedHeight(140);
    add_label(window, column, tr("À faire:"), what);

    auto* type = new QComboBox(window);
    type->setObjectName(QStringLiteral("homeworkTypeCombo"));
    // The enum value is kept as item data and read back from there on saving, so the order of this
    // list can change without altering stored entries.
    for (agenda::EntryType each : {agenda::EntryType::homework, agenda::EntryType::test,
                                   agenda::EntryType::presentation, agenda::EntryType::other})
        type->addItem(label_of(each), static_cast<int>(each));
    add_label(window, column, tr("Type:"), type);

    const QDate today = platform().today();
    // Asks for the session at each call, so lessons saved while the window is open count in the
    // next proposal. `today` stays the day the window was opened.
    const auto propose = [this, subject, due, today] {
        const std::string stored = subject->currentData().toString().toStdString();
        const agenda_screen::Session& now_shown = agenda_screen::session(*this);
        due->setDate(agenda_screen::to_qdate(agenda::proposed_due_date(
            stored, agenda_screen::to_date(today), now_shown.agenda.lessons, now_shown.agenda.week_a)));
    };
    if (editing) {
        const int found = subject->findData(QString::fromStdString(editing->subject));
        if (found >= 0)
            subject->setCurrentIndex(found);
        else {
            // The entry's subject has no tile any more. It is added to the list under its stored
            // name, so that editing the text or date does not force the homework onto another
            // subject.
            subject->addItem(QString::fromStdString(editing->subject),
                             QString::fromStdString(editing->subject));
            subject->setCurrentIndex(subject->count() - 1);
        }
        due->setDate(agenda_screen::to_qdate(editing->due));
        what->setPlainText(QString::fromStdString(editing->text));
        type->setCurrentIndex(type->findData(static_cast<int>(editing->type)));
    } else {
        // Runs before the signals below are connected, so this first proposal does not count as a
        // date set by the pupil.
        propose();
        // The date follows the subject until the pupil sets one.
        auto* date_touched = new bool(false);
        // The flag is shared by two handlers that outlive this function, so it lives on the heap
        // and is freed with the window.
        QObject::connect(window, &QObject::destroyed, [date_touched] { delete date_touched; });
        QObject::connect(due, &QDateEdit::userDateChanged, window, [date_touched] { *date_touched = true; });
        QObject::connect(subject, &QComboBox::currentIndexChanged, window, [propose, date_touched, due] {
            run_guarded("proposing a due date", [&] {
                // Setting the date from code also emits `userDateChanged`. Without the blocker the
                // first change of subject would mark the date as touched, and later changes would
                // no longer move it.
                const QSignalBlocker quiet(due);
                if (!*date_touched)
                    propose();
            });
        });
    }

    auto* save = new QPushButton(tr("Enregistrer"), window);
    save->setObjectName(QStringLiteral("saveHomeworkButton"));
    save->setFixedSize(field_width, 40);
    save->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(save, QString::fromLatin1(theme::green));
    column->addSpacing(25);
    column->addWidget(save, 0, Qt::AlignLeft);
    if (editing) {
        auto* remove = new QPushButton(tr("Supprimer"), window);
        remove->setObjectName(QStringLiteral("deleteHomeworkButton"));
        remove->setFixedSize(field_width, 32);
        theme::style_button(remove, QString::fromLatin1(theme::red));
        column->addSpacing(10);
        column->addWidget(remove, 0, Qt::AlignLeft);
        const std::optional<std::string> owner = current_user;
        connect_guarded(remove, &QPushButton::clicked, window, "deleting homework",
                        [this, owner, window, id = editing->id] {
                            if (current_user != owner)
                                return;
                            // Looks the entry up again at the click, so that undoing restores it
                            // as it was when deleted, not as it was when the window opened. If it
                            // is already gone, nothing is saved.
                            agenda::Entry removed;
                            for (const agenda::Entry& entry : agenda_screen::session(*this).agenda.entries)
                                if (entry.id == id)
                                    removed = entry;
                            if (removed.id.empty())
                                return;
                            if (!agenda_screen::save(*this, agenda::RemoveEntry{id},
                                                     tr("Le devoir n'a pas pu être supprimé.")))
                                return;
                            window->close();
                            agenda_screen::refresh(*this);
                            // The undo may run much later, so it holds its own copy of the entry
                            // and checks the pupil again before putting it back under the same id.
                            agenda_entry_deleted(tr("Devoir supprimé."), [this, owner, removed] {
                                if (current_user == owner &&
                                    agenda_screen::save(*this, agenda::PutEntry{removed},
                                                        tr("Le devoir n'a pas pu être remis.")))
                                    agenda_screen::refresh(*this);
                            });
                        });
    }
    column->addStretch(1);

    const std::optional<std::string> owner = current_user;
    connect_guarded(
        save, &QPushButton::clicked, window, "saving homework",
        [this, owner, window, subject, due, what, type, editing] {
            if (current_user != owner)
                return;
            if (subject->currentIndex() < 0) {
                platform().show_error(window, tr("Erreur"), tr("Veuillez choisir une matière."));
                return;
            }
            // Trimming first means that a text of only spaces or line breaks counts as empty.
            const QString text = what->toPlainText().trimmed();
            if (text.isEmpty()) {
                platform().show_error(window, tr("Erreur"), tr("Veuillez écrire ce qu'il y a à faire."));
                return;
            }
            // Line breaks and tabs are allowed in homework, so they become spaces in a copy made
            // for the check. "page 12", a line break and "ex. 3" is checked as "page 12 ex. 3",
            // while the text saved keeps its break.
            QString checked = text;
            checked.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
            if (store::has_forbidden_characters(checked.toStdString())) {
                platform().show_error(window, tr("Erreur"),
                                      tr("Le texte contient des caractères invisibles "
                                         "qui ne peuvent pas être enregistrés."));
                return;
            }
            // Starting from the edited entry keeps its id and whatever this form does not show. A
            // new entry has no id yet and gets one here.
            agenda::Entry entry = editing.value_or(agenda::Entry{});
            if (entry.id.empty())
                entry.id = agenda::new_id();
            entry.subject = subject->currentData().toString().toStdString();
            entry.due = agenda_screen::to_date(due->date());
            entry.text = text.toStdString();
            entry.type = static_cast<agenda::EntryType>(type->currentData().toInt());
            if (!agenda_screen::save(*this, agenda::PutEntry{entry},
                                     tr("Le devoir n'a pas pu être enregistré.")))
                return;
            window->close();
            agenda_screen::refresh(*this);
        });
    accessibility::enter_clicks(window, save);
    window->show();
    subject->setFocus();
}

// add_grade_window() does not hand back its window, so it is searched for afterwards among the
// visible top-level widgets that belong to this main window. If none is found, nothing is filled
// in.
void Plumaro::add_grade_window_for(const std::string& subject, const QString& title) {
    add_grade_window();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("addGradeWindow") && top->isVisible() &&
            top->parent() == this)
            window = top;
    if (window == nullptr)
        return;
    if (auto* subjects = window->findChild<QComboBox*>(QStringLiteral("gradeSubjectCombo"))) {
        // The subject is searched among the texts shown in the box; without a match the choice
        // there stays as it was.
        const int found = subjects->findText(QString::fromStdString(subject));
        if (found >= 0)
            subjects->setCurrentIndex(found);
    }
    if (auto* title_field = window->findChild<QLineEdit*>(QStringLiteral("gradeTitleEdit")))
        title_field->setText(title);
}

} // namespace plumaro
