#pragma once

#include "modal_watch.h"
#include "support/visual/gui.h"
#include "visual/controls/spin_edit_float.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qdx::test {

// Types aText key by key, as a keyboard of the locale would: QTest's keyClicks sends Latin-1
// characters only.
inline void TypeText(QWidget* aWidget, const QString& aText) {
    for (const QChar c : aText)
        QTest::sendKeyEvent(QTest::Click, aWidget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A new numeric input in an English locale, the one the texts of the tests are written in.
class TSpinEditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseGui();
        fLocale = std::make_unique<TLocaleGuard>(QLocale(QLocale::English, QLocale::UnitedStates));
        fEdit = std::make_unique<vcl::TQDXSpinEditFloat>();
    }
    void TearDown() override {
        fEdit.reset();
        fLocale.reset();
    }

    std::unique_ptr<TLocaleGuard> fLocale;
    std::unique_ptr<vcl::TQDXSpinEditFloat> fEdit;
};

} // namespace qdx::test
