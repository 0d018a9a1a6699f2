// The chat screen through its widgets: reached from the Mentello tile, the welcome text, sending with
// Enter, blank input, clearing, a fresh transcript at every visit, and replies of many thousands of
// digits shown whole, wrapped as any other line, copied and read aloud as they were written.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

const QString welcome = QStringLiteral("Mentello: Bonjour ! Je peux vous aider avec :\n"
                                       "  • Calculs mathématiques (ex: 15*7+32)\n"
                                       "  • Conversions d'unités (ex: convertir 5 km en m)\n"
                                       "  • Questions générales (ex: quelle est la capitale de France ?)\n"
                                       "  • Aide scolaire (ex: explique la photosynthèse)\n"
                                       "\n");

QPlainTextEdit* transcript(Plumaro& window) {
    return find<QPlainTextEdit>(&window, QStringLiteral("chatTranscript"));
}
QLineEdit* input(Plumaro& window) {
    return find<QLineEdit>(&window, QStringLiteral("chatInput"));
}

void ask(Plumaro& window, const QString& question) {
    input(window)->clear();
    type_into(input(window), question);
    press_enter(input(window));
}

// Logged in on the dashboard, then into the chat through the assistant tile.
std::unique_ptr<Plumaro> open_chat(TestHome& home) {
    home.add_account("alice", "secret");
    auto window = home.start();
    log_in(*window, QStringLiteral("alice"), QStringLiteral("secret"));
    window->resize(1000, 800);
    QAbstractButton* tile = nullptr;
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (button->property("storedName").toString() == QStringLiteral("Mentello"))
            tile = button;
    click(tile);
    return window;
}

// The reply to 10**(digits - 1), as the chat writes it.
QString power_of_ten_reply(int digits) {
    return QStringLiteral("Mentello: Le résultat est 1") + QString(digits - 1, QLatin1Char('0')) +
           QStringLiteral("\n\n");
}

QTextBlock paragraph_starting(QPlainTextEdit* edit, const QString& start) {
    for (QTextBlock block = edit->document()->firstBlock(); block.isValid(); block = block.next())
        if (block.text().startsWith(start))
            return block;
    fail_test(QStringLiteral("no paragraph starts with %1").arg(start));
}

struct PlacedLine {
    int start = 0;
    int length = 0;
    QRectF rect;
    bool operator==(const PlacedLine&) const = default;
};

// Every line of every paragraph, as the edit lays them out when it draws them.
std::vector<std::vector<PlacedLine>> lines_of(QPlainTextEdit* edit) {
    std::vector<std::vector<PlacedLine>> paragraphs;
    QAbstractTextDocumentLayout* layout = edit->document()->documentLayout();
    for (QTextBlock block = edit->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        std::vector<PlacedLine> lines;
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines.push_back({line.textStart(), line.textLength(), line.naturalTextRect()});
        }
        lines.push_back({block.lineCount(), 0, bounds}); // the paragraph's own place and line count
        paragraphs.push_back(std::move(lines));
    }
    return paragraphs;
}

// Empty when both have the same paragraphs and lines, else where they first part.
QString first_difference(const std::vector<std::vector<PlacedLine>>& expected,
                         const std::vector<std::vector<PlacedLine>>& actual) {
    const auto describe = [](const std::vector<PlacedLine>& lines, std::size_t at) {
        if (at >= lines.size())
            return QStringLiteral("(none)");
        const PlacedLine& line = lines[at];
        return QStringLiteral("%1+%2 at (%3, %4) %5x%6")
            .arg(line.start)
            .arg(line.length)
            .arg(line.rect.x())
            .arg(line.rect.y())
            .arg(line.rect.width())
            .arg(line.rect.height());
    };
    if (expected.size() != actual.size())
        return QStringLiteral("%1 paragraphs instead of %2").arg(actual.size()).arg(expected.size());
    for (std::size_t paragraph = 0; paragraph < expected.size(); ++paragraph)
        for (std::size_t line = 0; line < std::max(expected[paragraph].size(), actual[paragraph].size());
             ++line)
            if (line >= expected[paragraph].size() || line >= actual[paragraph].size() ||
                !(expected[paragraph][line] == actual[paragraph][line]))
                return QStringLiteral("paragraph %1, line %2: %3 instead of %4")
                    .arg(paragraph)
                    .arg(line)
                    .arg(describe(actual[paragraph], line), describe(expected[paragraph], line));
    return {};
}

} // namespace

class ChatTest : public QObject {
    Q_OBJECT

private slots:
    void tile_opens_the_chat_with_the_welcome_text();
    void a_question_is_echoed_answered_and_the_field_emptied();
    void blank_input_writes_nothing();
    void clear_leaves_only_the_cleared_line();
    void every_visit_starts_afresh();
    void a_huge_reply_is_shown_whole_within_the_transcript();
    void long_replies_wrap_as_a_plain_text_box_wraps_them();
};

void ChatTest::tile_opens_the_chat_with_the_welcome_text() {
    TestHome home;
    auto window = open_chat(home);
    QVERIFY(transcript(*window) != nullptr);
    QCOMPARE(transcript(*window)->toPlainText(), welcome);
    QVERIFY(transcript(*window)->isReadOnly());
    QCOMPARE(input(*window)->placeholderText(), QStringLiteral("Posez votre question ou tapez un calcul..."));
    QCOMPARE(window->size(), QSize(1000, 800)); // the chat keeps the window's size
    QCOMPARE(window->chat.data(), transcript(*window));
    QCOMPARE(window->entry_bot.data(), input(*window));
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("chatHeading"))->text(), QStringLiteral("Mentello"));
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("clearChatButton"))->text(),
             QStringLiteral("Effacer"));

    // The pupil cannot type into the transcript.
    transcript(*window)->setFocus();
    QTest::keyClicks(transcript(*window), "typed");
    QCOMPARE(transcript(*window)->toPlainText(), welcome);
}

void ChatTest::a_question_is_echoed_answered_and_the_field_emptied() {
    TestHome home;
    auto window = open_chat(home);
    ask(*window, QStringLiteral("  15*7+32  "));
    QCOMPARE(transcript(*window)->toPlainText(),
             welcome + QStringLiteral("Vous: 15*7+32\nMentello: Le résultat est 137\n\n"));
    QCOMPARE(input(*window)->text(), QString());
    QVERIFY(transcript(*window)->isReadOnly());

    ask(*window, QStringLiteral("convertir 0.5 km en m"));
    ask(*window, QStringLiteral("Quelle est la capitale de la France ?"));
    QVERIFY(transcript(*window)->toPlainText().endsWith(
        QStringLiteral("Vous: convertir 0.5 km en m\nMentello: 0.5 km = 500.0 mètres\n\n"
                       "Vous: Quelle est la capitale de la France ?\n"
                       "Mentello: La capitale de France est Paris !\n\n")));

    // A long conversation stays scrolled to its end.
    for (int i = 0; i < 40; ++i)
        ask(*window, QStringLiteral("2^%1").arg(i));
    QScrollBar* bar = transcript(*window)->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(transcript(*window)->toPlainText().endsWith(
        QStringLiteral("Vous: 2^39\nMentello: Le résultat est 549755813888\n\n")));
}

void ChatTest::blank_input_writes_nothing() {
    TestHome home;
    auto window = open_chat(home);
    press_enter(input(*window));
    type_into(input(*window), QStringLiteral("   "));
    press_enter(input(*window));
    QCOMPARE(transcript(*window)->toPlainText(), welcome);
    QCOMPARE(input(*window)->text(), QStringLiteral("   ")); // the field keeps what it holds
}

void ChatTest::clear_leaves_only_the_cleared_line() {
    TestHome home;
    auto window = open_chat(home);
    ask(*window, QStringLiteral("bonjour"));
    click(find<QPushButton>(window.get(), QStringLiteral("clearChatButton")));
    QCOMPARE(transcript(*window)->toPlainText(),
             QStringLiteral("Mentello: Conversation effacée. Comment puis-je vous aider ?\n\n"));
    QVERIFY(transcript(*window)->isReadOnly());
    ask(*window, QStringLiteral("merci beaucoup"));
    QCOMPARE(transcript(*window)->toPlainText(),
             QStringLiteral("Mentello: Conversation effacée. Comment puis-je vous aider ?\n\n"
                            "Vous: merci beaucoup\nMentello: De rien ! Je suis là pour vous aider.\n\n"));
}

void ChatTest::every_visit_starts_afresh() {
    TestHome home;
    auto window = open_chat(home);
    ask(*window, QStringLiteral("1/0"));
    QVERIFY(transcript(*window)->toPlainText().endsWith(
        QStringLiteral("Mentello: Je n'ai pas pu calculer ça. Vérifiez votre expression.\n\n")));
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    QVERIFY(window->findChild<QPlainTextEdit*>(QStringLiteral("chatTranscript")) == nullptr);
    QVERIFY(window->chat.isNull());
    window->open_bot();
    QCOMPARE(transcript(*window)->toPlainText(), welcome);
    QVERIFY(home.platform.dialogs.empty());
}

void ChatTest::a_huge_reply_is_shown_whole_within_the_transcript() {
    TestHome home;
    auto window = open_chat(home);
    QPlainTextEdit* chat = transcript(*window);
    QCoreApplication::processEvents(); // the transcript takes its place in the window
    ask(*window, QStringLiteral("10**99999"));
    const QString reply = power_of_ten_reply(100'000);
    QCOMPARE(chat->toPlainText(), welcome + QStringLiteral("Vous: 10**99999\n") + reply);
    // The reply brought the scroll bar, which narrowed the text: its end is still the part shown.
    QScrollBar* bar = chat->verticalScrollBar();
    QCoreApplication::processEvents();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), bar->maximum());

    // The reply's lines follow one another over the whole number, each within the transcript's width.
    const auto check_wrapped = [&] {
        const QTextBlock paragraph = paragraph_starting(chat, QStringLiteral("Mentello: Le résultat est 1"));
        chat->document()->documentLayout()->blockBoundingRect(paragraph);
        const QTextLayout* lines = paragraph.layout();
        QVERIFY(lines->lineCount() > 100);
        QCOMPARE(paragraph.lineCount(), lines->lineCount());
        int next = 0;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            QCOMPARE(line.textStart(), next);
            next += line.textLength();
            QVERIFY(line.naturalTextRect().right() <= chat->viewport()->width());
        }
        QCOMPARE(next, paragraph.length() - 1);
        // As for any number too long for its line, the words before it stay whole on the first line.
        QCOMPARE(paragraph.text().left(lines->lineAt(0).textLength()),
                 QStringLiteral("Mentello: Le résultat est "));
    };
    check_wrapped();
    const int lines_at_first = paragraph_starting(chat, QStringLiteral("Mentello: Le")).lineCount();
    window->resize(700, 800);
    QCoreApplication::processEvents();
    check_wrapped();
    QVERIFY(paragraph_starting(chat, QStringLiteral("Mentello: Le")).lineCount() > lines_at_first);

    // Selected and copied, or read by a screen reader, it is exactly the text written.
    chat->selectAll();
    chat->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), chat->toPlainText());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chat);
    QVERIFY(accessible != nullptr && accessible->textInterface() != nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    QCOMPARE(text->text(0, text->characterCount()), chat->toPlainText());
}

// The transcript with short and long replies against a plain text box of the same font, width and text:
// the same lines, in the same places, before and after the window is resized.
void ChatTest::long_replies_wrap_as_a_plain_text_box_wraps_them() {
    TestHome home;
    auto window = open_chat(home);
    QPlainTextEdit* chat = transcript(*window);
    for (const char* question : {"15*7+32", "10**9999", "-(10**2999)", "merci beaucoup", "10**3000 - 1"})
        ask(*window, QString::fromLatin1(question));
    QVERIFY(chat->toPlainText().contains(power_of_ten_reply(10'000)));
    // Enough below them to fill the view: they are laid out again only when scrolled back into view.
    for (int i = 0; i < 30; ++i)
        ask(*window, QStringLiteral("%1+1").arg(i));

    QPlainTextEdit plain;
    plain.setFont(chat->font());
    plain.setFrameShape(chat->frameShape());
    plain.setPlainText(chat->toPlainText());
    plain.resize(chat->size());
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    for (const QSize window_size : {QSize(1000, 800), QSize(640, 800), QSize(1280, 800)}) {
        window->resize(window_size);
        QCoreApplication::processEvents();
        // The same width for the text, whatever frame and scroll bar each one has.
        plain.resize(plain.width() + chat->viewport()->width() - plain.viewport()->width(), chat->height());
        QCoreApplication::processEvents();
        QCOMPARE(plain.viewport()->width(), chat->viewport()->width());
        // Scrolled from the top to the end, a page at a time, each page drawn.
        for (QPlainTextEdit* edit : {&plain, chat}) {
            QScrollBar* bar = edit->verticalScrollBar();
            for (bar->setValue(0); bar->value() < bar->maximum();
                 bar->setValue(bar->value() + bar->pageStep()))
                edit->viewport()->repaint();
        }
        QCOMPARE(chat->verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
        QCOMPARE(plain.document()->documentMargin(), chat->document()->documentMargin());
        QCOMPARE(plain.document()->defaultFont(), chat->document()->defaultFont());
        const QString difference = first_difference(lines_of(&plain), lines_of(chat));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(plain.document()->lineCount(), chat->document()->lineCount());
    }
}

PLUMARO_GUI_TEST_MAIN(ChatTest)
#include "test_chat.moc"
