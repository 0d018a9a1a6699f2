// The plumaro_pdf_pages module (pdf_module.h): Qt PDF draws the first page of a document.
#include "screens/workspace/pdf_module.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QSizeF>

namespace {

QImage first_page(const QByteArray& content, int side) {
    QByteArray data = content; // shared, not copied
    // The document reads from the buffer and the buffer from data, so they are declared in this
    // order and destroyed in reverse.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return {};
    const QSizeF page = document.pagePointSize(0);
    if (page.isEmpty())
        return {};
    const QSize size = page.toSize().scaled(side, side, Qt::KeepAspectRatio);
    // A very narrow page can scale to a width of 0: 10 x 5000 points at side 100 gives 0 x 100,
    // raised here to 1 x 100.
    return document.render(0, size.expandedTo({1, 1}));
}

const plumaro::workspace::PdfPagesModule functions{&first_page};

} // namespace

// extern "C" keeps the symbol's name unmangled; it must stay equal to pdf_pages_entry. The result
// points to static data, not to be freed.
extern "C" Q_DECL_EXPORT const plumaro::workspace::PdfPagesModule* plumaro_pdf_pages_module() {
    return &functions;
}
