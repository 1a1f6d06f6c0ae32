// Every output a user makes of a document (a print, an export in each format and mode, the
// preview control and the preview window) draws it as it draws when made first: none leaves
// behind what a later one starts from. Each output is compared, byte for byte of what it draws
// (the print's and the PDF's pages rasterised by poppler, the XPS package's parts, the pictures'
// files, the previews' pages), with the same output made first of the same document.

#include "export_fixture.h"
#include "runtime/data/ask_field.h"
#include "runtime/data/data.h"
#include "runtime/model/counter.h"
#include "runtime/model/print_info.h"
#include "support/visual/gui.h"
#include "visual/component/factory.h"
#include "visual/preview/preview.h"
#include "visual/preview/preview_window.h"
#include "visual/print/print_doubles.h"
#include "visual/print/printer_setup.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/line.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/text.h"
#include "xps_test_tools.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace qdx::vcl::test {
namespace {

enum class TOut : uint8_t {
    print,
    pdf,
    xps,
    png,
    bmp,
    gif,
    jpeg,
    checkedPng,
    fitPng,
    control,
    window
};

constexpr TOut kEveryOutput[] = {TOut::print,  TOut::pdf,     TOut::xps,   TOut::png,
                                 TOut::bmp,    TOut::gif,     TOut::jpeg,  TOut::checkedPng,
                                 TOut::fitPng, TOut::control, TOut::window};

const char* Name(TOut aOut) {
    switch (aOut) {
    case TOut::print:
        return "print";
    case TOut::pdf:
        return "PDF export";
    case TOut::xps:
        return "XPS export";
    case TOut::png:
        return "PNG export";
    case TOut::bmp:
        return "BMP export";
    case TOut::gif:
        return "GIF export";
    case TOut::jpeg:
        return "JPEG export";
    case TOut::checkedPng:
        return "PNG export checking the data";
    case TOut::fitPng:
        return "PNG export fitted to the items";
    case TOut::control:
        return "preview control";
    case TOut::window:
        return "preview window";
    }
    return "?";
}

// A rectangle on a new label.
void MakePlainLabel(TQDXLabelVCL& aLabel) {
    TQDXFactory::AddBaseRectangle(&aLabel, 5000, 5000, 40000, 20000)->SetPenWidth(1.0f);
}

// Two pages of a 3 x 2 sheet from the second cell on: a text takes the records of a JSON
// source, one a counter and one the answer to a question (which the prompts, cancelled, keep).
void MakeDataSheet(TQDXLabelVCL& aLabel) {
    UseSheet(aLabel, 3, 2);
    aLabel.PrintInfo()->SetFirstCol(2);
    QString json = QStringLiteral(R"({"r": [)");
    for (int i = 1; i <= 7; ++i)
        json +=
            QStringLiteral(R"({"n": "Rec%1"})").arg(i) + (i < 7 ? QStringLiteral(",") : QString());
    TQDXData& data = *aLabel.Data();
    data.SetJson(json + QStringLiteral("]}"));
    data.SetDataSel(QStringLiteral("r"));
    data.SetLinkData(true);
    TQDAskField* city = data.CreateAskField();
    city->SetName(QStringLiteral("City"));
    city->SetQuestion(QStringLiteral("Which city?"));
    city->SetAnsText(QStringLiteral("Lyon"));
    auto* serial = new TQDXCounter(&aLabel);
    serial->SetName(QStringLiteral("Serial"));
    serial->SetNumTo(7);
    const auto text = [&aLabel](int64_t aY, TQDXFillType aFill, const char* aName) {
        TQDXText* text = TQDXFactory::AddBaseText(&aLabel, 4000, aY);
        text->SetFontHeight(4);
        text->SetData(aFill, QString::fromLatin1(aName), QString());
        text->UpdateBounds();
    };
    text(4000, TQDXFillType::ftJson, "n");
    text(14000, TQDXFillType::ftCounter, "Serial");
    text(24000, TQDXFillType::ftAsk, "City");
    aLabel.SetPrompts(std::make_unique<TScriptedPrompts>());
}

// A drawing at 1:20: lines, a circle and an arc on one sheet of A4 across.
void MakeDrawing(TQDXLabelVCL& aLabel) {
    aLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    aLabel.Measure()->SetPaperSizeMM(297, 210);
    aLabel.Measure()->SetDrawScale(20);
    TQDXFactory::AddBaseLine(&aLabel, 200000, 200000, 5000000, 3500000)->SetPenWidth(0.5f);
    TQDXFactory::AddBaseLine(&aLabel, 200000, 3500000, 5000000, 200000)->SetPenWidth(0.5f);
    TQDXFactory::AddBaseCircle(&aLabel, 2600000, 1850000, 900000)->SetPenWidth(0.7f);
    TQDXFactory::AddBaseArc(&aLabel, 2600000, 1850000, 1400000, 0.5f, 2.5f)->SetPenWidth(0.3f);
}

struct TDocument {
    const char* name;
    void (*make)(TQDXLabelVCL&);
};

const TDocument kDataSheet{"DataSheet", MakeDataSheet};
const TDocument kDocuments[] = {
    {"PlainLabel", MakePlainLabel},
    kDataSheet,
    {"Drawing", MakeDrawing},
};

void PrintTo(const TDocument& aDocument, std::ostream* aOut) {
    *aOut << aDocument.name;
}

// What an output drew, or why it drew nothing.
struct TMade {
    QByteArray drawn;
    QString error;
    bool operator==(const TMade&) const = default;
};

// Makes the outputs of fresh copies of one document.
class TOutputs {
public:
    explicit TOutputs(const TDocument& aDocument) : fDocument(aDocument) {
        qdx::test::UseGui();
        EXPECT_TRUE(fDir.isValid());
    }

    std::unique_ptr<TQDXLabelVCL> Fresh() const {
        auto label = std::make_unique<TQDXLabelVCL>();
        fDocument.make(*label);
        label->SetPdfFileName(fDir.filePath(QStringLiteral("print.pdf")));
        label->PrintInfo()->SetPrinterIndex(PrinterCount());
        return label;
    }

    // aOut made first of a fresh document.
    const TMade& First(TOut aOut) {
        auto known = fFirst.find(aOut);
        if (known == fFirst.end()) {
            const std::unique_ptr<TQDXLabelVCL> label = Fresh();
            known = fFirst.emplace(aOut, Make(*label, aOut)).first;
        }
        return known->second;
    }

    TMade Make(TQDXLabelVCL& aLabel, TOut aOut) {
        switch (aOut) {
        case TOut::print:
            return Printed(aLabel);
        case TOut::pdf:
            return Exported(aLabel, TQDXExport::exPDF);
        case TOut::xps:
            return Exported(aLabel, TQDXExport::exXPS);
        case TOut::png:
            return Exported(aLabel, TQDXExport::exPNG);
        case TOut::bmp:
            return Exported(aLabel, TQDXExport::exBMP);
        case TOut::gif:
            return Exported(aLabel, TQDXExport::exGIF);
        case TOut::jpeg:
            return Exported(aLabel, TQDXExport::exJPEG);
        case TOut::checkedPng:
            return Exported(aLabel, TQDXExport::exPNG, true);
        case TOut::fitPng:
            return Exported(aLabel, TQDXExport::exPNG, false, true);
        case TOut::control:
            return Previewed(aLabel, false);
        case TOut::window:
            return Previewed(aLabel, true);
        }
        return {};
    }

    // Every page of a PDF rasterised by poppler.
    static QByteArray PdfPages(const QString& aFile) {
        QProcess tool;
        tool.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("48"), aFile});
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
        return tool.readAllStandardOutput();
    }

    TMade Printed(TQDXLabelVCL& aLabel) {
        QFile::remove(aLabel.PdfFileName());
        aLabel.Print();
        const TPrintEnd end = WaitForPrint(aLabel);
        if (!end.ok) return {{}, end.finished ? end.error : QStringLiteral("not finished")};
        return {PdfPages(aLabel.PdfFileName()), {}};
    }

    TMade Exported(TQDXLabelVCL& aLabel, TQDXExport aType, bool aCheck = false, bool aFit = false) {
        TExportRequest request;
        request.type = aType;
        request.file = fDir.filePath(QStringLiteral("export"));
        request.checkData = aCheck;
        request.fit = aFit;
        request.page = aFit ? 0 : 1;
        QFile::remove(request.file);
        const TExportEnd end = RunExport(aLabel, request);
        if (!end.ok) return {{}, end.finished ? end.error : QStringLiteral("not finished")};
        if (request.type == TQDXExport::exPDF) return {PdfPages(request.file), {}};
        if (request.type == TQDXExport::exXPS) {
            // The parts, without the times the zip keeps of them.
            QByteArray parts;
            const QMap<QString, QByteArray> read = ReadXpsParts(request.file);
            for (auto part = read.begin(); part != read.end(); ++part)
                parts += part.key().toUtf8() + '\0' + part.value();
            return {parts, {}};
        }
        QFile file(request.file);
        if (!file.open(QIODevice::ReadOnly)) return {{}, file.errorString()};
        return {file.readAll(), {}};
    }

    static QByteArray Pixels(const QImage& aImage) {
        const QImage image = aImage.convertToFormat(QImage::Format_ARGB32);
        return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) +
               QByteArray::number(image.width());
    }

    static TMade Previewed(TQDXLabelVCL& aLabel, bool aWindow) {
        if (!aWindow) {
            TQDXPreview preview;
            preview.SetLabel(&aLabel);
            const int frame = 2 * preview.frameWidth();
            preview.resize(QSize(500, 600) + QSize(frame, frame));
            preview.show();
            QApplication::processEvents();
            const QByteArray drawn = Pixels(preview.BackSurface().copy(preview.PaperRect()));
            preview.SetLabel(nullptr);
            return {drawn, preview.Refusal()};
        }
        TfPreview window;
        if (!window.Ini(&aLabel)) return {{}, QStringLiteral("refused")};
        window.resize(700, 800);
        window.show();
        QApplication::processEvents();
        TQDXPreview& preview = *window.Preview();
        const QByteArray drawn = Pixels(preview.BackSurface().copy(preview.PaperRect()));
        window.close();
        return {drawn, preview.Refusal()};
    }

    // Makes aOrder of a fresh document; each output is to be as when made first.
    void ExpectAsMadeFirst(const std::vector<TOut>& aOrder) {
        const std::unique_ptr<TQDXLabelVCL> label = Fresh();
        std::string before;
        for (const TOut out : aOrder) {
            const TMade made = Make(*label, out);
            const TMade& first = First(out);
            ASSERT_TRUE(first.error.isEmpty()) << Name(out) << ": " << first.error.toStdString();
            ASSERT_FALSE(first.drawn.isEmpty()) << Name(out);
            // Pages and pictures made first carry ink (of a document's PDF pages, the first).
            const QImage picture = QImage::fromData(first.drawn);
            if (!picture.isNull()) {
                EXPECT_GT(InkPixels(picture), 0) << Name(out) << " made first";
            }
            EXPECT_TRUE(made == first)
                << Name(out) << " after " << (before.empty() ? "nothing" : before)
                << " is not as when made first" << (made.error.isEmpty() ? "" : ": ")
                << made.error.toStdString();
            before += (before.empty() ? "" : ", ") + std::string(Name(out));
        }
    }

private:
    const TDocument& fDocument;
    QTemporaryDir fDir;
    std::map<TOut, TMade> fFirst;
};

class OutputOrders : public ::testing::TestWithParam<TDocument> {
protected:
    TOutputs fOutputs{GetParam()};
};

TEST_P(OutputOrders, EachOutputIsAsWhenMadeFirst) {
    const std::vector<std::vector<TOut>> orders = {
        {TOut::print, TOut::pdf},
        {TOut::pdf, TOut::print},
        {TOut::window, TOut::print, TOut::pdf},
        {TOut::control, TOut::print, TOut::png, TOut::control},
        {TOut::print, TOut::print},
        {TOut::checkedPng, TOut::control, TOut::png},
    };
    for (const std::vector<TOut>& order : orders)
        fOutputs.ExpectAsMadeFirst(order);
}

INSTANTIATE_TEST_SUITE_P(Documents, OutputOrders, ::testing::ValuesIn(kDocuments),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// On the sheet with data, where a run leaves the most: after any output, every output that draws
// what a run leaves in turn, each also after those before it. The other formats write the page
// the PDF and PNG exports prepare.
TEST(OutputOrdersOfData, EveryOutputAfterEveryOtherIsAsWhenMadeFirst) {
    TOutputs outputs(kDataSheet);
    constexpr TOut kFollowers[] = {TOut::print,  TOut::pdf,     TOut::png,   TOut::checkedPng,
                                   TOut::fitPng, TOut::control, TOut::window};
    for (const TOut first : kEveryOutput) {
        std::vector<TOut> order{first};
        order.insert(order.end(), std::begin(kFollowers), std::end(kFollowers));
        outputs.ExpectAsMadeFirst(order);
    }
}

} // namespace
} // namespace qdx::vcl::test
