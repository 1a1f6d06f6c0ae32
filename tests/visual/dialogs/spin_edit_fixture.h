#pragma once

#include "modal_watch.h"
#include "support/visual/gui.h"
#include "visual/controls/spin_edit_float.h"

#include <gtest/gtest.h>
#include <memory>

namespace qdx::test {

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
