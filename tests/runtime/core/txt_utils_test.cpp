/*
 * Checks the helpers that remove characters from a text being edited and the one that looks for a
 * UTF-8 byte order mark in a file. DeleteCharPos takes its decimal separator from the default
 * locale, so its tests install a locale first and then run a table of cases; the string is changed
 * in place and the return value tells whether the position was accepted. The file test writes
 * small files into a temporary directory and asks about each one.
 */
#include "runtime/core/errors.h"
#include "runtime/core/txt_utils.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qdx;

namespace {

// Sets the process's number format for one test and puts the previous one back.
class LocaleScope {
public:
    // A default-constructed QLocale copies the current default, so it has to be taken here, before
    // the body replaces that default.
    explicit LocaleScope(const QLocale& aLocale) : fSaved(QLocale()) {
        QLocale::setDefault(aLocale);
    }
    ~LocaleScope() { QLocale::setDefault(fSaved); }

private:
    QLocale fSaved;
};

struct DeleteCase {
    const char* text;
    // Counted from 1: position 1 in "abc" removes the "a", and 0 or less names no character.
    int32_t pos;
    TQDXInputType type;
    // True also when the text stays as it was because the position names a number's separator;
    // false when there is no character at the position.
    bool result;
    const char* after;
};

constexpr auto kText = TQDXInputType::intText;
constexpr auto kFloat = TQDXInputType::intFloat;
constexpr auto kInt = TQDXInputType::intInt;
constexpr auto kNone = TQDXInputType::intNone;

const DeleteCase kDotCases[] = {
    {"12.5", 3, kFloat, true, "12.5"}, // the separator stays; the caller steps over it
    {"12.5", 1, kFloat, true, "2.5"},
    {"12.5", 4, kFloat, true, "12."},
    {"5.25", 1, kFloat, true, "0.25"}, // a number keeps a digit before its separator
    {"5.25", 1, kText, true, ".25"},
    {"5.25", 2, kText, true, "525"},
    {"abc", 2, kText, true, "ac"},
    {"abc", 3, kText, true, "ab"}, // backspace at the end
    {"abc", 1, kNone, true, "bc"},
    {"123", 2, kInt, true, "13"},
    {"abc", 0, kText, false, "abc"},
    {"abc", -5, kText, false, "abc"},
    // Delete key with the caret at the end: nothing follows the caret.
    {"abc", 4, kText, false, "abc"},
    {"abc", 40, kText, false, "abc"},
    {"12.5", 5, kFloat, false, "12.5"},
    {"", 1, kText, false, ""},
    {"", 0, kFloat, false, ""},
};

TEST(TXTUtils, DeleteCharPosWithPointSeparator) {
    LocaleScope locale(QLocale::c());
    for (const DeleteCase& c : kDotCases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TXTUtils::DeleteCharPos(text, c.pos, c.type), c.result)
            << c.text << " @" << c.pos;
        EXPECT_EQ(text.toStdString(), c.after) << c.text << " @" << c.pos;
    }
}

// With a comma as separator, "5,25" without its 5 becomes "0,25", while "5.25" becomes ".25" with
// no zero put in front.
const DeleteCase kCommaCases[] = {
    {"12,5", 3, kFloat, true, "12,5"},
    {"5,25", 1, kFloat, true, "0,25"},
    {"5.25", 2, kFloat, true, "525"}, // "." is an ordinary character here
    {"5.25", 1, kFloat, true, ".25"},
};

TEST(TXTUtils, DeleteCharPosFollowsTheLocaleSeparator) {
    LocaleScope locale(QLocale(QLocale::German, QLocale::Germany));
    for (const DeleteCase& c : kCommaCases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TXTUtils::DeleteCharPos(text, c.pos, c.type), c.result)
            << c.text << " @" << c.pos;
        EXPECT_EQ(text.toStdString(), c.after) << c.text << " @" << c.pos;
    }
}

TEST(TXTUtils, DeleteLastChar) {
    // Given a character, the call removes one trailing match at most: "%%" keeps one "%", and "50"
    // stays whole.
    const std::tuple<const char*, char, const char*> withChar[] = {
        {"50%", '%', "50"}, {"50", '%', "50"}, {"", '%', ""}, {"%%", '%', "%"}};
    for (const auto& [before, last, after] : withChar) {
        QString text = before;
        TXTUtils::DeleteLastChar(text, QChar(last));
        EXPECT_EQ(text.toStdString(), after) << before;
    }
    const std::pair<const char*, const char*> plain[] = {{"abc", "ab"}, {"a", ""}, {"", ""}};
    for (const auto& [before, after] : plain) {
        QString text = before;
        TXTUtils::DeleteLastChar(text);
        EXPECT_EQ(text.toStdString(), after) << before;
    }
}

TEST(TXTUtils, UTF8FileBOM) {
    QTemporaryDir dir;
    const std::pair<QByteArray, bool> cases[] = {
        {"\xEF\xBB\xBF", true}, {"\xEF\xBB\xBF[Error]\n", true}, {"", false}, {"\xEF\xBB", false},
        {"[Error]\n", false},   {"\xBB\xEF\xBF", false},
    };
    int n = 0;
    for (const auto& [bytes, expected] : cases) {
        // The counter gives each case a file of its own and also labels its failure.
        const QString name = dir.filePath(QString::number(++n));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // QFile buffers what is written, so the file is closed before it is read by name.
        file.close();
        EXPECT_EQ(TXTUtils::UTF8FileBOM(name), expected) << n;
    }
    // A missing file raises, while an empty or too short one merely answers false.
    EXPECT_THROW(TXTUtils::UTF8FileBOM(dir.filePath("missing")), EReadError);
}

} // namespace
