#pragma once
// The first page of a PDF file, the preview of the subject folder screen's rows, is drawn by Qt PDF in a
// module of its own (plumaro_pdf_pages), loaded the first time a PDF's preview is made: a start does
// without Qt PDF and what it brings (Qt Network, Kerberos). Plain data cross the boundary.

#include <QByteArray>
#include <QImage>

namespace plumaro::workspace {

struct PdfPagesModule {
    // The first page of the PDF document `content`, drawn to fit a square of `side` pixels; a null image
    // when the document cannot be read or has no page. Safe from any thread.
    QImage (*first_page)(const QByteArray& content, int side);
};

inline constexpr const char* pdf_pages_entry = "plumaro_pdf_pages_module";

// The module, loaded at the first call; throws ModuleMissing (app/program_modules.h) when it cannot be.
const PdfPagesModule& pdf_pages_module();

} // namespace plumaro::workspace
