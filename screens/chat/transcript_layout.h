#pragma once
// The layout of the chat transcript: QPlainTextEdit's own, except that a very long paragraph (a reply of
// many thousands of digits) is broken into lines in time linear in its length.
//
// Qt's word-boundary wrapping measures the whole unbroken word that overflows a line before falling back
// to breaking it anywhere, and does so again for every following line of the same word: a 100,000-digit
// number costs seconds, at every append and every change of width. The lines a long paragraph gets here
// are the very lines Qt's wrapping gives (the words, the digit runs, the first line that ends before the
// number), only found without rescanning: the text is untouched, so selecting, copying and reading it
// aloud give exactly what was written.
#include <QPlainTextDocumentLayout>
#include <QPointF>
#include <QPointer>

class QTextLayout;

namespace plumaro {

// Breaks the whole of `layout`, which holds `text`, into lines `width` wide, placed one below the other
// from `origin` as QPlainTextEdit places them, and returns the height they take. `option` is the option
// Qt would wrap with (word boundary, else anywhere). Every line ends where Qt's wrapping with `option`
// ends it; a line lying wholly inside a run of letters and digits too long to fit is found by breaking
// anywhere, which is what Qt's wrapping falls back to there.
qreal wrap_in_lines(QTextLayout& layout, const QString& text, const QTextOption& option, qreal width,
                    QPointF origin);

class TranscriptLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    // `viewport` is the one view of `document`: QPlainTextEdit wraps at its width.
    TranscriptLayout(QTextDocument* document, QWidget* viewport);

    // Lays out a long paragraph not laid out yet with wrap_in_lines, then answers as the base does.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Paragraphs shorter than this keep Qt's layout untouched: their wrapping costs little.
    static constexpr int long_paragraph = 2'000;

private:
    void lay_out_long_paragraph(const QTextBlock& block);

    QPointer<QWidget> viewport_;
};

} // namespace plumaro
