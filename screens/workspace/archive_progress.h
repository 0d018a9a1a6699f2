#pragma once
// The progress dialog of a backup or a restore: the import's dialog (shown once the work has run for the
// import's delay, "Annuler" to stop, the bar for the bytes done), with the account archive's texts.

#include <cstdint>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QString>

#include "files/workspace_files.h"

namespace plumaro::workspace {

class ArchiveProgress {
public:
    ArchiveProgress(QWidget* parent, QString title, QString label)
        : parent_(parent), title_(std::move(title)), label_(std::move(label)) {
        clock_.start();
    }
    ArchiveProgress(const ArchiveProgress&) = delete;
    ArchiveProgress& operator=(const ArchiveProgress&) = delete;
    ~ArchiveProgress() { close(); }

    // False once the pupil has cancelled.
    bool update(std::uint64_t done, std::uint64_t total) {
        if (cancelled_)
            return false;
        if (!dialog_) {
            if (clock_.elapsed() < CopyTuning::progress_delay.count())
                return true;
            open();
        } else if (refreshed_.elapsed() < CopyTuning::progress_refresh.count()) {
            return true;
        }
        const std::uint64_t step = total == 0 ? steps : std::min(done, total) * steps / total;
        dialog_->setValue(static_cast<int>(step));
        QCoreApplication::processEvents();
        refreshed_.start();
        cancelled_ = !dialog_ || dialog_->wasCanceled();
        return !cancelled_;
    }
    // Closes the dialog before the outcome is told.
    void close() { delete dialog_.data(); }

private:
    static constexpr int steps = 1000;
    void open() {
        dialog_ = new QProgressDialog(label_, QStringLiteral("Annuler"), 0, steps, parent_);
        dialog_->setObjectName(QStringLiteral("archiveProgress"));
        dialog_->setWindowTitle(title_);
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // Esc closes the dialog as a rejection, which by itself would leave the work running unseen.
        QObject::connect(dialog_, &QDialog::rejected, dialog_, &QProgressDialog::cancel);
        // A screen reader says what the bar measures, then its percentage.
        auto* bar = dialog_->findChild<QProgressBar*>();
        if (bar != nullptr) {
            bar->setAccessibleName(
                QCoreApplication::translate("plumaro::workspace::ArchiveProgress", "Progression : %1")
                    .arg(title_));
            bar->setFocusPolicy(Qt::TabFocus); // focused: a screen reader says its name and value
        }
        dialog_->show();
        if (bar != nullptr)
            bar->setFocus();
        refreshed_.start();
    }

    QWidget* parent_;
    QString title_;
    QString label_;
    QElapsedTimer clock_;
    QElapsedTimer refreshed_;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

} // namespace plumaro::workspace
