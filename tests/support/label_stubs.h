/*
 * Lets tests create a label without the visual library by overriding the operations that library
 * would supply. TVisualStubs sits between a label class and the test's own label, and its stubs
 * end in one private function that throws, except ResetPrinter, which does nothing. THeadlessLabel
 * builds on it and adds real item creation, so documents can be read and edited while the AddBase
 * calls still raise.
 */
#pragma once

// The operations the visual library supplies, for test labels that need none of them: each
// raises as an abstract call would, so a test that reaches one by mistake fails loudly.

#include "runtime/core/errors.h"
#include "runtime/items/headless_items.h"
#include "runtime/model/label.h"

namespace qdx::test {

// The base is a parameter so that the same stubs can be laid over different label classes, whose
// constructors are inherited. It must declare each of these functions as virtual with the same
// signature, or the overrides do not compile.
template <class TBase> class TVisualStubs : public TBase {
public:
    using TBase::TBase;

    using P = std::vector<int64_t>;
    // Abstract never returns; its pointer type only lets the stubs be written as a single return
    // statement.
    TQDXBaseItem* AddBaseText(int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseParagraph(int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseRichText(int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBasePoint(int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseLine(int64_t, int64_t, int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseArrowLine(int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    // P is a flat list of coordinates, passed by reference and never read here.
    TQDXBaseItem* AddBasePolyLine(const P&) override { return Abstract(); }
    TQDXBaseItem* AddBaseBezier(const P&) override { return Abstract(); }
    // The two AddBaseArc overloads need a stub each, since an override covers a single signature:
    // this one takes three integers and two floats, the next six integers.
    TQDXBaseItem* AddBaseArc(int64_t, int64_t, int64_t, float, float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseArc(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseRectangle(int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBasePackage(int64_t, int64_t, int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBasePolygon(const P&) override { return Abstract(); }
    TQDXBaseItem* AddBaseCircle(int64_t, int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseCircle2P(int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseCircle3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseSector(int64_t, int64_t, int64_t, float, float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseSector2P(int64_t, int64_t, int64_t, int64_t, float, float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseSector3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, float,
                                  float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseLevel(int64_t, int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseEllipse(int64_t, int64_t, int64_t, int64_t) override { return Abstract(); }
    // The data arrives as bytes here and for PDF417 and DataMatrix, but as a QString for the QR
    // code, so the stubs cannot share one parameter list.
    TQDXBaseItem* AddBaseBarcode(int64_t, int64_t, const QByteArray&, TQDXBarType) override {
        return Abstract();
    }
    TQDXBaseItem* AddBasePDF417(int64_t, int64_t, const QByteArray&) override { return Abstract(); }
    TQDXBaseItem* AddBaseDataMatrix(int64_t, int64_t, const QByteArray&) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseQRCode(int64_t, int64_t, const QString&) override { return Abstract(); }
    TQDXBaseItem* AddBaseImage(int64_t, int64_t, int64_t, int64_t, bool, const QString&) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseFlow(int64_t, int64_t, int64_t, int64_t, TQDXFlowType) override {
        return Abstract();
    }
    // The links take 32-bit and 16-bit integers where the other calls take 64-bit ones. The widths
    // must follow the base exactly, as override accepts no conversion.
    TQDXBaseItem* AddBaseLink(int32_t, int32_t, int16_t, int16_t, TQDLinkType) override {
        return Abstract();
    }
    TQDXBaseItem* AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TQDLinkType,
                                  const P&) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseTable(int64_t, int64_t, int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBasePolyText(int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseRank(int64_t, int64_t, int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseNutriScore(int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseSymbol(int64_t, int64_t) override { return Abstract(); }
    TQDXBaseItem* AddBaseDim(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseDimAngle(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                                  int64_t, int64_t, int64_t) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseDimRadial1(int64_t, int64_t, int64_t, float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseDimRadial2(int64_t, int64_t, int64_t, float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseDimDiameter1(int64_t, int64_t, int64_t, float) override {
        return Abstract();
    }
    TQDXBaseItem* AddBaseDimDiameter2(int64_t, int64_t, int64_t, float) override {
        return Abstract();
    }
    // In the functions without a result the pointer is simply dropped; the exception is what
    // matters.
    void GetListValues() override { Abstract(); }
    void GetAskValues() override { Abstract(); }
    // The print settings call this whenever their printer changes; a test label has none.
    void ResetPrinter() override {}
    void PasteSelection() override { Abstract(); }
    void Print() override { Abstract(); }
    // Exporting raises before any argument is looked at, so no file is created.
    void ExportDoc(TQDXExport, const QString&, int32_t, float, uint16_t, bool, bool,
                   bool) override {
        Abstract();
    }
    // Only loading and saving by file name are stubbed here. The stream and JSON calls are not
    // overridden, so a test can still save and reload a label in memory.
    void LoadFromFile(const QString&) override { Abstract(); }
    void SaveToFile(const QString&, TQDXExt) override { Abstract(); }

private:
    // Every raising stub ends here, so the error type and message are set in one place. An
    // exception that escapes a test body is reported by GoogleTest as a failure of that test,
    // while a test that expects the call can catch EQDXError.
    static TQDXBaseItem* Abstract() { throw EQDXError(QStringLiteral("Abstract Error")); }
};

// A label that reads and makes the runtime's kinds as a program without a screen does.
class THeadlessLabel : public TVisualStubs<TQDXBaseLabel> {
public:
    // Overrides the one hook through which items are made by type, passing this label and the
    // preview flag on to CreateHeadlessItem. Items of the runtime's kinds therefore exist here
    // even though the AddBase functions above raise.
    TQDXBaseItem* CreateItemOfType(TQDXItemType aType, bool aPreview) override {
        return CreateHeadlessItem(this, aType, aPreview);
    }
    // Ignores the bytes and adds nothing, where the stubs above would raise, so code that reaches
    // this call carries on with the label unchanged.
    void CreateElementFromStream(const QByteArray&) override {}
};

} // namespace qdx::test
