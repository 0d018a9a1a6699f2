#pragma once
// The gradebook's texts in the pupil's language: `GradebookTexts::tr("…")` outside the `Plumaro` class,
// with French as the source text; texts that count are in app/counted_text.h.

#include <QCoreApplication>
#include <QString>

namespace plumaro {

struct GradebookTexts {
    Q_DECLARE_TR_FUNCTIONS(plumaro::gradebook)
};

} // namespace plumaro
