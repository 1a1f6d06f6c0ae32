/*
 * Corrects the page sizes in a finished PDF by searching for the text of its MediaBox entries and
 * overwriting them with text of the same length.
 */
#include "visual/print/pdf_page_box.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace qdx::vcl {

namespace {

// For 595 by 842 points this gives "/MediaBox [0 0 595.000000 842.000000]". The search compares
// bytes, so spacing and decimals must match the file.
QByteArray PageBox(QSizeF aPoints) {
    return "/MediaBox [0 0 " + QByteArray::number(aPoints.width(), 'f', 6) + ' ' +
           QByteArray::number(aPoints.height(), 'f', 6) + ']';
}

} // namespace

void SetExactPageBoxes(QByteArray& aPdf, QSizeF aWritten, QSizeF aExact) {
    const QByteArray written = PageBox(aWritten);
    QByteArray exact = PageBox(aExact);
    if (!aPdf.contains(written) || exact.size() > written.size())
        throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("PdfPageSize")));
    // Spaces go in before the closing bracket: 99.5 in place of 100 is one byte shorter and gets
    // one space.
    exact.insert(exact.size() - 1, QByteArray(written.size() - exact.size(), ' '));
    aPdf.replace(written, exact);
}

void SetExactPageBoxes(const QString& aFile, QSizeF aWritten, QSizeF aExact) {
    QFile in(aFile);
    if (!in.open(QIODevice::ReadOnly))
        throw EQDXError(
            TQDXMsg::GetErrorValue(QStringLiteral("CannotRead")).arg(aFile, in.errorString()));
    QByteArray pdf = in.readAll();
    in.close();
    SetExactPageBoxes(pdf, aWritten, aExact);
    QSaveFile out(aFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit())
        throw EQDXError(
            TQDXMsg::GetErrorValue(QStringLiteral("CannotWrite")).arg(aFile, out.errorString()));
}

} // namespace qdx::vcl
