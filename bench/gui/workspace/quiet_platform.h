#pragma once
// A platform for benchmarks and screenshots: no dialog is ever shown; the file chooser answers with the
// files set in `next_files`, the colour chooser cancels, and opening a file does nothing.

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

#include "app/platform.h"

namespace plumaro::bench {

class QuietPlatform final : public Platform {
public:
    QStringList next_files;

    void show_information(QWidget*, const QString&, const QString&) override {}
    void show_error(QWidget*, const QString&, const QString&) override {}
    bool ask_yes_no(QWidget*, const QString&, const QString&) override { return false; }
    QStringList choose_files_to_open(QWidget*, const QString&) override { return next_files; }
    std::optional<QString> choose_color(QWidget*, const QString&) override { return std::nullopt; }
    bool open_with_default_application(const QString&) override { return true; }
    QDate today() override { return {2026, 3, 5}; }
};

} // namespace plumaro::bench
