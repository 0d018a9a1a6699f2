// The transcript's fast line breaking against Qt's own word wrapping, on texts made to trip it: long runs
// of digits and letters beside words, punctuation, accents and spaces, at widths from one pixel to
// wider than the text.
#include <vector>

#include <QFont>
#include <QTest>
#include <QTextLayout>

#include "app/theme.h"
#include "screens/chat/transcript_layout.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;

namespace {

// Lays each text out twice at several widths, once with Qt's own createLine loop and once through
// wrap_in_lines, and compares the results line by line. Both layouts are copied by lines_of into
// plain records whose equality is exact on start, length, width and height, so a difference of a
// fraction of a pixel counts. The data rows supply the texts, while the widths are looped over
// inside the test. The first index that differs is turned into a readable failure message by
// describe.
struct Line {
    int start = 0;
    int length = 0;
    qreal natural_width = 0;
    qreal height = 0;
    bool operator==(const Line&) const = default;
};

std::vector<Line> lines_of(const QTextLayout& layout) {
    std::vector<Line> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        lines.push_back({line.textStart(), line.textLength(), line.naturalTextWidth(), line.height()});
    }
    return lines;
}

// Qt breaks between words where it can and inside a word when the word alone is wider than the
// line. The reference and the fast layout must use this same option, or their lines could not be
// compared.
QTextOption word_wrapping() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The first character replaces a zero, so digits(4, '7') gives 7000. The count must be at least 1,
// because run[0] is written without a check.
QString digits(int count, char first = '1') {
    QString run(count, QLatin1Char('0'));
    run[0] = QLatin1Char(first);
    return run;
}

QString repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The index may lie one past the end of a list, when one layout has fewer lines than the other.
QString describe(const std::vector<Line>& lines, std::size_t at) {
    if (at >= lines.size())
        return QStringLiteral("(none)");
    return QStringLiteral("from %1, %2 characters, %3 px wide")
        .arg(lines[at].start)
        .arg(lines[at].length)
        .arg(lines[at].natural_width);
}

} // namespace

class TranscriptLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void breaks_lines_where_word_wrapping_does_data();
    void breaks_lines_where_word_wrapping_does();
};

void TranscriptLayoutTest::breaks_lines_where_word_wrapping_does_data() {
    QTest::addColumn<QString>("text");
    const QString reply = QStringLiteral("Mentello: Le résultat est ");
    QTest::newRow("a reply of 3,000 digits") << reply + digits(3'000);
    QTest::newRow("a negative number") << reply + QLatin1Char('-') + digits(2'500, '7');
    QTest::newRow("digits then words") << digits(2'500) + QStringLiteral(" et voilà, c'est fini.");
    QTest::newRow("letters only") << QString(2'500, QLatin1Char('x'));
    QTest::newRow("letters and digits mixed") << repeated(QStringLiteral("Ab3"), 900);
    QTest::newRow("accented letters at both ends")
        << QStringLiteral("é") + digits(2'500) + QStringLiteral("é");
    QTest::newRow("digits between commas and points")
        << repeated(digits(700) + QStringLiteral(","), 3) + repeated(digits(600) + QStringLiteral("."), 3);
    QTest::newRow("hyphens, slashes and brackets")
        << QStringLiteral("(") + digits(900) + QStringLiteral(")-") + digits(900) + QStringLiteral("/") +
               digits(900) + QStringLiteral("?");
    QTest::newRow("hyphenated long words")
        << repeated(QString(800, QLatin1Char('x')) + QStringLiteral("-"), 3) + QString(800, QLatin1Char('y'));
    QTest::newRow("short words between long runs")
        << repeated(QStringLiteral("a bb ccc ") + digits(400) + QStringLiteral(" "), 6);
    QTest::newRow("spaces in a row and a tab") << digits(1'200) + QStringLiteral("     \t  ") + digits(1'200);
    // The emoji takes two UTF-16 units, and Qt counts line starts and lengths in those units: this
    // text is 1,000 + 1 + 1,000 + 2 + 500 = 2,503 long.
    QTest::newRow("no-break spaces and an emoji")
        << digits(1'000) + QStringLiteral("\u00a0") + digits(1'000) + QStringLiteral("😀") + digits(500);
    QTest::newRow("one long word of many scripts")
        << repeated(QStringLiteral("Ωmega"), 300) + digits(800) + repeated(QStringLiteral("Жук"), 200);
}

void TranscriptLayoutTest::breaks_lines_where_word_wrapping_does() {
    QFETCH(QString, text);
    const QFont font = theme::font(theme::Face::body, 12);
    for (const qreal width : {1.0, 9.5, 57.0, 230.25, 641.0, 1'000'000.0}) {
        QTextLayout expected(text, font);
        expected.setTextOption(word_wrapping());
        expected.beginLayout();
        // An invalid line marks the end of the text. The leading is included because line.height()
        // is compared too, and would otherwise leave out that spacing.
        for (QTextLine line = expected.createLine(); line.isValid(); line = expected.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
        }
        expected.endLayout();

        QTextLayout fast(text, font);
        fast.setTextOption(word_wrapping());
        qreal height = wrap_in_lines(fast, text, word_wrapping(), width, QPointF(0, 0));

        const std::vector<Line> want = lines_of(expected);
        const std::vector<Line> got = lines_of(fast);
        std::size_t first_difference = 0;
        // Stops at the first unequal line or at the end of the shorter list. If both lists end
        // there, the layouts agree; otherwise the index names the line to report.
        while (first_difference < want.size() && first_difference < got.size() &&
               want[first_difference] == got[first_difference])
            ++first_difference;
        if (first_difference < want.size() || first_difference < got.size())
            QFAIL(qPrintable(QStringLiteral("width %1: line %2 should run %3 but runs %4")
                                 .arg(width)
                                 .arg(first_difference)
                                 .arg(describe(want, first_difference), describe(got, first_difference))));
        // Taking the line heights off the returned total must leave exactly nothing: QCOMPARE's
        // tolerance is relative, so it vanishes when one side is zero.
        for (const Line& line : got)
            height -= line.height;
        QCOMPARE(height, 0.0); // no line has a negative leading in this font
    }
}

PLUMARO_GUI_TEST_MAIN(TranscriptLayoutTest)
#include "test_transcript_layout.moc"
