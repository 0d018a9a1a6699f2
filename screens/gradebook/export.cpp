// "Exporter": the saved grades as a CSV file for spreadsheets or as a printable PDF report, at a place
// the pupil chooses, each written whole and atomically.
#include "app/Plumaro.h"

#include <exception>
#include <filesystem>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "app/platform.h"
#include "files/interrupted_work.h"
#include "numbers/number_text.h"
#include "screens/gradebook/chart_module.h"
#include "screens/gradebook/grade_average.h"
#include "screens/gradebook/grade_import.h"
#include "screens/gradebook/grade_list.h"
#include "screens/gradebook/grade_values.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"
#include "screens/gradebook/report_card.h"
#include "screens/workspace/workspace.h"
#include "store/paths.h"
#include "store/records.h"

namespace plumaro {

namespace gradebook {

namespace {

// French spreadsheets read a decimal comma.
std::string with_decimal_comma(std::string number) {
    // The string is taken by value, so the caller's copy keeps its point. Every point is replaced:
    // "14.50" becomes "14,50", and a text without one comes back unchanged.
    for (char& ch : number)
        if (ch == '.')
            ch = ',';
    return number;
}

// A field quoted when it holds a separator, a quote, a line break or surrounding space; a text that a
// spreadsheet would take for a formula (=, +, -, @, a tab or a carriage return first) is kept as text by
// a leading apostrophe.
std::string csv_field(std::string text, bool is_text) {
    // The apostrophe goes in before the test for quotes, so it ends up inside them: =1;2 becomes
    // '=1;2 and is written as "'=1;2". With `is_text` false the first character is left alone, as
    // a leading minus or plus would be part of a number.
    if (is_text && !text.empty() &&
        (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' ||
         text[0] == '\r'))
        text.insert(text.begin(), '\'');
    // The semicolon is the separator here, so a comma alone needs no quotes. front() and back()
    // must not be called on an empty string, hence the test before them; an empty field is written
    // as nothing at all.
    const bool quoted = text.find_first_of(";\"\r\n") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted)
        return text;
    std::string out = "\"";
    for (char ch : text) {
        // Inside a quoted field a quote is written twice, so a"b becomes "a""b"; a single one
        // would end the field early.
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + '"';
}

// The PDF's last cell: the title, then the class average and the comment when set.
QString title_cell(const store::Grade& grade) {
    QString cell = QString::fromStdString(grade.title);
    // The bar is put in only when the cell already holds something, so a grade without a title
    // does not start with one. The title "Dictée" with the comment "Bien" and no class average
    // gives: Dictée | « Bien ».
    const auto add = [&cell](const QString& part) {
        cell += (cell.isEmpty() ? QString() : QStringLiteral(" | ")) + part;
    };
    if (grade.class_average)
        add(GradebookTexts::tr("classe %1").arg(QString::fromStdString(number_text(*grade.class_average))));
    if (!grade.comment.empty())
        add(GradebookTexts::tr("« %1 »").arg(QString::fromStdString(grade.comment)));
    return cell;
}

// The header's columns, marked for translation: the same texts as `export_headers`' French line.
const char* const csv_columns[export_column_count] = {
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Date"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Matière"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Note"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Sur"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Coefficient"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Sur 20"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Intitulé"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Moyenne de la classe"),
    QT_TRANSLATE_NOOP("plumaro::gradebook", "Appréciation")};

} // namespace

// The file is for spreadsheets set up in French (fields separated by semicolons, a byte order mark for
// the accents): every number in it has a decimal comma ("15,0", "0,5", "14,50"), as those spreadsheets
// read numbers, while the screen and the PDF write the point. Only the header follows the pupil's
// language (`export_headers`); the rest keeps this one form in every language.
std::string grades_csv(const std::vector<store::Grade>& grades,
                       const std::function<QString(const std::string&)>& display_name) {
    // The class average and the comment have columns of their own once a grade holds one.
    const bool later_members = std::any_of(grades.begin(), grades.end(), [](const store::Grade& grade) {
        // One grade with either member is enough to add both columns to the whole file. The choice
        // is made before the header is written because the header and every row must have the same
        // number of fields.
        return grade.class_average.has_value() || !grade.comment.empty();
    });
    std::string out = "\xEF\xBB\xBF";
    // The two optional columns are the last entries of `csv_columns`, so stopping at 7 leaves them
    // out. The order of that array must match the order in which the fields are put together
    // below.
    for (std::size_t column = 0; column < (later_members ? export_column_count : 7); ++column)
        out += (column == 0 ? "" : ";") + GradebookTexts::tr(csv_columns[column]).toStdString();
    out += "\r\n";
    for (const store::Grade& grade : grades) {
        // A grade left out of the average keeps its row, but its "Sur 20" field stays empty; the
        // separators around it are still written, so the title does not slide into the wrong
        // column.
        const bool counts = why_left_out(grade) == LeftOut::no;
        out += csv_field(grade.date, true) + ';' +
               csv_field(display_name(grade.subject).toStdString(), true) + ';' +
               with_decimal_comma(number_text(grade.value)) + ';' + number_text(grade.scale) + ';' +
               with_decimal_comma(coefficient_text(grade.coefficient)) + ';' +
               (counts ? with_decimal_comma(two_decimals_text(on_twenty(grade))) : std::string()) + ';' +
               csv_field(grade.title, true);
        // This depends on the whole list, not on this grade: a grade with neither member still
        // gets its two separators, with empty fields after them.
        if (later_members)
            out += ';' +
                   (grade.class_average ? with_decimal_comma(number_text(*grade.class_average))
                                        : std::string()) +
                   ';' + csv_field(grade.comment, true);
        // The last row ends with a line break too, and an empty list gives the header line alone.
        out += "\r\n";
    }
    return out;
}

// Lays the report out from top to bottom: title, one table per subject in the order the subjects
// first appear, the averages, the grades left out, then the chart. Nothing is written to disk; the
// finished document is returned as bytes. When `report_card_lines` is not empty, it takes the
// place of the general average and the mean of the subjects.
QByteArray grades_pdf(const std::vector<store::Grade>& grades,
                      const std::function<QString(const std::string&)>& display_name, const QString& pupil,
                      QDate today, const QStringList& report_card_lines) {
    // Declared outside the block below because the writer keeps a pointer to it and still writes
    // to it while being destroyed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(GradebookTexts::tr("Carnet de notes de %1").arg(pupil));
        writer.setCreator(QStringLiteral("Plumaro"));
        writer.setResolution(96);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter painter(&writer);
        // Read after the resolution and the margins are set, since both change the result. At 96
        // dots per inch, A4 less 15 mm on each side is 180 mm wide, about 680 units, and 267 mm
        // high, about 1009.
        const int width = writer.width();
        const int height = writer.height();
        // The top of the next thing to draw, measured from the top margin. `line` and `row` both
        // hold it by reference, move it down after drawing and set it back to 0 on a new page.
        int y = 0;
        const auto line = [&](const QString& text, const QFont& font, const QColor& colour, int space_after,
                              const QString& right = {}) {
            painter.setFont(font);
            // Measured for the writer rather than the screen, so that the heights match the
            // resolution the text is drawn at.
            const int line_height = QFontMetrics(font, &writer).height();
            // Only the text itself has to fit, not the space after it. That space may carry `y`
            // past the bottom, in which case the next call starts the new page.
            if (y + line_height > height) {
                writer.newPage();
                y = 0;
            }
            painter.setPen(colour);
            const QRect area(0, y, width, line_height);
            painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
            // Shares the rectangle of the left text, so a subject's average stands on the same
            // line as its name and `y` moves down only once.
            if (!right.isEmpty())
                painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, right);
            y += line_height + space_after;
        };
        QFont title_font(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
        QFont heading_font(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        QFont body_font(QStringLiteral("DejaVu Sans"), 10);
        QFont bold_font(QStringLiteral("DejaVu Sans"), 10, QFont::Bold);
        const QColor black(Qt::black);
        const QColor blue(QStringLiteral("#0078d7"));

        line(GradebookTexts::tr("Carnet de notes de %1").arg(pupil), title_font, black, 4);
        line(GradebookTexts::tr("Exporté le %1").arg(today.toString(QStringLiteral("dd/MM/yyyy"))), body_font,
             black, 16);

        // Columns of a subject's table.
        const int columns[] = {0, 100, 180, 230, 290, 400};
        const QString header[] = {GradebookTexts::tr("Date"),   GradebookTexts::tr("Note"),
                                  GradebookTexts::tr("Sur"),    GradebookTexts::tr("Coef."),
                                  GradebookTexts::tr("Sur 20"), GradebookTexts::tr("Intitulé")};
        // Draws the six cells at one height. The page is checked once for the whole row, before
        // its first cell, so a row is never split between two pages.
        const auto row = [&](const QString(&cells)[6], const QFont& font) {
            painter.setFont(font);
            const int line_height = QFontMetrics(font, &writer).height() + 4;
            if (y + line_height > height) {
                writer.newPage();
                y = 0;
            }
            painter.setPen(black);
            for (int column = 0; column < 6; ++column) {
                // Each cell stops 8 units before the next column: the first runs from 0 to 92, the
                // second from 100 to 172. The last one takes the rest of the page width.
                const int right = column + 1 < 6 ? columns[column + 1] - 8 : width;
                const QRect cell(columns[column], y, right - columns[column], line_height);
                // A text too long for its cell is cut with an ellipsis; otherwise a long title
                // would run past the margin, or a number into the next column.
                painter.drawText(
                    cell, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font, &writer).elidedText(cells[column], Qt::ElideRight, cell.width()));
            }
            y += line_height;
        };

        // The pointers lead into `grades`, which must stay unchanged while they are in use.
        std::vector<std::vector<const store::Grade*>> groups;
        {
            // `order` and `groups` grow together, so a subject's position in one is its position
            // in the other. Maths, SVT, Maths gives two groups: the first and third grades, then
            // the second. Stored names are compared exactly.
            std::vector<std::string> order;
            for (const store::Grade& grade : grades) {
                const auto found = std::find(order.begin(), order.end(), grade.subject);
                if (found == order.end()) {
                    order.push_back(grade.subject);
                    groups.push_back({&grade});
                } else {
                    groups[static_cast<std::size_t>(found - order.begin())].push_back(&grade);
                }
            }
        }
        for (const auto& group : groups) {
            const Average average = weighted_average(group);
            // A group is created with its first grade, so front() is always valid. Without an
            // average the right-hand text is empty and `line` draws the name alone.
            line(display_name(group.front()->subject), heading_font, blue, 4,
                 average.value ? heading_average_text(*average.value, false) : QString());
            row(header, bold_font);
            for (const store::Grade* grade : group) {
                // Where the CSV leaves the field empty, the report says in words that the grade is
                // not counted.
                const bool counts = why_left_out(*grade) == LeftOut::no;
                const QString cells[6] = {QString::fromStdString(grade->date),
                                          QString::fromStdString(number_text(grade->value)),
                                          QString::fromStdString(number_text(grade->scale)),
                                          QString::fromStdString(coefficient_text(grade->coefficient)),
                                          counts
                                              ? QString::fromStdString(two_decimals_text(on_twenty(*grade)))
                                              : GradebookTexts::tr("non comptée"),
                                          title_cell(*grade)};
                row(cells, body_font);
            }
            y += 14;
        }

        const Average overall = weighted_average(grades);
        // The report card lines are used only when there is a general average; without one, the
        // message that there is nothing to calculate is written even if lines were passed.
        if (overall.value && !report_card_lines.isEmpty()) {
            for (const QString& text : report_card_lines)
                line(text, bold_font, black, 4);
        } else if (overall.value) {
            line(GradebookTexts::tr("Votre moyenne générale est de : ") +
                     QString::fromStdString(two_decimals_text(*overall.value)) + QStringLiteral("/20"),
                 bold_font, black, 4);
            const std::vector<SubjectAverage> subjects = subject_averages(grades);
            const auto with_average =
                std::count_if(subjects.begin(), subjects.end(),
                              [](const auto& subject) { return subject.average.value.has_value(); });
            // With a single subject the mean would only repeat that subject's own average. The
            // test also guards the value() call after it, which throws on an empty result.
            if (with_average >= 2)
                line(GradebookTexts::tr("Moyenne des matières : ") +
                         QString::fromStdString(two_decimals_text(mean_of_subjects(subjects).value())) +
                         QStringLiteral("/20"),
                     bold_font, black, 4);
        } else {
            line(GradebookTexts::tr("Aucune note pour calculer."), bold_font, black, 4);
        }
        const QString left_out = left_out_text(overall);
        // One call per line, because `line` reserves the height of a single one. An empty text
        // gives no parts, so nothing is drawn.
        for (const QString& text : left_out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            line(text, body_font, black, 4);

        // The progress chart of every grade, on this page when it fits.
        constexpr int chart_height = 340;
        y += 12;
        // The chart is never split: on a page about 1009 units high it stays here while `y` is at
        // most about 669, and otherwise moves whole to a new page.
        if (y + chart_height > height) {
            writer.newPage();
            y = 0;
        }
        // Draws straight into this painter, in the light theme. If the module cannot be loaded,
        // chart_module() throws, and the exception leaves this function before any bytes are
        // returned.
        chart_module().render(&painter, QRectF(0, y, width, chart_height),
                              chart_series(grades, today, /*for_print=*/true));
    }
    // Taken only after the block has closed: the painter is destroyed first, then the writer,
    // which completes the document. Read any earlier, the bytes could lack its end.
    return buffer.data();
}

} // namespace gradebook

// Each check that fails shows its message and returns before anything is written. The whole
// content is then built in memory, and only write_export touches the chosen file, so a failure
// while building leaves an existing file as it was.
void Plumaro::export_grades() {
    // The grades of the period shown.
    const std::vector<store::Grade> grades = gradebook::saved_grades_shown(*this);
    if (grades.empty()) {
        platform().show_information(this, tr("Info"), tr("Aucune note à exporter."));
        return;
    }
    const QString pupil = QString::fromStdString(current_user.value_or(std::string()));
    // The suggestion lies beside the data folder, in its parent, and so outside the area
    // restricted below.
    const QString suggested = QDir(QString::fromStdString(base_path.parent_path().string()))
                                  .filePath(tr("Carnet de notes - %1").arg(pupil) + QStringLiteral(".csv"));
    const std::optional<QString> chosen = platform().choose_file_to_save(
        this, tr("Exporter les notes"), suggested, {tr("Tableur CSV (*.csv)"), tr("Rapport PDF (*.pdf)")});
    if (!chosen)
        return;
    // The ending of the name decides the format, not the filter picked in the dialog. Lower case
    // lets "Notes.PDF" through, and only the part after the last point counts. No ending is added,
    // so a plain "notes" is refused.
    const QString suffix = QFileInfo(*chosen).suffix().toLower();
    if (suffix != QLatin1String("csv") && suffix != QLatin1String("pdf")) {
        platform().show_error(this, tr("Erreur"),
                              tr("Choisissez un nom de fichier qui se termine par .csv ou .pdf."));
        return;
    }
    const auto name_of = [this](const std::string& stored) { return display_name(stored); };
    const std::filesystem::path target = std::filesystem::path(QFile::encodeName(*chosen).toStdString());
    // Inside Plumaro's data folder, only into one of the pupil's own subject folders: never over the
    // account table, a tile list or grade list, nor into another account.
    {
        // Resolves links and ".." so that two spellings of one folder compare equal, even when the
        // last parts do not exist yet. On an error the path is compared as it was given, without
        // an exception.
        const auto real = [](const std::filesystem::path& path) {
            std::error_code error;
            std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
            return error ? path : resolved;
        };
        const std::filesystem::path data_folder = real(base_path);
        const std::filesystem::path folder = real(target.parent_path());
        // The slash makes the prefix end at a whole folder name: with the data folder /a/data,
        // /a/data/x matches but /a/data2 does not. The data folder itself has no slash after it,
        // hence the separate equality test.
        const std::string data_text = data_folder.native() + '/';
        if (folder == data_folder || folder.native().starts_with(data_text)) {
            const std::filesystem::path user = get_user_path(*current_user);
            const bool own_subject =
                std::any_of(subjects_data.begin(), subjects_data.end(), [&](const auto& tile) {
                    const std::optional<std::filesystem::path> place = store::contained_path(user, tile.name);
                    // Only the subject's folder itself matches; a folder deeper inside it is
                    // refused. A tile whose name gives no place under the pupil's folder cannot
                    // match either.
                    return place && real(*place) == folder;
                });
            if (!own_subject) {
                platform().show_error(this, tr("Erreur"),
                                      tr("Les notes ne peuvent pas être exportées ici : ce dossier fait "
                                         "partie des données de Plumaro. Choisissez un autre dossier, "
                                         "ou le dossier d'une de vos matières."));
                return;
            }
        }
    }
    const QString file_name = QFileInfo(*chosen).fileName();
    try {
        const workspace::Trash trash =
            workspace::trash_of(*this, tr("Remplacer"), [file_name](const std::filesystem::path&) {
                return tr("« %1 » existe déjà et ne peut pas être mis à la corbeille.\nVoulez-vous le "
                          "remplacer définitivement ? L'ancien fichier ne pourra pas être récupéré.")
                    .arg(file_name);
            });
        std::string bytes;
        if (suffix == QLatin1String("csv")) {
            bytes = gradebook::grades_csv(grades, name_of);
        } else {
            const gradebook::TermSetting terms = gradebook::terms_of(*this);
            // Without the report card form the list stays empty, which makes grades_pdf write the
            // general average instead.
            const QStringList report_lines = gradebook::report_card_form(*this, terms)
                                                 ? gradebook::report_card_dialog_lines(*this, grades, terms)
                                                 : QStringList();
            const QByteArray pdf =
                gradebook::grades_pdf(grades, name_of, pupil, platform().today(), report_lines);
            // The size is passed because a PDF may contain zero bytes, at which a plain C string
            // would stop.
            bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
        }
        if (workspace::write_export(get_user_path(*current_user), target, bytes, trash) ==
            workspace::ExportOutcome::kept_existing)
            return; // the pupil kept the file that was there: nothing was written
    } catch (const std::exception& failure) {
        // Also reached when the chart module cannot be loaded, since that happens while the PDF is
        // being built, before write_export is called.
        report_failure(tr("Les notes n'ont pas pu être exportées."), failure);
        return;
    }
    platform().show_information(this, tr("Info"),
                                tr("Les notes ont été exportées dans « %1 ».").arg(*chosen));
}

} // namespace plumaro
