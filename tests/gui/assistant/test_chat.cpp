// The chat screen through its widgets: reached from the Mentello tile, the welcome text, sending with
// Enter, blank input, clearing, and a fresh transcript at every visit.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "fixture.h"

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

} // namespace

class ChatTest : public QObject {
    Q_OBJECT

private slots:
    void tile_opens_the_chat_with_the_welcome_text();
    void a_question_is_echoed_answered_and_the_field_emptied();
    void blank_input_writes_nothing();
    void clear_leaves_only_the_cleared_line();
    void every_visit_starts_afresh();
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

PLUMARO_GUI_TEST_MAIN(ChatTest)
#include "test_chat.moc"
