#include "app/qt_platform.h"

#include <QCoreApplication>
#include <filesystem>
#include <optional>
#include <utility>

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/desktop_open.h"
#include "files/home_trash.h"

namespace plumaro {

void QtPlatform::show_information(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void QtPlatform::show_error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

bool QtPlatform::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox question(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // French answers even where the toolkit's translations are not installed.
    question.button(QMessageBox::Yes)->setText(QCoreApplication::translate("plumaro::Plumaro", "Oui"));
    question.button(QMessageBox::No)->setText(QCoreApplication::translate("plumaro::Plumaro", "Non"));
    // Every question's "Oui" deletes or replaces something: Enter, Esc and the focus keep everything.
    question.setDefaultButton(QMessageBox::No);
    question.setEscapeButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

QStringList QtPlatform::choose_files_to_open(QWidget* parent, const QString& start_folder) {
    return QFileDialog::getOpenFileNames(parent, QString(), start_folder);
}

std::optional<QString> QtPlatform::choose_file_to_save(QWidget* parent, const QString& title,
                                                       const QString& suggested, const QStringList& filters) {
    QFileDialog chooser(parent, title);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(QFileDialog::AnyFile);
    chooser.setNameFilters(filters);
    chooser.selectFile(suggested);
    // The suffix of the filter in use ("*.csv" gives "csv") is added to a name typed without one, and
    // the chooser asks before replacing the file that then has that name.
    const auto suffix_of = [](const QString& filter) {
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        return star < 0
                   ? QString()
                   : filter.mid(star + 2).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(' '), 0, 0);
    };
    if (!filters.isEmpty())
        chooser.setDefaultSuffix(suffix_of(filters.front()));
    QObject::connect(
        &chooser, &QFileDialog::filterSelected, &chooser,
        [&chooser, suffix_of](const QString& filter) { chooser.setDefaultSuffix(suffix_of(filter)); });
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return chooser.selectedFiles().front();
}

std::optional<QString> QtPlatform::choose_color(QWidget* parent, const QString& initial) {
    const QColor chosen = QColorDialog::getColor(QColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.name(QColor::HexRgb);
}

bool QtPlatform::open_with_default_application(const QString& path) {
    return desktop_open::open_file(path);
}

std::optional<QString> QtPlatform::ask_text(QWidget* parent, const QString& title, const QString& label,
                                            const QString& initial, int selected) {
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("textQuestion"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QCoreApplication::translate("plumaro::Plumaro", "OK"));
    dialog.setCancelButtonText(QCoreApplication::translate("plumaro::Plumaro", "Annuler"));
    // The line edit exists once the text is set: the part before the extension is selected, so that
    // typing replaces the name and keeps the extension.
    if (auto* field = dialog.findChild<QLineEdit*>())
        QTimer::singleShot(0, field, [field, selected] { field->setSelection(0, selected); });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool QtPlatform::move_to_trash(const QString& path) {
    QString trashed_as;
    if (!move_to_desktop_trash(path, &trashed_as))
        return false;
    trashed_as_.insert(path, trashed_as);
    return true;
}

bool QtPlatform::restore_from_trash(const QString& original_path) {
    const auto found = trashed_as_.constFind(original_path);
    if (found == trashed_as_.constEnd() || !restore_from_desktop_trash(*found, original_path))
        return false;
    trashed_as_.remove(original_path);
    return true;
}

bool restore_from_desktop_trash(const QString& trashed_as, const QString& original) {
    return !trashed_as.isEmpty() &&
           workspace::restore_from_trash_folder(QFile::encodeName(trashed_as).toStdString(),
                                                QFile::encodeName(original).toStdString());
}

bool move_to_desktop_trash(const QString& path, QString* trashed_as) {
    // The home trash, or for a file on another file system the trash at that file system's top. Qt's
    // QFile::moveToTrash is not used: without a usable trash it writes "files" and "info" into the working
    // folder, and Qt 6.4 writes the note's path as it is, which a file manager cannot restore for a name
    // holding "%", a line feed... Where neither trash can take it, false: the pupil is asked, as when the
    // trash refuses.
    const QByteArray data_home = qgetenv("XDG_DATA_HOME"); // empty when unset
    const QByteArray home = qgetenv("HOME");
    const std::filesystem::path entry = QFile::encodeName(path).toStdString();
    const std::optional<std::filesystem::path> trash =
        workspace::home_trash_folder(data_home.constData(), home.constData());
    std::filesystem::path in_trash;
    bool moved = trash && workspace::move_to_home_trash(entry, *trash, &in_trash);
    if (!moved) {
        const std::optional<std::filesystem::path> top = workspace::top_trash_folder(entry, home.constData());
        moved = top && workspace::move_to_home_trash(entry, *top, &in_trash);
    }
    if (moved && trashed_as != nullptr)
        *trashed_as = QFile::decodeName(in_trash.c_str());
    return moved;
}

QDate QtPlatform::today() {
    return QDate::currentDate();
}

void Platform::start_timer(QObject* context, int milliseconds, std::function<void()> done) {
    QTimer::singleShot(milliseconds, context, std::move(done));
}

} // namespace plumaro

namespace plumaro {

QDateTime QtPlatform::now() {
    return QDateTime::currentDateTime();
}

} // namespace plumaro
