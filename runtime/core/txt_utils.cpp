/*
 * Applies single editing steps to a QString and tests a file for a byte-order mark. Text positions
 * count UTF-16 units, and nothing is kept between calls, so the caller carries the caret.
 */
#include "runtime/core/txt_utils.h"

#include "runtime/core/errors.h"

#include <QFile>
#include <QLocale>
#include <QTextBoundaryFinder>

namespace qdx {

namespace {

QChar DecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // An empty separator string falls back to a point, because front() needs at least one
    // character.
    return point.isEmpty() ? QChar(u'.') : point.front();
}

} // namespace

bool TXTUtils::DeleteCharPos(QString& aText, int32_t aPos, TQDXInputType aType) {
    if (aText.isEmpty()) return false;
    const qsizetype length = aText.size();
    const QChar separator = DecimalSeparator();
    if (aType == TQDXInputType::intFloat && aPos > 0 && aPos <= length &&
        aText.at(aPos - 1) == separator)
        return true;
    // Past the end there is nothing to delete: the delete key with the caret behind the last
    // character must not remove the character before the caret.
    if (aPos <= 0 || aPos > length) return false;
    // With a point as separator, deleting position 1 of "5.2" gives "0.2" rather than ".2", while
    // "52.1" simply becomes "2.1".
    if (aType == TQDXInputType::intFloat && aPos == 1 && aText.indexOf(separator) == 1)
        aText[0] = u'0';
    else
        aText.remove(aPos - 1, 1);
    return true;
}

int32_t TXTUtils::CharStep(const QString& aText, int32_t aPos, bool aBack) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, aText);
    finder.setPosition(aPos);
    const qsizetype next = aBack ? finder.toPreviousBoundary() : finder.toNextBoundary();
    return next < 0 ? aPos + (aBack ? -1 : 1) : static_cast<int32_t>(next);
}

void TXTUtils::DeleteLastChar(QString& aText) {
    if (!aText.isEmpty()) aText.chop(1);
}

void TXTUtils::DeleteLastChar(QString& aText, QChar aLastChar) {
    if (aText.endsWith(aLastChar)) aText.chop(1);
}

bool TXTUtils::UTF8FileBOM(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open %1: %2").arg(aFileName, file.errorString()));
    // A file shorter than three bytes yields a shorter array, which compares unequal and gives
    // false.
    return file.read(3) == QByteArrayView("\xEF\xBB\xBF");
}

} // namespace qdx
