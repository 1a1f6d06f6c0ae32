/*
 * Keeps a sheet's label and paper sizes, label grid, drawing scale and title texts, with lengths
 * held as 32-bit micrometres. The length setters convert through BaseLength, apply limits and pass
 * the change to the owner label with a TMeasureStored entry that tells its reach and what follows
 * it. Assign, Reset, SwapSizes and the two readers write the fields directly, and both readers
 * finish in ApplyReadLimits. The owner's editor mode decides the units of sizes, which fields are
 * stored and whether a drawing scale is kept, so it must be set before a document is read.
 */
#include "runtime/model/measure.h"

#include "runtime/core/errors.h"
#include "runtime/core/msg.h"
#include "runtime/core/papers.h"
#include "runtime/core/units.h"
#include "runtime/describe/json_members.h"
#include "runtime/describe/json_stored.h"
#include "runtime/model/back_surf.h"
#include "runtime/model/label.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qdx {

namespace {
// Micrometres: labels and papers set one side at a time are at least 5 mm, and margins may reach 5
// mm beyond the paper's edge.
constexpr int32_t MinSize = 5000;
constexpr int32_t MinMargin = -5000;
// 1:100,000. A kind whose lengths times the scale still reach beyond the coordinates (a symbol
// of huge modules or padding) fails the load: its document could not be read back once saved.
constexpr int32_t MaxDrawScale = 100'000;
constexpr int64_t MaxLength = std::numeric_limits<int32_t>::max();
// Passed as aRefusedBelow, it lets any 32-bit value through BaseLength, so that the setter itself
// raises a small or negative length to its minimum instead of refusing it.
constexpr int64_t AnyLength = std::numeric_limits<int32_t>::min();

// aValue, given in a unit of aPerUnit base units, in base units. What is no number, lies
// beyond the 32 bits the sheet keeps (as the JSON reader refuses it) or below aRefusedBelow
// is refused with the range from aLeast, the least the sheet keeps; nothing is changed.
int32_t BaseLength(const char* aName, float aValue, int64_t aPerUnit, int64_t aLeast,
                   int64_t aRefusedBelow) {
    // Computed in double, where the product cannot wrap as an integer would: 12.5 at 1000 per unit
    // gives 12500.
    const double base = std::nearbyint(static_cast<double>(aValue) * static_cast<double>(aPerUnit));
    // The negated test also catches NaN. It has to come before the cast, because converting a
    // double beyond the 32-bit range is undefined.
    if (!(base >= static_cast<double>(aRefusedBelow) && base <= static_cast<double>(MaxLength)))
        RefuseLength(QString::fromLatin1(aName), aLeast, MaxLength, aPerUnit);
    return static_cast<int32_t>(base);
}

// The label and paper sizes that SetLabelSizeMM, SetPaperSizeMM and both readers keep: any of
// some length as it is; one of no length (a JSON file without the member reads 0) takes the
// minimum of the single size setters.
int32_t KeptSize(int32_t aValue) {
    // 3000 stays 3000, though it is below MinSize; 0 and -1 become 5000.
    return aValue > 0 ? aValue : MinSize;
}

// The paper and the grid of labels are what the page shows about the items; the drawing scale
// and the measured lines' number format change what the items draw; the title block's texts are
// copied into its items when it is made, and draw nothing themselves.
struct TMeasureStored {
    static constexpr TQDXPartStored<TQDXMeasure> kSheet{.reach = TQDXReach::rcSheet};
    // Differs from kSheet only in its follow-up, Notify, which reports chMeasure to the owner. It
    // serves changes that can alter the size of the label itself.
    static constexpr TQDXPartStored<TQDXMeasure> kSized{.reach = TQDXReach::rcSheet,
                                                        .then = &TQDXMeasure::Notify};
    static constexpr TQDXPartStored<TQDXMeasure> kScale{.reach = TQDXReach::rcPage,
                                                        .then = &TQDXMeasure::ScaleChanged};
    // The number format changes what the items draw but no size, so the items are laid out again
    // without a chMeasure notice.
    static constexpr TQDXPartStored<TQDXMeasure> kNumbers{.reach = TQDXReach::rcPage,
                                                          .then = &TQDXMeasure::LayOutItems};
    static constexpr TQDXPartStored<TQDXMeasure> kTitle{.reach = TQDXReach::rcNone};
};

} // namespace

// Reset asks the owner for its editor mode, so aOwner must not be null and must be able to answer
// already.
TQDXMeasure::TQDXMeasure(TQDXBaseLabel* aOwner) : fOwner(aOwner) {
    Reset();
}

// A plain field copy: the owner stays this object's own, no limit is applied and nobody is
// notified. A field added to the class has to be added here as well.
void TQDXMeasure::Assign(const TQDXMeasure& aSource) {
    if (&aSource == this) return;
    fWidth = aSource.fWidth;
    fHeight = aSource.fHeight;
    fMarLeft = aSource.fMarLeft;
    fMarTop = aSource.fMarTop;
    fDiHor = aSource.fDiHor;
    fDiVer = aSource.fDiVer;
    fNuHor = aSource.fNuHor;
    fNuVer = aSource.fNuVer;
    fPaperWidth = aSource.fPaperWidth;
    fPaperHeight = aSource.fPaperHeight;
    fPaperSize = aSource.fPaperSize;
    fContinousPaper = aSource.fContinousPaper;
    fDrawScale = aSource.fDrawScale;
    fPaperName = aSource.fPaperName;
    fLabelName = aSource.fLabelName;
    fLabelType = aSource.fLabelType;
    fInnerCircle = aSource.fInnerCircle;
    fPromoter = aSource.fPromoter;
    fAuthor = aSource.fAuthor;
    fProject = aSource.fProject;
    fTitle = aSource.fTitle;
    fDate = aSource.fDate;
    fNote = aSource.fNote;
    fPlanNumber = aSource.fPlanNumber;
    fFormat = aSource.fFormat;
    fIncludeUnit = aSource.fIncludeUnit;
}

// Restores the name, shape, title texts, scale and number format. Sizes, margins, gaps, counts and
// the paper keep their values, and the owner is not told.
void TQDXMeasure::Reset() {
    fLabelName = fOwner->EditorMode() == TQDXEditorMode::emLabelling
                     ? TQDXMsg::GetInfoValue(QStringLiteral("LabelName"))
                     : TQDXMsg::GetInfoValue(QStringLiteral("DrawingName"));
    fLabelType = TQDXLabelType::ltRect;
    fPromoter.clear();
    fAuthor.clear();
    fProject.clear();
    fTitle.clear();
    fDate.clear();
    fNote.clear();
    fPlanNumber = 1;
    fInnerCircle = 0;
    fDrawScale = 1;
    fFormat.clear();
    fIncludeUnit = true;
}

// Returns an empty text when the grid fits, otherwise a message for the first direction that does
// not, columns before rows. Only the far edge is tested, so a negative margin gives room rather
// than an error.
QString TQDXMeasure::GridBeyondPaper() const {
    if (SingleLabel()) return QString();
    // N labels have N - 1 gaps between them: a margin of 5000, three labels of 60000 and gaps of
    // 2000 reach 5000 + 180000 + 4000 = 189000. The sum is in 64 bits because count times size can
    // exceed 32.
    const auto across = [](int64_t aMargin, int64_t aSize, int64_t aGap, int64_t aCount) {
        return aMargin + aCount * aSize + (aCount - 1) * aGap;
    };
    // Base units are micrometres; a few of them are what the size fields round away.
    constexpr int64_t kSlack = 5;
    const auto mm = [](int64_t aLength) { return QString::number(aLength / 1000.0, 'f', 2); };
    // fNuVer is the number of columns and goes with the horizontal gap fDiHor; fNuHor is the
    // number of rows and goes with fDiVer.
    const int64_t wide = across(fMarLeft, fWidth, fDiHor, fNuVer);
    const int64_t high = across(fMarTop, fHeight, fDiVer, fNuHor);
    if (wide > int64_t{fPaperWidth} + kSlack)
        return TQDXMsg::GetErrorValue(QStringLiteral("GridColumns"))
            .arg(fNuVer)
            .arg(mm(wide) + QStringLiteral(" mm"), mm(fPaperWidth) + QStringLiteral(" mm"));
    if (high > int64_t{fPaperHeight} + kSlack)
        return TQDXMsg::GetErrorValue(QStringLiteral("GridRows"))
            .arg(fNuHor)
            .arg(mm(high) + QStringLiteral(" mm"), mm(fPaperHeight) + QStringLiteral(" mm"));
    return QString();
}

// True in every mode but labelling. In these modes sizes are given in millimetres, label and paper
// sizes follow each other and the project fields are stored.
bool TQDXMeasure::DrawingLike() const {
    return fOwner->EditorMode() != TQDXEditorMode::emLabelling;
}

// Narrower than DrawingLike: a mode can be drawing-like and still have its scale fixed at 1. Use
// this test for the scale and the other for sizes and stored fields.
bool TQDXMeasure::ScaledMode() const {
    return fOwner->EditorMode() == TQDXEditorMode::emDrawing ||
           fOwner->EditorMode() == TQDXEditorMode::emInteractive;
}

bool TQDXMeasure::Loading() const {
    return fOwner->IsLoading();
}

bool TQDXMeasure::LoadingOrReading() const {
    return fOwner->IsLoadingOrReading();
}

void TQDXMeasure::Notify() {
    fOwner->ChangeValue(TQDChange::chMeasure);
}

void TQDXMeasure::LayOutItems() {
    fOwner->LayOutItems();
}

// The items are laid out at the new scale before the views hear of it.
void TQDXMeasure::ScaleChanged() {
    // While a document is being loaded or read the items are neither laid out nor the views
    // notified.
    if (LoadingOrReading()) return;
    LayOutItems();
    Notify();
}

void TQDXMeasure::SendInfo() {
    fOwner->ChangeValue(TQDChange::chLabelDef);
}

// Base units in one unit of a label or paper size: a width of 210 in a drawing is 210000.
// SizeFromBase has to make the same choice of mode, or a size would not read back as it was set.
int64_t TQDXMeasure::SizePerUnit() const {
    return DrawingLike() ? 1000 : RestrictedPerUnit();
}

// Margins, gaps and the inner circle use the owner's units in every mode, unlike the sizes.
int64_t TQDXMeasure::RestrictedPerUnit() const {
    return fOwner->SetVal(1, true);
}

float TQDXMeasure::SizeFromBase(int32_t aValue) const {
    return DrawingLike() ? GetBaseValue(aValue) : fOwner->GetVal(aValue, true);
}

float TQDXMeasure::Restricted(int32_t aValue) const {
    return fOwner->GetVal(aValue, true);
}

// Returns the paper width for mtPaperWidth and for a type without a case. The value is widened to
// 64 bits before the scale is applied: 1000000 at scale 100000 is far beyond 32 bits.
int64_t TQDXMeasure::GetSize(TQDXMeasureType aType, bool aIncScale) const {
    int64_t value = fPaperWidth;
    switch (aType) {
    case TQDXMeasureType::mtPaperHeight:
        value = fPaperHeight;
        break;
    case TQDXMeasureType::mtLabelWidth:
        value = fWidth;
        break;
    case TQDXMeasureType::mtLabelHeight:
        value = fHeight;
        break;
    case TQDXMeasureType::mtMarginLeft:
        value = fMarLeft;
        break;
    case TQDXMeasureType::mtMarginTop:
        value = fMarTop;
        break;
    case TQDXMeasureType::mtGapHorz:
        value = fDiHor;
        break;
    case TQDXMeasureType::mtGapVert:
        value = fDiVer;
        break;
    default:
        break;
    }
    return aIncScale ? value * fDrawScale : value;
}

float TQDXMeasure::WidthUnits() const {
    // The cast comes before the product, so the scaled width cannot overflow 32 bits.
    return GetValue(static_cast<int64_t>(fWidth) * fDrawScale, fOwner->Units());
}

float TQDXMeasure::HeightUnits() const {
    return GetValue(static_cast<int64_t>(fHeight) * fDrawScale, fOwner->Units());
}

float TQDXMeasure::GetWidth() const {
    return SizeFromBase(fWidth);
}
float TQDXMeasure::GetHeight() const {
    return SizeFromBase(fHeight);
}
float TQDXMeasure::GetPaperWidth() const {
    return SizeFromBase(fPaperWidth);
}
float TQDXMeasure::GetPaperHeight() const {
    return SizeFromBase(fPaperHeight);
}
float TQDXMeasure::GetInnerCircle() const {
    return Restricted(fInnerCircle);
}
float TQDXMeasure::GetMarLeft() const {
    return Restricted(fMarLeft);
}
float TQDXMeasure::GetMarTop() const {
    return Restricted(fMarTop);
}
float TQDXMeasure::GetDiHor() const {
    return Restricted(fDiHor);
}
float TQDXMeasure::GetDiVer() const {
    return Restricted(fDiVer);
}

// Sizes below the minimum are held to it.
void TQDXMeasure::SetWidth(float aValue) {
    // A width of 3 mm passes BaseLength as 3000, and ApplyWidth then raises it to 5000.
    ApplyWidth(BaseLength("Width", aValue, SizePerUnit(), MinSize, AnyLength));
}
void TQDXMeasure::SetHeight(float aValue) {
    ApplyHeight(BaseLength("Height", aValue, SizePerUnit(), MinSize, AnyLength));
}
void TQDXMeasure::SetPaperWidth(float aValue) {
    ApplyPaperWidth(BaseLength("PaperWidth", aValue, SizePerUnit(), MinSize, AnyLength));
}
void TQDXMeasure::SetPaperHeight(float aValue) {
    ApplyPaperHeight(BaseLength("PaperHeight", aValue, SizePerUnit(), MinSize, AnyLength));
}

// Takes base units. The value is compared before it is raised to the minimum. The height of a
// circle follows its width, and the paper width follows on continuous paper or in a drawing-like
// mode.
void TQDXMeasure::ApplyWidth(int32_t aValue) {
    if (aValue == fWidth) return;
    fOwner->ChangePart(*this, TMeasureStored::kSized, [&] {
        fWidth = std::max(aValue, MinSize);
        if (fLabelType == TQDXLabelType::ltCircle) fHeight = fWidth;
        if (fContinousPaper || DrawingLike()) fPaperWidth = fWidth;
    });
}

void TQDXMeasure::ApplyHeight(int32_t aValue) {
    if (aValue == fHeight) return;
    fOwner->ChangePart(*this, TMeasureStored::kSized, [&] {
        fHeight = std::max(aValue, MinSize);
        if (fLabelType == TQDXLabelType::ltCircle) fWidth = fHeight;
        if (fContinousPaper || DrawingLike()) fPaperHeight = fHeight;
    });
}

// The paper's size alone leaves the sheet's size where the labels do not follow it.
void TQDXMeasure::ApplyPaperWidth(int32_t aValue) {
    if (aValue == fPaperWidth) return;
    // Decided before the change because it also picks the entry: where the label follows the paper
    // its size changes too, and the owner is notified.
    const bool follows = fContinousPaper || DrawingLike();
    fOwner->ChangePart(*this, follows ? TMeasureStored::kSized : TMeasureStored::kSheet, [&] {
        fPaperWidth = std::max(aValue, MinSize);
        if (follows) fWidth = fPaperWidth;
    });
}

void TQDXMeasure::ApplyPaperHeight(int32_t aValue) {
    if (aValue == fPaperHeight) return;
    const bool follows = fContinousPaper || DrawingLike();
    fOwner->ChangePart(*this, follows ? TMeasureStored::kSized : TMeasureStored::kSheet, [&] {
        fPaperHeight = std::max(aValue, MinSize);
        if (follows) fHeight = fPaperHeight;
    });
}

// These keep a size below the other setters' minimum, as the readers keep it, but never one of
// no length: a grid of such labels would fit any paper.
void TQDXMeasure::SetLabelSizeMM(float aMMWidth, float aMMHeight) {
    // Millimetres in every mode, hence the fixed 1000. Both lengths are converted before either is
    // stored, so a refused height leaves the width unchanged as well.
    const int32_t w = KeptSize(BaseLength("Width", aMMWidth, 1000, 1, AnyLength));
    const int32_t h = KeptSize(BaseLength("Height", aMMHeight, 1000, 1, AnyLength));
    if (w == fWidth && h == fHeight) return;
    fOwner->ChangePart(*this, TMeasureStored::kSized, [&] {
        fWidth = w;
        fHeight = h;
        if (fContinousPaper || DrawingLike()) {
            fPaperWidth = w;
            fPaperHeight = h;
        }
    });
}

void TQDXMeasure::SetPaperSizeMM(float aMMWidth, float aMMHeight) {
    const int32_t w = KeptSize(BaseLength("PaperWidth", aMMWidth, 1000, 1, AnyLength));
    const int32_t h = KeptSize(BaseLength("PaperHeight", aMMHeight, 1000, 1, AnyLength));
    if (w == fPaperWidth && h == fPaperHeight) return;
    // Unlike the single paper setters, this notifies of a new size whether or not the labels
    // follow the paper.
    fOwner->ChangePart(*this, TMeasureStored::kSized, [&] {
        fPaperWidth = w;
        fPaperHeight = h;
        if (fContinousPaper || DrawingLike()) {
            fWidth = w;
            fHeight = h;
        }
    });
}

void TQDXMeasure::SetInnerCircle(float aValue) {
    const int32_t value = BaseLength("InnerCircle", aValue, RestrictedPerUnit(), 0, AnyLength);
    if (value == fInnerCircle) return;
    // Held between 0 and the label's width: with a label of 50000, an inner circle of 60000 is
    // stored as 50000.
    fOwner->StorePart(*this, TMeasureStored::kSized, fInnerCircle,
                      value < 0 ? 0 : std::min(value, fWidth));
}

void TQDXMeasure::SetLabelType(TQDXLabelType aValue) {
    if (aValue == fLabelType) return;
    // A circle takes its width as its height, and a rectangle has no inner circle, so the field is
    // cleared rather than kept for a later switch back.
    fOwner->ChangePart(*this, TMeasureStored::kSheet, [&] {
        fLabelType = aValue;
        if (aValue == TQDXLabelType::ltCircle)
            fHeight = fWidth;
        else
            fInnerCircle = 0;
    });
    // A background the new shape cannot show goes, through its own setter.
    TQDXBackSurf* back = fOwner->BackSurf();
    // No background counts as biNone. The condition below must stay false for that style, because
    // SetStyle is called through the pointer without another null test.
    const TQDXBackStyle style = back != nullptr ? back->Style() : TQDXBackStyle::biNone;
    if (aValue == TQDXLabelType::ltCircle
            ? style == TQDXBackStyle::biGradHor || style == TQDXBackStyle::biGradVer
            : IsCircleStyle(style))
        back->SetStyle(TQDXBackStyle::biNone);
}

void TQDXMeasure::SetMarLeft(float aValue) {
    // During a load the number is set aside in fML exactly as given, neither converted nor
    // limited, and fMarLeft is left alone. SetMarTop, SetDiHor and SetDiVer do the same with their
    // own fields.
    if (Loading()) {
        fML = aValue;
        return;
    }
    const int32_t value =
        BaseLength("MarginLeft", aValue, RestrictedPerUnit(), MinMargin, AnyLength);
    fOwner->StorePart(*this, TMeasureStored::kSheet, fMarLeft, std::max(value, MinMargin));
}

void TQDXMeasure::SetMarTop(float aValue) {
    if (Loading()) {
        fMT = aValue;
        return;
    }
    const int32_t value =
        BaseLength("MarginTop", aValue, RestrictedPerUnit(), MinMargin, AnyLength);
    fOwner->StorePart(*this, TMeasureStored::kSheet, fMarTop, std::max(value, MinMargin));
}

void TQDXMeasure::SetDiHor(float aValue) {
    if (Loading()) {
        fDH = aValue;
        return;
    }
    const int32_t value = BaseLength("GapRows", aValue, RestrictedPerUnit(), 0, AnyLength);
    // Gaps cannot be negative, so labels never overlap one another; margins, in contrast, may go
    // down to MinMargin.
    fOwner->StorePart(*this, TMeasureStored::kSheet, fDiHor, std::max(value, 0));
}

void TQDXMeasure::SetDiVer(float aValue) {
    if (Loading()) {
        fDV = aValue;
        return;
    }
    const int32_t value = BaseLength("GapColumns", aValue, RestrictedPerUnit(), 0, AnyLength);
    fOwner->StorePart(*this, TMeasureStored::kSheet, fDiVer, std::max(value, 0));
}

void TQDXMeasure::SetNuHor(int32_t aValue) {
    // At least one row, so the number of gaps, one less than the count, is never negative.
    fOwner->StorePart(*this, TMeasureStored::kSheet, fNuHor, std::max(aValue, 1));
}

void TQDXMeasure::SetNuVer(int32_t aValue) {
    fOwner->StorePart(*this, TMeasureStored::kSheet, fNuVer, std::max(aValue, 1));
}

void TQDXMeasure::SetContinousPaper(bool aValue) {
    if (aValue == fContinousPaper) return;
    fOwner->ChangePart(*this, TMeasureStored::kSheet, [&] {
        // Flowcharts and drawings are always one label the size of the paper.
        fContinousPaper = DrawingLike() || aValue;
        // Continuous paper holds one label covering the whole sheet, so margins and gaps go to 0
        // and the grid to 1 by 1. Switching it off does not bring the earlier values back.
        if (fContinousPaper) {
            fMarLeft = 0;
            fMarTop = 0;
            fDiHor = 0;
            fDiVer = 0;
            fNuHor = 1;
            fNuVer = 1;
            fWidth = fPaperWidth;
            fHeight = fPaperHeight;
        }
    });
}

void TQDXMeasure::SetDrawScale(int32_t aValue) {
    // Lengths are divided by the scale when drawn: it is never below 1.
    const int32_t value = std::clamp(aValue, 1, MaxDrawScale);
    if (value == fDrawScale) return;
    fOwner->ChangePart(*this, TMeasureStored::kScale, [&] {
        fDrawScale = value;
        // Outside the scaled modes any request ends as 1. During a load or read the value is kept
        // for the moment; the readers settle it in ApplyReadLimits.
        if (!LoadingOrReading() && !ScaledMode()) fDrawScale = 1;
    });
}

// Turns the sheet by exchanging the sides of paper and label together. Margins, gaps and counts
// stay, and since the owner is not involved, the caller has to see to any notice or redraw.
void TQDXMeasure::SwapSizes() {
    std::swap(fPaperWidth, fPaperHeight);
    std::swap(fWidth, fHeight);
}

void TQDXMeasure::SetPaperName(const QString& aValue) {
    if (aValue == fPaperName) return;
    float wmm = 0;
    float hmm = 0;
    // -1 stands for a name without a known size, and is also used while loading or reading. Only
    // the name is then stored, so it cannot overwrite sizes that come from the document.
    const int16_t code = LoadingOrReading() ? -1 : GetPaperSize(aValue, wmm, hmm);
    fOwner->ChangePart(*this, code != -1 ? TMeasureStored::kSized : TMeasureStored::kSheet, [&] {
        fPaperName = aValue;
        if (code == -1) return;
        fPaperSize = code;
        // For code 256 the paper keeps its present dimensions and only the code and name change.
        // Other codes bring a size, which is clamped to 32 bits and to the minimum.
        if (code != 256) {
            fPaperWidth = std::max(ClampToInt32(SetBaseValue(wmm)), MinSize);
            fPaperHeight = std::max(ClampToInt32(SetBaseValue(hmm)), MinSize);
        }
        if (fContinousPaper || DrawingLike()) {
            fWidth = fPaperWidth;
            fHeight = fPaperHeight;
        }
    });
}

void TQDXMeasure::SetLabelName(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fLabelName, aValue);
}

void TQDXMeasure::SetPaperSize(int16_t aValue) {
    // Stores the code alone; the dimensions are not looked up from it. SetPaperName is the setter
    // that changes both.
    fOwner->StorePart(*this, TMeasureStored::kTitle, fPaperSize, aValue);
}
void TQDXMeasure::SetPromoter(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fPromoter, aValue);
}
void TQDXMeasure::SetAuthor(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fAuthor, aValue);
}
void TQDXMeasure::SetProject(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fProject, aValue);
}
void TQDXMeasure::SetTitle(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fTitle, aValue);
}
void TQDXMeasure::SetDate(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fDate, aValue);
}
void TQDXMeasure::SetNote(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fNote, aValue);
}
void TQDXMeasure::SetPlanNumber(int32_t aValue) {
    fOwner->StorePart(*this, TMeasureStored::kTitle, fPlanNumber, aValue);
}
void TQDXMeasure::SetFormat(const QString& aValue) {
    fOwner->StorePart(*this, TMeasureStored::kNumbers, fFormat, aValue);
}
void TQDXMeasure::SetIncludeUnit(bool aValue) {
    fOwner->StorePart(*this, TMeasureStored::kNumbers, fIncludeUnit, aValue);
}

// The fields have no names or tags in the stream, so their order and widths are the format.
// ReadData must take them in exactly this sequence, and a change to one needs the same change in
// the other.
void TQDXMeasure::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fLabelName);
    aWriter.WriteString(fAuthor);
    aWriter.WriteString(fNote);
    aWriter.WriteInt32(fWidth);
    aWriter.WriteInt32(fHeight);
    aWriter.WriteInt32(fMarLeft);
    aWriter.WriteInt32(fMarTop);
    aWriter.WriteInt32(fNuHor);
    aWriter.WriteInt32(fNuVer);
    aWriter.WriteInt32(fDiHor);
    aWriter.WriteInt32(fDiVer);
    aWriter.WriteInt32(fPaperWidth);
    aWriter.WriteInt32(fPaperHeight);
    aWriter.WriteInt16(fPaperSize);
    aWriter.WriteString(fPaperName);
    aWriter.WriteInt32(fDrawScale);
    aWriter.WriteBool(fContinousPaper);
    aWriter.WriteByte(Ord(fLabelType));
    aWriter.WriteInt32(fInnerCircle);
    aWriter.WriteString(fFormat);
    aWriter.WriteBool(fIncludeUnit);
    // Nothing in the data marks whether this block is present. The reader decides by its own
    // owner's mode, which must therefore agree with the writer's on DrawingLike, or what follows
    // is read out of step.
    if (DrawingLike()) {
        aWriter.WriteString(fPromoter);
        aWriter.WriteString(fProject);
        aWriter.WriteString(fTitle);
        aWriter.WriteString(fDate);
        aWriter.WriteInt32(fPlanNumber);
    }
}

// Fills the fields directly, without the setters' couplings or notices, so label and paper sizes
// arrive as they were written. Values may be out of range until ApplyReadLimits runs at the end.
void TQDXMeasure::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    (void)aVersion;
    fLabelName = aReader.ReadString();
    fAuthor = aReader.ReadString();
    fNote = aReader.ReadString();
    fWidth = aReader.ReadInt32();
    fHeight = aReader.ReadInt32();
    fMarLeft = aReader.ReadInt32();
    fMarTop = aReader.ReadInt32();
    fNuHor = aReader.ReadInt32();
    fNuVer = aReader.ReadInt32();
    fDiHor = aReader.ReadInt32();
    fDiVer = aReader.ReadInt32();
    fPaperWidth = aReader.ReadInt32();
    fPaperHeight = aReader.ReadInt32();
    fPaperSize = aReader.ReadInt16();
    fPaperName = aReader.ReadString();
    fDrawScale = aReader.ReadInt32();
    fContinousPaper = aReader.ReadBool();
    // Any byte other than 0 reads as a circle, so the field never holds a value outside the two
    // shapes.
    fLabelType = aReader.ReadByte() == 0 ? TQDXLabelType::ltRect : TQDXLabelType::ltCircle;
    fInnerCircle = aReader.ReadInt32();
    fFormat = aReader.ReadString();
    fIncludeUnit = aReader.ReadBool();
    if (DrawingLike()) {
        fPromoter = aReader.ReadString();
        fProject = aReader.ReadString();
        fTitle = aReader.ReadString();
        fDate = aReader.ReadString();
        fPlanNumber = aReader.ReadInt32();
    }
    ApplyReadLimits();
}

// Both readers hold what they read to the setters' limits, so that a document reads the same
// from either format and what is written stays within them. The sizes follow the setters that
// keep the most, so that whatever a setter left reads back unchanged.
void TQDXMeasure::ApplyReadLimits() {
    // KeptSize rather than MinSize as the limit: a label of 3 mm set through SetLabelSizeMM would
    // otherwise come back as 5 mm.
    fWidth = KeptSize(fWidth);
    fHeight = KeptSize(fHeight);
    fPaperWidth = KeptSize(fPaperWidth);
    fPaperHeight = KeptSize(fPaperHeight);
    fMarLeft = std::max(fMarLeft, MinMargin);
    fMarTop = std::max(fMarTop, MinMargin);
    fDiHor = std::max(fDiHor, 0);
    fDiVer = std::max(fDiVer, 0);
    fNuHor = std::max(fNuHor, 1);
    fNuVer = std::max(fNuVer, 1);
    // Must follow the line that settles fWidth: std::clamp needs an upper bound not below the
    // lower one, and a negative width from the data would break that.
    fInnerCircle = std::clamp(fInnerCircle, 0, fWidth);
    // As the setter: only the modes that scale keep a drawing scale.
    fDrawScale = ScaledMode() ? std::clamp(fDrawScale, 1, MaxDrawScale) : 1;
}

// Writes the same fields as WriteData under names, with lengths in the owner's restricted units in
// every mode, even where SetWidth takes millimetres. ReadJson must use the same unit value, or
// every length would change on a round trip.
void TQDXMeasure::WriteJson(TJsonObject& aParent) const {
    const int32_t perUnit = fOwner->SetVal(1, true);
    auto length = [perUnit](int32_t aValue) { return LengthJson(aValue, perUnit); };
    TJsonObject json = TJsonObject::object();
    json["LabelName"] = JsonText(fLabelName);
    json["Author"] = JsonText(fAuthor);
    json["Note"] = JsonText(fNote);
    json["LabelWidth"] = length(fWidth);
    json["LabelHeight"] = length(fHeight);
    json["MarginLeft"] = length(fMarLeft);
    json["MarginTop"] = length(fMarTop);
    // The names follow the grid: Rows is fNuHor and Columns is fNuVer. RowGap is fDiHor, the space
    // between neighbours along a row, and ColumnGap is fDiVer.
    json["Rows"] = fNuHor;
    json["Columns"] = fNuVer;
    json["RowGap"] = length(fDiHor);
    json["ColumnGap"] = length(fDiVer);
    json["PaperWidth"] = length(fPaperWidth);
    json["PaperHeight"] = length(fPaperHeight);
    json["PaperSize"] = fPaperSize;
    json["PaperName"] = JsonText(fPaperName);
    // Left out in modes that do not scale; ReadJson then takes 1 without looking for the member.
    if (ScaledMode()) json["DrawScale"] = fDrawScale;
    json["ContinousPaper"] = fContinousPaper;
    json["LabelType"] = Ord(fLabelType);
    json["InnerCircle"] = length(fInnerCircle);
    json["Format"] = JsonText(fFormat);
    json["IncludeUnit"] = fIncludeUnit;
    if (DrawingLike()) {
        json["Promoter"] = JsonText(fPromoter);
        json["Project"] = JsonText(fProject);
        json["Title"] = JsonText(fTitle);
        json["Date"] = JsonText(fDate);
        json["PlanNumber"] = fPlanNumber;
    }
    aParent["Measures"] = std::move(json);
}

// Members are found by name, so their order does not matter here as it does in ReadData. The
// fields are filled directly and no change is reported to the owner.
void TQDXMeasure::ReadJson(int32_t aVersion, const TJsonObject& aJson) {
    (void)aVersion;
    const TJsonMembers json(aJson, QStringLiteral("Measures"));
    // The sizes are written in restricted user units in every mode, so they are read in them
    // too, and kept as stored, without the setters' minimums and couplings, as the binary
    // reader keeps them; each is stored in 32 bits.
    const int32_t perUnit = fOwner->SetVal(1, true);
    // Turns a named length back into base units with the factor WriteJson divided by.
    auto length = [&](const char* aName) { return StoredLength<int32_t>(json, aName, perUnit); };
    fLabelName = json.String("LabelName");
    fAuthor = json.String("Author");
    fNote = json.String("Note");
    fContinousPaper = json.Bool("ContinousPaper");
    // As the binary reader: one byte, anything but 0 a circle.
    fLabelType =
        json.Int<uint8_t>("LabelType") == 0 ? TQDXLabelType::ltRect : TQDXLabelType::ltCircle;
    fPaperWidth = length("PaperWidth");
    fPaperHeight = length("PaperHeight");
    fWidth = length("LabelWidth");
    fHeight = length("LabelHeight");
    fMarLeft = length("MarginLeft");
    fMarTop = length("MarginTop");
    fNuHor = json.Int<int32_t>("Rows");
    fNuVer = json.Int<int32_t>("Columns");
    fDiHor = length("RowGap");
    fDiVer = length("ColumnGap");
    fPaperSize = json.Int<int16_t>("PaperSize");
    fPaperName = json.String("PaperName");
    // A drawing without a scale member reads 0; lengths are divided by the scale.
    fDrawScale = ScaledMode() ? json.Int<int32_t>("DrawScale") : 1;
    fInnerCircle = length("InnerCircle");
    fFormat = json.String("Format");
    fIncludeUnit = json.Bool("IncludeUnit");
    if (DrawingLike()) {
        fPromoter = json.String("Promoter");
        fProject = json.String("Project");
        fTitle = json.String("Title");
        fDate = json.String("Date");
        fPlanNumber = json.Int<int32_t>("PlanNumber");
    }
    // Also repairs what absent members leave behind: a scale or count of 0 becomes 1 and a size of
    // 0 becomes 5000.
    ApplyReadLimits();
}

} // namespace qdx
