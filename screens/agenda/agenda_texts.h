#pragma once
// The agenda's texts in the pupil's language: `AgendaTexts::tr("…")` outside the `Plumaro` class, with
// French as the source text; the Qt-free agenda library's texts are translated in the same context.

#include <optional>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QString>

#include "agenda/agenda_days.h"

namespace plumaro {

struct AgendaTexts {
    Q_DECLARE_TR_FUNCTIONS(plumaro::agenda)
};

// The agenda library's texts through the translations loaded; nothing while the French stands.
inline agenda::Wording agenda_wording() {
    return [](const char* source, int count) -> std::optional<std::string> {
        const QString translated = AgendaTexts::tr(source, nullptr, count);
        QString untranslated = QString::fromUtf8(source);
        if (count >= 0)
            untranslated.replace(QStringLiteral("%n"), QString::number(count));
        if (translated == untranslated)
            return std::nullopt;
        return translated.toStdString();
    };
}

// One of the agenda library's French texts ("Devoir", "En retard") in the pupil's language.
inline QString agenda_text(std::string_view source) {
    return QString::fromStdString(agenda::worded(agenda_wording(), std::string(source).c_str()));
}

} // namespace plumaro
