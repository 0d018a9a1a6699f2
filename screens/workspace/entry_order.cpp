/*
 * Turns a file's size and modification time into the text a row shows, and works out the order in
 * which rows are listed. The two text functions stand alone and keep nothing between calls. The
 * sort moves no entry: it builds a list of indices, prepares collation keys at the same indices,
 * then sorts the indices through one comparator that asks for kind, chosen key and name in turn.
 * The caller's vectors are only read, so a returned position is valid for them as long as they
 * keep their order.
 */
#include "screens/workspace/entry_order.h"

#include <algorithm>
#include <numeric>

#include <QCollator>
#include <QCollatorSortKey>
#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace plumaro::workspace {

QString size_text(std::uint64_t bytes) {
    if (bytes < 1000)
        return QCoreApplication::translate("plumaro::Plumaro", "%1 o").arg(bytes);
    // Only marked for translation here; the lookup happens at each call, in the return below.
    static const char* const units[] = {
        QT_TRANSLATE_NOOP("plumaro::Plumaro", "ko"), QT_TRANSLATE_NOOP("plumaro::Plumaro", "Mo"),
        QT_TRANSLATE_NOOP("plumaro::Plumaro", "Go"), QT_TRANSLATE_NOOP("plumaro::Plumaro", "To"),
        QT_TRANSLATE_NOOP("plumaro::Plumaro", "Po")};
    // At least 1000 bytes remain here, so the value starts in the first unit, at 1.0 or more.
    double value = static_cast<double>(bytes) / 1000.0;
    std::size_t unit = 0;
    // Rounded as shown: 999,96 ko is shown as "1,0 Mo", not "1000,0 ko".
    while (unit + 1 < std::size(units) && value >= 999.95) {
        value /= 1000.0;
        ++unit;
    }
    // The decimal mark of the interface language ("1,5 Mo", "1.5 MB").
    const int decimals = value < 99.95 ? 1 : 0;
    return QLocale().toString(value, 'f', decimals) + QLatin1Char(' ') +
           QCoreApplication::translate("plumaro::Plumaro", units[unit]);
}

QString date_text(std::int64_t seconds_since_epoch, const QDate& today) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds_since_epoch);
    const QDate day = when.date();
    const QString time = when.time().toString(QStringLiteral("HH:mm"));
    // Calendar days are compared, not elapsed hours: at 00:10, a file changed at 23:50 is already
    // "hier". A day after today gets the full date.
    if (day == today)
        return QCoreApplication::translate("plumaro::Plumaro", "aujourd'hui %1").arg(time);
    if (day == today.addDays(-1))
        return QCoreApplication::translate("plumaro::Plumaro", "hier %1").arg(time);
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

QString extension_of(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts a hidden name, not an extension: ".profile" and "README" both give
    // an empty string, "a.tar.GZ" gives "gz".
    return dot > 0 ? name.mid(dot + 1).toCaseFolded() : QString();
}

} // namespace

std::vector<std::size_t> sorted_positions(const std::vector<EntryDetails>& entries,
                                          const std::vector<QString>& shown, SortOrder order) {
    std::vector<std::size_t> positions(entries.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    // With unequal lengths, an index valid for one vector could overrun the other, so the listed
    // order is returned.
    if (order.key == SortKey::listed || entries.size() != shown.size())
        return positions;

    // One sort key per name, made once: comparing keys is a byte comparison, far cheaper than collating
    // two names at every step of the sort.
    QCollator collator{QLocale(QLocale::French)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    std::vector<QCollatorSortKey> names;
    names.reserve(entries.size());
    for (const QString& name : shown)
        names.push_back(collator.sortKey(name));
    // Stays empty for the other sort keys; only the type case below reads it.
    std::vector<QCollatorSortKey> extensions;
    if (order.key == SortKey::type) {
        extensions.reserve(entries.size());
        for (const QString& name : shown)
            extensions.push_back(collator.sortKey(extension_of(name)));
    }

    // Whether a comes before b by the key alone (ascending); ties are not decided here.
    const auto key_before = [&](std::size_t a, std::size_t b) -> int {
        switch (order.key) {
        case SortKey::date:
            return entries[a].modified < entries[b].modified ? -1 : entries[a].modified > entries[b].modified;
        case SortKey::size:
            return entries[a].size < entries[b].size ? -1 : entries[a].size > entries[b].size;
        case SortKey::type:
            return extensions[a].compare(extensions[b]);
        case SortKey::name:
        case SortKey::listed:
            break;
        }
        return names[a].compare(names[b]);
    };
    const auto folder_first = [&](std::size_t a) { return entries[a].kind == EntryKind::folder ? 0 : 1; };
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        if (folder_first(a) != folder_first(b))
            return folder_first(a) < folder_first(b);
        // Descending also reverses the name tie-break, but not folders before files, settled
        // above.
        int compared = key_before(a, b);
        if (compared == 0 && order.key != SortKey::name)
            compared = names[a].compare(names[b]);
        // Names that collate equal keep their listed order in both directions, thanks to the
        // stable sort.
        if (compared == 0)
            return false;
        return order.descending ? compared > 0 : compared < 0;
    });
    return positions;
}

} // namespace plumaro::workspace
