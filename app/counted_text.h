#pragma once
// Texts that count something, in the pupil's language, for the screens' files outside the `Plumaro` class.

#include <QCoreApplication>
#include <QString>

namespace plumaro {

// A text that counts, in the pupil's language: `plural` ("%n notes importées.") is the source text,
// marked with QT_TRANSLATE_N_NOOP in `context`; `singular` ("1 note importée.", "%n" allowed) is the French
// for 1, said while the French stands.
inline QString counted_text(const char* context, const char* plural, const char* singular, long long count) {
    const int n = static_cast<int>(count);
    const QString translated = QCoreApplication::translate(context, plural, nullptr, n);
    if (count == 1 &&
        translated == QString::fromUtf8(plural).replace(QStringLiteral("%n"), QString::number(n)))
        return QString::fromUtf8(singular).replace(QStringLiteral("%n"), QString::number(n));
    return translated;
}

} // namespace plumaro
