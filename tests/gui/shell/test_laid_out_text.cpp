// Kept lines of text draw and measure exactly as the toolkit's own drawText and QFontMetrics::size,
// the first time and from the kept line; the texts they do not handle are left to the toolkit.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "app/laid_out_text.h"
#include "app/theme.h"

using namespace plumaro;

namespace {

// The image reaches 20 pixels past the rectangle's last column and row, so text that spills out is
// compared too. For QRect(4, 4, 90, 30) the last column is 93 and the image 113 wide. Both ways of
// drawing share the painter's set-up; just the final call differs, so a differing pixel comes from
// that call.
QImage drawn(const QFont& font, const QRect& rect, int flags, const QString& text, bool kept) {
    QImage image(rect.right() + 20, rect.bottom() + 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x22, 0x22, 0x22));
    QPainter painter(&image);
    painter.setLayoutDirection(Qt::LeftToRight); // as on a widget of a left-to-right interface
    painter.setFont(font);
    painter.setPen(QColor(QString::fromLatin1(theme::text)));
    if (kept)
        laid_out_text::draw(painter, rect, flags, text);
    else
        painter.drawText(rect, flags, text);
    return image;
}

} // namespace

// The tests check both sides of handles(): where it says yes, the picture and the size must equal
// the toolkit's to the pixel; where a text needs more, it must say no. A kind of text newly
// supported belongs in the first table and leaves the second.
class LaidOutTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void draws_and_measures_as_the_toolkit_data();
    void draws_and_measures_as_the_toolkit();
    void leaves_what_it_does_not_handle_data();
    void leaves_what_it_does_not_handle();
    void button_is_as_large_as_a_push_button_data();
    void button_is_as_large_as_a_push_button();
};

void LaidOutTextTest::initTestCase() {
    // The application's own style and style sheet, which the buttons' sizes go through.
    theme::apply_dark_appearance(*static_cast<QApplication*>(QCoreApplication::instance()));
}

void LaidOutTextTest::draws_and_measures_as_the_toolkit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("flags");
    const QFont body = theme::font(theme::Face::body, 11);
    const QFont tile = theme::font(theme::Face::body, 16, true);
    const QFont heading = theme::font(theme::Face::heading, 45);
    const int centred = Qt::AlignCenter | Qt::TextSingleLine;
    QTest::newRow("tile name") << QStringLiteral("Maths") << tile << QRect(5, 3, 150, 140) << centred;
    // Odd sides make the centring round: a text 100 pixels wide in 161 leaves 30.5 on each side,
    // and the half must fall the same way as in the toolkit.
    QTest::newRow("accents") << QStringLiteral("Géographie") << tile << QRect(0, 0, 161, 141) << centred;
    // The mnemonic flag alone is no reason to refuse a text; it takes an "&" as well, as the first
    // row of the other table shows.
    QTest::newRow("emoji in a side-bar button")
        << QStringLiteral("📥 Importer") << body << QRect(10, 4, 160, 24)
        << int(Qt::AlignCenter | Qt::TextShowMnemonic);
    QTest::newRow("emoji with a variation selector")
        << QStringLiteral("⚙️ Paramètres") << body << QRect(10, 4, 161, 25) << int(Qt::AlignCenter);
    QTest::newRow("heading, left") << QStringLiteral("Menu principal") << heading << QRect(0, 0, 640, 90)
                                   << int(Qt::AlignLeft | Qt::AlignVCenter);
    // Flags of 0 mean left and top, the values that apply when no alignment is given.
    QTest::newRow("top left") << QStringLiteral("Aucun fichier ici !") << body << QRect(3, 7, 300, 60) << 0;
    QTest::newRow("bottom") << QStringLiteral("Histoire") << tile << QRect(0, 0, 200, 80)
                            << int(Qt::AlignHCenter | Qt::AlignBottom);
    // This row and the next share text, font and rectangle and differ in Qt::TextDontClip: here
    // the name is cut at the rectangle's edges, there it runs on into the image's margin.
    QTest::newRow("wider than its room, clipped")
        << QStringLiteral("Arts Plastique et Musique") << tile << QRect(4, 4, 90, 30) << centred;
    QTest::newRow("wider than its room, not clipped")
        << QStringLiteral("Arts Plastique et Musique") << tile << QRect(4, 4, 90, 30)
        << int(Qt::AlignCenter | Qt::TextDontClip);
    // The script runs right to left while the painter's direction stays left to right.
    QTest::newRow("right-to-left script")
        << QStringLiteral("رياضيات") << tile << QRect(0, 0, 150, 50) << centred;
    // Leading spaces count in the width and so shift a centred text. Trailing ones are refused, in
    // the other table.
    QTest::newRow("leading spaces") << QStringLiteral("  Euro") << tile << QRect(0, 0, 150, 50) << centred;
}

void LaidOutTextTest::draws_and_measures_as_the_toolkit() {
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QRect, rect);
    QFETCH(int, flags);
    // Guards the comparison: if the text were refused, draw() could simply pass it on to the
    // toolkit and the pictures would agree without testing the kept line.
    QVERIFY(laid_out_text::handles(text, flags, font));
    const QImage expected = drawn(font, rect, flags, text, false);
    QCOMPARE(drawn(font, rect, flags, text, true), expected); // laid out now
    QCOMPARE(drawn(font, rect, flags, text, true), expected); // from the kept line

    // Nothing is drawn on this image; it is the device whose resolution both measurements use.
    const QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(laid_out_text::size(font, &device, text),
             QFontMetrics(font, &device).size(Qt::TextSingleLine, text));
}

// Each row departs from an accepted text in one respect, so a failure names the rule that was
// lost.
void LaidOutTextTest::leaves_what_it_does_not_handle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("mnemonic") << QStringLiteral("&Fichier") << int(Qt::TextShowMnemonic) << false;
    QTest::newRow("line break") << QStringLiteral("deux\nlignes") << 0 << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << 0 << false;
    // The width of a trailing space is what sets this row apart; the same text without it would be
    // an ordinary line.
    QTest::newRow("trailing space") << QStringLiteral("Vous n'avez pas de compte ? ") << 0 << false;
    QTest::newRow("right") << QStringLiteral("Maths") << int(Qt::AlignRight) << false;
    QTest::newRow("wrapped") << QStringLiteral("Maths") << int(Qt::TextWordWrap) << false;
    QTest::newRow("underlined font") << QStringLiteral("Maths") << 0 << true;
    QTest::newRow("empty") << QString() << 0 << false;
}

void LaidOutTextTest::leaves_what_it_does_not_handle() {
    QFETCH(QString, text);
    QFETCH(int, flags);
    QFETCH(bool, underlined);
    QFont font = theme::font(theme::Face::body, 11);
    // True for a single row. There the text and the flags are acceptable, and the font has to be
    // the reason for the refusal.
    font.setUnderline(underlined);
    QVERIFY(!laid_out_text::handles(text, flags, font));
}

// `own_style` gives both buttons a style sheet of their own; without it they are measured with the
// application's.
void LaidOutTextTest::button_is_as_large_as_a_push_button_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("own_style");
    QTest::newRow("emoji, side-bar style") << QStringLiteral("📝 Carnet de Notes") << true;
    QTest::newRow("emoji, application style") << QStringLiteral("🔍 Rechercher") << false;
    QTest::newRow("plain") << QStringLiteral("Déconnexion") << true;
    QTest::newRow("mnemonic, left to the toolkit") << QStringLiteral("&Ajouter") << true;
    QTest::newRow("no text") << QString() << false;
}

void LaidOutTextTest::button_is_as_large_as_a_push_button() {
    QFETCH(QString, text);
    QFETCH(bool, own_style);
    // Declared before its buttons on purpose: they live on the stack and are destroyed first,
    // taking themselves out of `bar`, which would otherwise try to delete them as its children.
    QWidget bar;
    QPushButton plain(text, &bar);
    laid_out_text::Button kept(text, &bar);
    // Both get the same style before being measured, since padding and font from a style sheet are
    // part of the size hint. The cast gives the list one element type.
    for (QPushButton* button : {&plain, static_cast<QPushButton*>(&kept)})
        if (own_style)
            theme::style_button(button, QString::fromLatin1(theme::green));
    QCOMPARE(kept.sizeHint(), plain.sizeHint());
    QCOMPARE(kept.minimumSizeHint(), plain.minimumSizeHint());
    // Once more, from the kept line.
    laid_out_text::Button again(text, &bar);
    if (own_style)
        theme::style_button(&again, QString::fromLatin1(theme::green));
    // The second button has the same text and style, so its size must not depend on whether the
    // line was laid out now or earlier.
    QCOMPARE(again.sizeHint(), plain.sizeHint());
}

// With Qt Widgets in use this macro makes a QApplication, which the widgets and the cast in
// initTestCase() both need.
QTEST_MAIN(LaidOutTextTest)
#include "test_laid_out_text.moc"
