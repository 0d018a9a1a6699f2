#pragma once
// Steps shared by the sign-up and tutorial tests: choosing the language, reaching and filling the
// sign-up screen, and comparing whole saved files with a readable difference.

#include <algorithm>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QTest>

#include "app/text_table.h"
#include "tests/gui/support/fixture.h"

namespace plumaro::testing {

// Picks a language in the login screen's drop-down with the keyboard, as a pupil would.
inline void choose_language(Plumaro& window, const QString& language) {
    const int wanted = language_names().indexOf(language);
    for (int guard = 0; guard < 3; ++guard) {
        auto* languages = find<QComboBox>(&window, QStringLiteral("langCombo"));
        if (languages == nullptr || languages->currentIndex() == wanted)
            break;
        QTest::keyClick(languages, languages->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline void open_sign_up(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("signUpButton")));
}

// Fills the sign-up screen; a year the drop-down does not offer is added to it first, to reach the
// checks behind the drop-down.
inline void fill_sign_up(Plumaro& window, const QString& name, const QString& password, const QString& year) {
    // A name with characters no key gives (controls, combining accents) arrives as pasted text.
    const bool pasted = std::any_of(name.begin(), name.end(), [](QChar character) {
        return !character.isPrint() || character.isMark() || character.category() == QChar::Other_Format;
    });
    auto* name_field = find<QLineEdit>(&window, QStringLiteral("newUserEdit"));
    if (pasted && name_field != nullptr)
        name_field->setText(name);
    else
        type_into(name_field, name);
    type_into(find<QLineEdit>(&window, QStringLiteral("newPasswordEdit")), password);
    auto* years = find<QComboBox>(&window, QStringLiteral("birthYearCombo"));
    if (years == nullptr)
        return;
    if (years->findText(year) < 0)
        years->addItem(year);
    years->setCurrentIndex(years->findText(year));
}

inline void press_create(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("createAccountButton")));
}

// From the login screen: opens the sign-up screen, fills it and creates the account.
inline void sign_up(Plumaro& window, const QString& name, const QString& password, const QString& year) {
    open_sign_up(window);
    fill_sign_up(window, name, password, year);
    press_create(window);
}

// The colour painted just inside the widget's top-left corner (away from any text), as the window shows it.
inline QString colour_inside(QWidget& window, QWidget* widget) {
    if (widget == nullptr)
        return QStringLiteral("<no widget>");
    return window.grab().toImage().pixelColor(widget->mapTo(&window, QPoint(3, 3))).name();
}

inline QString shown_text(Plumaro& window, const char* label_name) {
    auto* label = find<QLabel>(&window, QString::fromLatin1(label_name));
    return label != nullptr ? label->text()
                            : QStringLiteral("<no label %1>").arg(QString::fromLatin1(label_name));
}

// Byte-for-byte comparison that names the first line that differs.
inline bool same_text(const std::string& actual, const std::string& expected, QString& difference) {
    if (actual == expected)
        return true;
    const QStringList actual_lines = QString::fromStdString(actual).split(QLatin1Char('\n'));
    const QStringList expected_lines = QString::fromStdString(expected).split(QLatin1Char('\n'));
    const qsizetype lines = std::max(actual_lines.size(), expected_lines.size());
    for (qsizetype line = 0; line < lines; ++line) {
        const QString got = line < actual_lines.size() ? actual_lines[line] : QStringLiteral("<end of file>");
        const QString want =
            line < expected_lines.size() ? expected_lines[line] : QStringLiteral("<end of file>");
        if (got != want) {
            difference =
                QStringLiteral("line %1:\n  actual:   [%2]\n  expected: [%3]").arg(line + 1).arg(got, want);
            return false;
        }
    }
    difference = QStringLiteral("the files differ in their line endings or final line feed");
    return false;
}

} // namespace plumaro::testing

#define COMPARE_WHOLE_FILE(actual, expected)                                                                 \
    do {                                                                                                     \
        QString difference_;                                                                                 \
        if (!plumaro::testing::same_text((actual), (expected), difference_))                                 \
            QFAIL(qPrintable(difference_));                                                                  \
    } while (false)
