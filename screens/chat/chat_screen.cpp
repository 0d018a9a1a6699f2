// The chat screen of Mentello: a read-only transcript written only by the system, above a one-line
// input sent with Enter. The replies come from the reply rules (rules.h), which know nothing of Qt.
#include "app/Plumaro.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "app/guard.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "assistant/rules.h"
#include "screens/chat/transcript_layout.h"

namespace plumaro {

namespace {

const QString welcome_text =
    QStringLiteral("Mentello: Bonjour ! Je peux vous aider avec :\n"
                   "  • Calculs mathématiques (ex: 15*7+32)\n"
                   "  • Conversions d'unités (ex: convertir 5 km en m)\n"
                   "  • Questions générales (ex: quelle est la capitale de France ?)\n"
                   "  • Aide scolaire (ex: explique la photosynthèse)\n"
                   "\n");

const QString cleared_text =
    QStringLiteral("Mentello: Conversation effacée. Comment puis-je vous aider ?\n\n");

// Read-only, the transcript still has a caret that the arrow keys move, so that a screen reader reads it
// line by line. Making it read-only again takes that caret away: it is given back each time.
void make_read_only(QPlainTextEdit* transcript) {
    transcript->setReadOnly(true);
    transcript->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// The transcript accepts text only from the system: editable just while it is written.
void append_to_transcript(QPlainTextEdit* transcript, const QString& text) {
    transcript->setReadOnly(false);
    QTextCursor end(transcript->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    make_read_only(transcript);
}

} // namespace

void Plumaro::open_bot() {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/false);
    QPushButton* clear =
        add_side_bar_button(frame, tr("Effacer"), QString::fromLatin1(theme::red), "clearChatButton");
    connect_guarded(clear, &QPushButton::clicked, this, "clearing the conversation",
                    [this] { clear_chat(); });

    auto* heading = new QLabel(QStringLiteral("Mentello"), frame.content);
    heading->setObjectName(QStringLiteral("chatHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(20);

    auto* transcript = new QPlainTextEdit(frame.content);
    transcript->setObjectName(QStringLiteral("chatTranscript"));
    // Set before the font, which the transcript then hands to this document.
    auto* document = new QTextDocument(transcript);
    document->setDocumentLayout(new TranscriptLayout(document, transcript->viewport()));
    transcript->setDocument(document);
    transcript->setFont(theme::font(theme::Face::body, 12));
    make_read_only(transcript);
    transcript->setUndoRedoEnabled(false);
    transcript->setPlainText(welcome_text);
    transcript->setAccessibleName(tr("Conversation avec Mentello"));
    chat = transcript;
    frame.content_layout->addSpacing(10);
    frame.content_layout->addWidget(transcript, 1);
    frame.content_layout->addSpacing(10);

    auto* input = new QLineEdit(frame.content);
    input->setObjectName(QStringLiteral("chatInput"));
    input->setPlaceholderText(tr("Posez votre question ou tapez un calcul..."));
    input->setFixedHeight(40);
    input->setAccessibleName(tr("Question pour Mentello"));
    input->setAccessibleDescription(input->placeholderText());
    entry_bot = input;
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(input);
    frame.content_layout->addSpacing(20);
    connect_guarded(input, &QLineEdit::returnPressed, this, "answering a question", [this] { bot_engine(); });
    input->setFocus();
}

void Plumaro::clear_chat() {
    if (!chat)
        return;
    chat->setReadOnly(false);
    chat->clear();
    make_read_only(chat);
    append_to_transcript(chat, cleared_text);
    accessibility::announce(chat->parentWidget(), cleared_text.trimmed());
    // The next question is typed at once, as after the screen opened.
    if (entry_bot)
        entry_bot->setFocus(Qt::OtherFocusReason);
}

void Plumaro::bot_engine() {
    if (!chat || !entry_bot)
        return;
    const QString question = entry_bot->text().trimmed();
    if (question.isEmpty())
        return;
    append_to_transcript(chat, QStringLiteral("Vous: ") + question + QLatin1Char('\n'));
    const std::string reply = assistant::reply(question.toStdString());
    append_to_transcript(chat, QString::fromStdString(reply));
    // Said at once, as a sighted pupil sees it come, while the focus stays in the input.
    accessibility::announce(chat->parentWidget(), QString::fromStdString(reply).trimmed());
    QScrollBar* bar = chat->verticalScrollBar();
    bar->setValue(bar->maximum());
    // A reply that first overflows the transcript brings its scroll bar, which narrows the text and so
    // lengthens it once the transcript is laid out again: its end is shown again then.
    QTimer::singleShot(0, bar, [bar] {
        run_guarded("showing the end of the reply", [bar] { bar->setValue(bar->maximum()); });
    });
    entry_bot->clear();
}

} // namespace plumaro
