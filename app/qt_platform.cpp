#include "qt_platform.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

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
    question.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    question.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    return question.exec() == QMessageBox::Yes;
}

QStringList QtPlatform::choose_files_to_open(QWidget* parent) {
    return QFileDialog::getOpenFileNames(parent);
}

std::optional<QString> QtPlatform::choose_color(QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(QColor(), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen.name(QColor::HexRgb);
}

bool QtPlatform::open_with_default_application(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QDate QtPlatform::today() {
    return QDate::currentDate();
}

} // namespace plumaro
