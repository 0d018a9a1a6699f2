// "Importer des notes" and "Coller des notes": a CSV file or a table copied from the school's web page,
// shown first in a preview (the column each field is read from, which the pupil may change, the subject
// each row goes to, the rows skipped and why, the grades already in the gradebook left out); nothing
// changes until "Importer", which adds the grades with one save.
#include "app/Plumaro.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include <QAbstractTableModel>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/counted_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/gradebook/grade_import.h"
#include "screens/gradebook/grade_values.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"
#include "store/merge.h"

namespace plumaro {

namespace gradebook {

namespace {

// The preview's rows, one per row of the table read, with its outcome in the last column.
class PreviewModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model borrows the preview and does not copy it, so the object must stay alive while the
    // model uses it. The reset makes the view drop its indexes and read the rows again, whose
    // number and content may both have changed.
    void set_preview(const Preview* preview, std::function<QString(const std::string&)> display_name) {
        beginResetModel();
        preview_ = preview;
        display_name_ = std::move(display_name);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // There are no rows until a preview is set. A valid parent gives zero because cells of a
        // table have no children, which is what Qt expects of a table model.
        return parent.isValid() || preview_ == nullptr ? 0 : static_cast<int>(preview_->rows.size());
    }
    // Eight fields and the outcome make nine columns. The header names, the cases in data() and
    // the column widths set in fill_import_window follow the same order and must change together.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 9; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // The macro only marks these texts for translation and leaves them in French; the
        // translation happens at the return below, in the language in use at that time.
        static const char* const names[] = {QT_TRANSLATE_NOOP("plumaro::gradebook", "Date"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Note"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Sur"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Matière"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Coef."),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Intitulé"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Classe"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "Appréciation"),
                                            QT_TRANSLATE_NOOP("plumaro::gradebook", "État")};
        return section >= 0 && section < 9 ? GradebookTexts::tr(names[section]) : QString();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A cell is spoken with its column, an empty one too.
        if (role == Qt::AccessibleTextRole) {
            // The function calls itself with the display role, so the spoken text follows whatever
            // the cell shows. An empty title is spoken as "Intitulé : vide" rather than as
            // silence.
            const QString text = data(index, Qt::DisplayRole).toString();
            return headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString() +
                   QStringLiteral(" : ") + (text.isEmpty() ? GradebookTexts::tr("vide") : text);
        }
        if (role != Qt::DisplayRole || preview_ == nullptr || !index.isValid())
            return {};
        const PreviewRow& row = preview_->rows[static_cast<std::size_t>(index.row())];
        const store::Grade& grade = row.grade;
        // Scale and coefficient are shown only for rows that were fully read, duplicates included.
        // For a skipped row the cells stay empty, so that no number appears that the row may not
        // have given.
        const bool read = row.outcome == RowOutcome::imported || row.outcome == RowOutcome::duplicate;
        switch (index.column()) {
        case 0:
            return QString::fromStdString(grade.date);
        case 1:
            // The value has a looser rule than the scale: a row skipped for another reason still
            // shows its value, which helps the pupil recognise it. It is blank only when the
            // outcome is that no value was found.
            return row.outcome == RowOutcome::no_value ? QString()
                                                       : QString::fromStdString(number_text(grade.value));
        case 2:
            return read ? QString::fromStdString(number_text(grade.scale)) : QString();
        case 3:
            // A row without a resolved subject shows the text it was written with, so the pupil
            // can see which name has to be matched. Otherwise the stored name goes through the
            // display name used elsewhere.
            return grade.subject.empty() ? QString::fromStdString(row.subject_text)
                                         : display_name_(grade.subject);
        case 4:
            return read ? QString::fromStdString(coefficient_text(grade.coefficient)) : QString();
        case 5:
            return QString::fromStdString(grade.title);
        case 6:
            return grade.class_average ? QString::fromStdString(number_text(*grade.class_average))
                                       : QString();
        case 7:
            return QString::fromStdString(grade.comment);
        case 8:
            return GradebookTexts::tr(row_outcome_text(row.outcome));
        default:
            return {};
        }
    }

private:
    const Preview* preview_ = nullptr;
    std::function<QString(const std::string&)> display_name_;
};

// What the window works on: the table read, the mapping and the subject decisions the pupil made, and
// the preview made from them.
struct ImportState {
    ImportTable table;
    // For each field, the zero-based column it is read from, or -1 for none. The column menus show
    // these numbers shifted by one.
    ColumnMapping mapping{};
    // At most one decision per written subject, because the handler removes the earlier one before
    // adding another. A decision without a stored name means that the subject's rows are not
    // imported.
    std::vector<SubjectDecision> decisions;
    // The model points at this member, so refreshes assign to it in place and its address stays
    // the same as long as the state lives.
    Preview preview;
    std::vector<SubjectChoice> subjects;
};

// The singular comes first here, while counted_text takes the plural pattern first; the call swaps
// them. The callers in this file must keep to the order one, then many.
QString counted(std::size_t count, const char* one, const char* many) {
    return counted_text("plumaro::gradebook", many, one, static_cast<long long>(count));
}

// The first sentence is present in each summary, even for zero grades; the others appear only when
// they have something to report. With 12 grades to import, 2 duplicates and nothing skipped or
// cut, the label holds two sentences on one line.
QString summary_text(const ImportState& state) {
    QStringList lines;
    if (state.preview.imported == 0)
        lines << GradebookTexts::tr("Aucune note ne sera importée.");
    else
        lines << counted(state.preview.imported, "1 note sera importée.",
                         QT_TRANSLATE_N_NOOP("plumaro::gradebook", "%n notes seront importées."));
    if (state.preview.duplicates > 0)
        lines << counted(
            state.preview.duplicates, "1 note déjà dans le carnet est laissée de côté.",
            QT_TRANSLATE_N_NOOP("plumaro::gradebook", "%n notes déjà dans le carnet sont laissées de côté."));
    if (state.preview.skipped > 0)
        lines << counted(
            state.preview.skipped, "1 ligne est ignorée (voir « État »).",
            QT_TRANSLATE_N_NOOP("plumaro::gradebook", "%n lignes sont ignorées (voir « État »)."));
    if (state.table.rows_not_read > 0)
        lines << counted(state.table.rows_not_read, "1 ligne au-delà des 100000 premières n'a pas été lue.",
                         QT_TRANSLATE_N_NOOP("plumaro::gradebook",
                                             "%n lignes au-delà des 100000 premières n'ont pas été lues."));
    if (state.table.fields_cut > 0)
        lines << GradebookTexts::tr("Des champs trop longs ont été coupés.");
    return lines.join(QLatin1Char(' '));
}

// Indexed by the number of the field, so the order has to follow GradeField. A name out of place
// would label the wrong menu without an error from the compiler.
const char* const field_object_names[grade_field_count] = {"mapDate",         "mapValue",       "mapScale",
                                                           "mapSubject",      "mapCoefficient", "mapTitle",
                                                           "mapClassAverage", "mapComment"};

} // namespace

void fill_import_window(Plumaro& app, QWidget* window, ImportTable table, const QString& source) {
    auto state = std::make_shared<ImportState>();
    state->table = std::move(table);
    // The guess reads the header from the state, so it has to come after the table was moved
    // there; the parameter must not be read any more. It is a starting point that the pupil can
    // correct in the menus.
    state->mapping = guess_mapping(state->table.header);
    // The choices are gathered once, when the window opens. The assistant's tile is left out, so
    // it is neither offered in the menus nor passed to make_preview as a subject to match. Each
    // entry pairs the stored name with the one shown.
    for (const store::SubjectTile& tile : app.subjects_data)
        if (tile.name != store::assistant_tile_name)
            state->subjects.push_back({tile.name, app.display_name(tile.name).toStdString()});

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(8);

    auto* source_label = new QLabel(source, window);
    source_label->setObjectName(QStringLiteral("importSource"));
    source_label->setWordWrap(true);
    layout->addWidget(source_label);

    // The mapping: each field beside the column it is read from.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    std::array<QComboBox*, grade_field_count> menus{};
    for (std::size_t field = 0; field < grade_field_count; ++field) {
        auto* label = new QLabel(GradebookTexts::tr(grade_field_name(static_cast<GradeField>(field))) +
                                     QStringLiteral(" :"),
                                 window);
        auto* menu = new QComboBox(window);
        menu->setObjectName(QString::fromLatin1(field_object_names[field]));
        menu->addItem(GradebookTexts::tr("(aucune colonne)"));
        for (std::size_t column = 0; column < state->table.header.size(); ++column) {
            // A column with an empty heading gets a name counted from one: the column at index 2
            // appears as "Colonne 3". It remains selectable that way.
            const QString name = QString::fromStdString(state->table.header[column]);
            menu->addItem(name.isEmpty() ? GradebookTexts::tr("Colonne %1").arg(column + 1) : name);
        }
        // Entry 0 is "(aucune colonne)", so the mapping is shifted by one: -1 selects entry 0 and
        // column 2 selects entry 3. The index is set before the signal is connected below, so
        // filling the menus triggers no refresh.
        menu->setCurrentIndex(state->mapping[field] + 1);
        label->setBuddy(menu);
        menu->setFixedWidth(200);
        // Four fields a line, each label over its drop-down.
        const int at = static_cast<int>(field);
        // Each group of four fields takes two grid rows. Field 5, for example, has its label in
        // row 2, column 1 and its menu in row 3, column 1.
        grid->addWidget(label, (at / 4) * 2, at % 4);
        grid->addWidget(menu, (at / 4) * 2 + 1, at % 4);
        menus[field] = menu;
    }
    layout->addLayout(grid);

    // The subjects the rows write that match no tile, each with its choice.
    auto* subjects_box = new QWidget(window);
    // This box stays for the life of the window while its children are replaced at each refresh.
    // That makes it a stable context for the connections of the choices, which themselves come and
    // go.
    subjects_box->setObjectName(QStringLiteral("importSubjects"));
    auto* subjects_layout = new QGridLayout(subjects_box);
    subjects_layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(subjects_box);

    auto* view = new QTableView(window);
    view->setObjectName(QStringLiteral("importPreview"));
    view->setAccessibleName(GradebookTexts::tr("Aperçu des notes à importer"));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(24);
    view->horizontalHeader()->setStretchLastSection(true);
    auto* model = new PreviewModel(view);
    view->setModel(model);
    const int widths[] = {90, 60, 45, 120, 50, 140, 60, 140};
    // Eight widths for nine columns: the last one, the outcome, stretches over the remaining space
    // as set above.
    for (int column = 0; column < 8; ++column)
        view->horizontalHeader()->resizeSection(column, widths[column]);
    layout->addWidget(view, 1);

    auto* summary = new QLabel(window);
    summary->setObjectName(QStringLiteral("importSummary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);

    auto* import = new QPushButton(GradebookTexts::tr("Importer"), window);
    import->setObjectName(QStringLiteral("importGradesButton"));
    import->setFixedSize(field_width, 40);
    import->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(import, QString::fromLatin1(theme::green));
    layout->addWidget(import, 0, Qt::AlignHCenter);

    const auto display_name = [&app](const std::string& stored) { return app.display_name(stored); };
    // The preview made anew from the mapping and the decisions, against the gradebook as it is now.
    // The window's connections hold it; it holds itself only weakly, else it and the state would never go.
    auto refresh = std::make_shared<std::function<void()>>();
    *refresh = [&app, state, model, summary, import, subjects_box, subjects_layout, display_name,
                itself = std::weak_ptr(refresh)] {
        // The strong pointer keeps the function alive during this run, and the choice handlers
        // below copy it so that they can ask for another refresh.
        const std::shared_ptr<std::function<void()>> again = itself.lock();
        if (!again)
            return;
        // Duplicates are judged against `app.notes_data`, so each refresh takes account of grades
        // added or removed while the window is open. The result replaces the earlier preview, and
        // the model has to be told right afterwards because its rows have changed.
        state->preview =
            make_preview(state->table, state->mapping, state->subjects, state->decisions, app.notes_data);
        model->set_preview(&state->preview, display_name);
        summary->setText(summary_text(*state));
        import->setEnabled(state->preview.imported > 0);
        // The rows of the unmatched subjects follow the preview.
        for (QWidget* old : subjects_box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The old widgets remain children of the box until the event loop deletes them, and
            // the new ones reuse the names from "subjectChoice_0" on. Clearing the name keeps a
            // search by name from finding a widget that is about to go.
            old->setObjectName(QString());
            old->hide();
            // Deletion is deferred because a refresh can be asked for while events of these
            // widgets are still being handled.
            old->deleteLater();
        }
        int line = 0;
        for (const std::string& written : state->preview.unmatched_subjects) {
            auto* label = new QLabel(
                GradebookTexts::tr("Matière « %1 » :").arg(QString::fromStdString(written)), subjects_box);
            auto* choice = new QComboBox(subjects_box);
            choice->setFixedWidth(260);
            choice->setObjectName(QStringLiteral("subjectChoice_%1").arg(line));
            // The item data carries the meaning of a choice: the written text itself to keep that
            // name, a stored name for a tile, and no data for "Ne pas importer". The handler reads
            // the data and not the label, so translated labels do not affect it.
            choice->addItem(GradebookTexts::tr("Garder ce nom (sans tuile)"),
                            QString::fromStdString(written));
            for (const SubjectChoice& subject : state->subjects)
                choice->addItem(QString::fromStdString(subject.shown),
                                QString::fromStdString(subject.stored));
            choice->addItem(GradebookTexts::tr("Ne pas importer"));
            label->setBuddy(choice);
            // Without an earlier decision the first entry applies, which keeps the name as
            // written. The loop below restores what the pupil chose, since the widgets are new at
            // each refresh but the decisions are kept.
            int chosen = 0;
            for (const SubjectDecision& decision : state->decisions) {
                if (decision.written != written)
                    continue;
                // "Ne pas importer" is the last entry: with five tiles the menu has seven entries
                // and its index is 6. A stored name that is not among the entries gives -1, which
                // falls back to the first entry.
                chosen = decision.stored ? choice->findData(QString::fromStdString(*decision.stored))
                                         : choice->count() - 1;
                if (chosen < 0)
                    chosen = 0;
            }
            // The index is set before the connection is made. The other way round, restoring a
            // choice would count as a new one and queue another refresh, which would restore it
            // again, and so on.
            choice->setCurrentIndex(chosen);
            subjects_layout->addWidget(label, line, 0);
            subjects_layout->addWidget(choice, line, 1);
            subjects_layout->setColumnStretch(2, 1);
            // The handler copies `written`, because the loop variable refers to a string inside
            // the preview, and the next refresh replaces that preview. The box serves as context,
            // so the connection ends with it at the latest.
            QObject::connect(
                choice, &QComboBox::currentIndexChanged, subjects_box,
                [state, choice, written, again](int index) {
                    // Qt reports -1 when a combo box has no current entry, which is not a decision
                    // of the pupil.
                    if (index < 0)
                        return;
                    run_guarded("choosing the subject of imported grades", [&] {
                        // The earlier decision for the same written subject goes first. Two
                        // entries for one name would leave it to the order of the list which of
                        // them applies.
                        std::erase_if(state->decisions,
                                      [&](const SubjectDecision& d) { return d.written == written; });
                        // An entry without data gives an invalid QVariant, which becomes an empty
                        // optional, the mark for rows that are not to be imported.
                        const QVariant data = choice->itemData(index);
                        state->decisions.push_back(
                            {written, data.isValid()
                                          ? std::optional<std::string>(data.toString().toStdString())
                                          : std::nullopt});
                        // Rebuilt after this signal returns: the choice is among the widgets replaced.
                        QMetaObject::invokeMethod(
                            choice->parentWidget(), [again] { (*again)(); }, Qt::QueuedConnection);
                    });
                });
            ++line;
        }
    };
    for (std::size_t field = 0; field < grade_field_count; ++field) {
        QComboBox* menu = menus[field];
        connect_guarded(menu, &QComboBox::currentIndexChanged, window, "choosing an imported column",
                        [state, field, refresh](int index) {
                            // The reverse of the shift made when the menus were filled: entry 0
                            // becomes -1, entry 3 becomes column 2. The subject decisions are
                            // kept, so switching the subject column away and back brings the
                            // earlier choices into effect again.
                            state->mapping[field] = index - 1;
                            (*refresh)();
                        });
    }
    (*refresh)();

    // The account is noted when the window opens and compared at the click and again at the undo.
    // If another account is open by then, the grades would go into, or be taken out of, the wrong
    // gradebook.
    const std::optional<std::string> owner = app.current_user;
    // A QPointer turns null when its widget is destroyed, so the handler can tell after the save
    // whether there is still a window to close.
    const QPointer<QWidget> guarded_window = window;
    connect_guarded(
        import, &QPushButton::clicked, window, "importing grades", [&app, owner, state, guarded_window] {
            if (app.current_user != owner)
                return;
            // Against the gradebook as it stands now.
            state->preview =
                make_preview(state->table, state->mapping, state->subjects, state->decisions, app.notes_data);
            // Only rows with the outcome "imported" are collected; duplicates and skipped rows
            // stay out. The copies are independent of the preview, which allows the undo to use
            // them after the window and its state are gone.
            std::vector<store::Grade> imported;
            for (const PreviewRow& row : state->preview.rows)
                if (row.outcome == RowOutcome::imported)
                    imported.push_back(row.grade);
            // The preview was just made again, so grades that were new when the window last
            // refreshed may be duplicates by now. With none left, nothing is saved and the window
            // stays open.
            if (imported.empty())
                return;
            // One change adding them all: merged with a gradebook another computer changed meanwhile.
            const std::vector<store::Grade> before = app.notes_data;
            // The first list holds grades to take out, the second those to put in. The same change
            // is applied to the list in memory and handed to the save, so both describe one
            // import.
            const store::GradeChange change = store::GradeChange::several({}, imported);
            (void)store::apply_change(app.notes_data, change);
            try {
                (void)app.save_user_notes(change);
            } catch (const std::exception& failure) {
                // The whole earlier list is put back, so a failed save leaves none of the imported
                // grades in memory. The window has not been closed at this point, and the pupil's
                // mapping and choices are still there for another attempt.
                app.notes_data = before;
                app.report_failure(GradebookTexts::tr("Les notes n'ont pas pu être importées."), failure);
                return;
            }
            if (guarded_window)
                guarded_window->close();
            // The screen is rebuilt even if it was not the gradebook, so the pupil sees the result
            // of the import. This comes after the save, when `notes_data` has its final content.
            app.show_gradebook();
            // One undo takes the whole import back: exactly the grades imported, found by all their
            // members; a grade added meanwhile, here or on another computer, stays.
            app.grades_imported(counted(imported.size(), "1 note importée.",
                                        QT_TRANSLATE_N_NOOP("plumaro::gradebook", "%n notes importées.")),
                                [&app, owner, imported] {
                                    if (app.current_user != owner)
                                        return;
                                    const std::vector<store::Grade> kept = app.notes_data;
                                    // The import with its two lists exchanged: the imported grades
                                    // are now the ones to take out and nothing is added. As
                                    // before, memory changes first and is put back from `kept` if
                                    // the save fails.
                                    const store::GradeChange undo = store::GradeChange::several(imported, {});
                                    (void)store::apply_change(app.notes_data, undo);
                                    try {
                                        (void)app.save_user_notes(undo);
                                    } catch (const std::exception& failure) {
                                        app.notes_data = kept;
                                        app.report_failure(
                                            GradebookTexts::tr("L'import n'a pas pu être annulé."), failure);
                                        return;
                                    }
                                    // The undo can be used from another screen; the grades are
                                    // then removed without switching to the gradebook.
                                    if (gradebook_on_screen(app))
                                        app.show_gradebook();
                                });
        });
    window->show();
    menus[0]->setFocus();
}

} // namespace gradebook

void Plumaro::open_import_preview(gradebook::ImportTable table, const QString& source) {
    QWidget* window = open_secondary_window("importGradesWindow", tr("Importer des notes"), {900, 620},
                                            /*kept_above=*/true);
    gradebook::fill_import_window(*this, window, std::move(table), source);
}

void Plumaro::grades_imported(const QString& message, std::function<void()> undo) {
    offer_undo(message, std::move(undo));
}

void Plumaro::import_grades() {
    const QStringList chosen =
        platform().choose_files_to_open(this, QString::fromStdString(base_path.parent_path().string()));
    if (chosen.isEmpty())
        return;
    // The dialog returns a list, but one import reads one file: the first one chosen.
    const QString path = chosen.front();
    const std::filesystem::path file(path.toStdString());
    std::error_code error;
    // The overloads with an error code report a problem without throwing. The size is asked for
    // only when the file is regular, and the test below covers both calls, so a folder, a missing
    // file and a failed size query end in the same message.
    const bool regular = std::filesystem::is_regular_file(file, error);
    const auto size = regular ? std::filesystem::file_size(file, error) : 0;
    if (!regular || error) {
        platform().show_error(this, tr("Erreur"),
                              tr("Le fichier « %1 » ne peut pas être lu.").arg(QFileInfo(path).fileName()));
        return;
    }
    // The size is checked before the buffer is allocated, since the whole file is read into memory
    // in one piece.
    if (size > gradebook::max_import_bytes) {
        platform().show_error(this, tr("Erreur"),
                              tr("Le fichier « %1 » est trop grand pour un relevé de notes (plus de 8 Mo).")
                                  .arg(QFileInfo(path).fileName()));
        return;
    }
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        // The read asks for exactly the size measured before. A file that became shorter in
        // between fails here and is reported as unreadable. An empty file passes, as zero bytes
        // are requested, and is then refused below for want of a table.
        if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            platform().show_error(
                this, tr("Erreur"),
                tr("Le fichier « %1 » ne peut pas être lu.").arg(QFileInfo(path).fileName()));
            return;
        }
    }
    gradebook::ImportTable table = gradebook::read_csv(bytes);
    // A header alone is not enough: the mapping needs the column names and the preview needs at
    // least one row.
    if (table.header.empty() || table.rows.empty()) {
        platform().show_error(this, tr("Erreur"),
                              tr("Le fichier « %1 » ne contient pas de tableau de notes : il faut une "
                                 "ligne d'en-tête puis une ligne par note.")
                                  .arg(QFileInfo(path).fileName()));
        return;
    }
    // The separator and the encoding are turned into text before the table is moved into the
    // preview window. They are shown to the pupil as a clue when the columns come out wrong. A
    // separator that is neither a tab nor a comma is shown as the semicolon.
    const QString separator = table.separator == '\t'  ? tr("tabulation")
                              : table.separator == ',' ? tr("« , »")
                                                       : tr("« ; »");
    const QString encoding = table.encoding == gradebook::TextEncoding::windows_1252
                                 ? QStringLiteral("Windows-1252")
                                 : QStringLiteral("UTF-8");
    open_import_preview(std::move(table), tr("Fichier « %1 » : séparateur %2, encodage %3.")
                                              .arg(QFileInfo(path).fileName(), separator, encoding));
}

void Plumaro::paste_grades() {
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    std::optional<gradebook::ImportTable> table;
    if (copied != nullptr && copied->hasHtml()) {
        const QByteArray html = copied->html().toUtf8();
        // The limit applies to the size in UTF-8, the form the parser receives. HTML above it is
        // not parsed, and the plain text of the same copy gets its turn below.
        if (static_cast<std::size_t>(html.size()) <= gradebook::max_import_bytes)
            table = gradebook::read_html_table(
                std::string_view(html.constData(), static_cast<std::size_t>(html.size())));
    }
    // The plain text is tried when the HTML gave no table with a header, for instance when a
    // paragraph was copied from a page. An HTML table that has a header takes precedence, and its
    // cells do not depend on a separator.
    if ((!table || table->header.empty()) && copied != nullptr && copied->hasText()) {
        const QByteArray text = copied->text().toUtf8();
        if (static_cast<std::size_t>(text.size()) <= gradebook::max_import_bytes)
            table = gradebook::read_csv(
                std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }
    // Several cases end here with one message: an empty clipboard, content above the limit, text
    // without a table, and a header with no rows under it. No window is opened, and the gradebook
    // is unchanged.
    if (!table || table->header.empty() || table->rows.empty()) {
        platform().show_information(this, tr("Coller des notes"),
                                    tr("Le presse-papiers ne contient pas de tableau de notes. Copiez le "
                                       "tableau des notes sur le site de l'établissement (avec sa ligne "
                                       "d'en-tête), puis réessayez."));
        return;
    }
    open_import_preview(std::move(*table), tr("Tableau collé."));
}

} // namespace plumaro
