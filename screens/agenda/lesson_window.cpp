// The lesson window ("Ajouter un cours", "Modifier le cours"): day, start, end, subject, room and weeks.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "app/Plumaro.h"
#include "app/accessibility.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_session.h"
#include "store/names.h"
#include "store/records.h"

namespace plumaro {

namespace {

// Builds the form that adds, changes or removes one lesson and writes the result through the
// agenda session. An empty id opens it on a default lesson; another id must match a lesson of the
// session, and a copy of it fills the fields. The handlers keep that copy and the user present at
// opening, and compare users before touching the agenda. Saving checks the fields, then writes;
// only a successful write closes the window and refreshes the screen.
constexpr QSize lesson_window_size{380, 600};
constexpr int field_width = 300;

// The column's own spacing is zero, so the gaps come from here: 10 pixels above the label and 5
// between it and its field.
void add_field(QWidget* window, QVBoxLayout* column, const QString& text, QWidget* field) {
    auto* label = new QLabel(text, window);
    label->setFont(theme::font(theme::Face::body, 12));
    label->setBuddy(field);
    column->addSpacing(10);
    column->addWidget(label, 0, Qt::AlignLeft);
    column->addSpacing(5);
    field->setFixedWidth(field_width);
    column->addWidget(field, 0, Qt::AlignLeft);
}

QTimeEdit* new_time_edit(QWidget* window, int minutes, const char* object_name) {
    // Lessons count time in minutes since midnight: 510 gives hour 510 / 60 = 8 and minute 510 %
    // 60 = 30, shown as 08:30.
    auto* edit = new QTimeEdit(QTime(minutes / 60, minutes % 60), window);
    edit->setObjectName(QString::fromLatin1(object_name));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

} // namespace

void Plumaro::open_lesson_window(const std::string& lesson_id) {
    const agenda_screen::Session& current = agenda_screen::session(*this);
    std::optional<agenda::Lesson> editing;
    // An empty id matches nothing, so `editing` stays empty and the window adds a lesson. A match
    // is copied, so the handlers don't depend on the session's list.
    for (const agenda::Lesson& lesson : current.agenda.lessons)
        if (!lesson_id.empty() && lesson.id == lesson_id)
            editing = lesson;
    // An unknown id opens no window; an empty form here would save a new lesson instead.
    if (!lesson_id.empty() && !editing)
        return;
    const agenda::Lesson shown = editing.value_or(agenda::Lesson{});
    QWidget* window =
        open_secondary_window("lessonWindow", editing ? tr("Modifier le cours") : tr("Ajouter un cours"),
                              lesson_window_size, /*kept_above=*/true);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(40, 10, 40, 10);
    column->setSpacing(0);

    auto* day = new QComboBox(window);
    day->setObjectName(QStringLiteral("lessonDayCombo"));
    const QStringList days = {tr("Lundi"), tr("Mardi"),    tr("Mercredi"),
                              tr("Jeudi"), tr("Vendredi"), tr("Samedi")};
    day->addItems(days);
    // Sunday is offered only to a lesson already on it. Index and day differ by one, so day 7
    // needs an entry at index 6; without it the combo could not show the lesson's own day.
    if (shown.day == 7)
        day->addItem(tr("Dimanche"));
    day->setCurrentIndex(shown.day - 1);
    add_field(window, column, tr("Jour:"), day);
    auto* start = new_time_edit(window, shown.start, "lessonStartEdit");
    add_field(window, column, tr("Début:"), start);
    auto* end = new_time_edit(window, shown.end, "lessonEndEdit");
    add_field(window, column, tr("Fin:"), end);
    auto* subject = new QComboBox(window);
    subject->setObjectName(QStringLiteral("lessonSubjectCombo"));
    // The pupil reads the display name; the entry's data holds the stored name, which is what the
    // lesson keeps.
    for (const store::SubjectTile& tile : subjects_data)
        if (tile.name != store::assistant_tile_name)
            subject->addItem(display_name(tile.name), QString::fromStdString(tile.name));
    // With no subject to offer, the index stays at -1 and this text shows; the save handler
    // refuses that index.
    subject->setPlaceholderText(tr("Aucune matière"));
    if (editing) {
        int found = subject->findData(QString::fromStdString(shown.subject));
        // The lesson's subject may have no tile. It is then added as the last entry, so that
        // editing the room, say, doesn't change the subject.
        if (found < 0) {
            subject->addItem(QString::fromStdString(shown.subject), QString::fromStdString(shown.subject));
            found = subject->count() - 1;
        }
        subject->setCurrentIndex(found);
    }
    add_field(window, column, tr("Matière:"), subject);
    auto* room = new QLineEdit(QString::fromStdString(shown.room), window);
    room->setObjectName(QStringLiteral("lessonRoomEdit"));
    room->setPlaceholderText(tr("Facultatif"));
    add_field(window, column, tr("Salle:"), room);
    auto* weeks = new QComboBox(window);
    weeks->setObjectName(QStringLiteral("lessonWeeksCombo"));
    weeks->addItem(tr("Toutes"), static_cast<int>(agenda::Weeks::all));
    weeks->addItem(QStringLiteral("A"), static_cast<int>(agenda::Weeks::a));
    weeks->addItem(QStringLiteral("B"), static_cast<int>(agenda::Weeks::b));
    weeks->setCurrentIndex(weeks->findData(static_cast<int>(shown.weeks)));
    add_field(window, column, tr("Semaines:"), weeks);

    auto* save = new QPushButton(tr("Enregistrer"), window);
    save->setObjectName(QStringLiteral("saveLessonButton"));
    save->setFixedSize(field_width, 40);
    save->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(save, QString::fromLatin1(theme::green));
    column->addSpacing(25);
    column->addWidget(save, 0, Qt::AlignLeft);
    // Compared again at each click: the buttons leave the agenda alone once the user is no longer
    // the one who opened the window.
    const std::optional<std::string> owner = current_user;
    if (editing) {
        auto* remove = new QPushButton(tr("Supprimer"), window);
        remove->setObjectName(QStringLiteral("deleteLessonButton"));
        remove->setFixedSize(field_width, 32);
        theme::style_button(remove, QString::fromLatin1(theme::red));
        column->addSpacing(10);
        column->addWidget(remove, 0, Qt::AlignLeft);
        connect_guarded(
            remove, &QPushButton::clicked, window, "deleting a lesson", [this, owner, window, shown] {
                if (current_user != owner || !agenda_screen::save(*this, agenda::RemoveLesson{shown.id},
                                                                  tr("Le cours n'a pas pu être supprimé.")))
                    return;
                window->close();
                agenda_screen::refresh(*this);
                // The undo step holds the whole lesson as it was when the window opened, so its
                // id, times, room and weeks come back together. It captures no widget, as the
                // window is closed by then, and checks the user again because it runs later.
                agenda_entry_deleted(tr("Cours supprimé."), [this, owner, shown] {
                    if (current_user == owner && agenda_screen::save(*this, agenda::PutLesson{shown},
                                                                     tr("Le cours n'a pas pu être remis.")))
                        agenda_screen::refresh(*this);
                });
            });
    }
    column->addStretch(1);

    connect_guarded(save, &QPushButton::clicked, window, "saving a lesson",
                    [this, owner, window, shown, day, start, end, subject, room, weeks] {
                        if (current_user != owner)
                            return;
                        if (subject->currentIndex() < 0) {
                            platform().show_error(window, tr("Erreur"), tr("Veuillez choisir une matière."));
                            return;
                        }
                        const int from = start->time().hour() * 60 + start->time().minute();
                        const int to = end->time().hour() * 60 + end->time().minute();
                        // Equal times are refused too, so a saved lesson lasts at least a minute.
                        // 23:00 to 01:00 gives 1380 and 60 and is refused: a lesson can't cross
                        // midnight.
                        if (to <= from) {
                            platform().show_error(window, tr("Erreur"),
                                                  tr("L'heure de fin doit être après l'heure de début."));
                            return;
                        }
                        const QString room_text = room->text().trimmed();
                        if (store::has_forbidden_characters(room_text.toStdString())) {
                            platform().show_error(window, tr("Erreur"),
                                                  tr("La salle contient des caractères invisibles qui "
                                                     "ne peuvent pas être enregistrés."));
                            return;
                        }
                        // Starting from the copy keeps an edited lesson's id, so the write
                        // concerns that same lesson; only an empty id, that of a new lesson, is
                        // replaced.
                        agenda::Lesson lesson = shown;
                        if (lesson.id.empty())
                            lesson.id = agenda::new_id();
                        lesson.day = day->currentIndex() + 1;
                        lesson.start = from;
                        lesson.end = to;
                        lesson.subject = subject->currentData().toString().toStdString();
                        lesson.room = room_text.toStdString();
                        lesson.weeks = static_cast<agenda::Weeks>(weeks->currentData().toInt());
                        // On failure the window stays open with the pupil's entries still in it.
                        if (!agenda_screen::save(*this, agenda::PutLesson{lesson},
                                                 tr("Le cours n'a pas pu être enregistré.")))
                            return;
                        window->close();
                        agenda_screen::refresh(*this);
                    });
    accessibility::enter_clicks(window, save);
    window->show();
    day->setFocus();
}

} // namespace plumaro
