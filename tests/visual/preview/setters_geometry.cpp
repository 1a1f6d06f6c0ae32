// The walk's rows of the geometric kinds' setters (line, polyline, polygon, Bezier curve, arc,
// arrow line, dimension, rectangle, circle, ellipse, sector) and of the terminators the open line
// kinds end in, each on an item in which the property draws.

#include "runtime/data/data.h"
#include "runtime/model/dim_style.h"
#include "runtime/model/measure.h"
#include "setter_rows.h"
#include "visual/component/factory.h"
#include "visual/renderers/arc.h"
#include "visual/renderers/arrow_line.h"
#include "visual/renderers/bezier.h"
#include "visual/renderers/circle.h"
#include "visual/renderers/dim.h"
#include "visual/renderers/ellipse.h"
#include "visual/renderers/line.h"
#include "visual/renderers/polygon.h"
#include "visual/renderers/polyline.h"
#include "visual/renderers/rectangle.h"
#include "visual/renderers/sector.h"

namespace qdx::vcl::test::setters_geometry {
namespace {

using TMake = std::function<TQDXBaseItem*(TQDXBaseLabel&)>;

// A pen wide enough that every line type's dashes show apart.
template <class K> K* Wide(K* aItem) {
    // Hands back the pointer it was given with its own type, so a maker can wrap a factory call
    // and return the result in one expression. The item is used at once and must not be null.
    aItem->SetPenWidth(0.6f);
    return aItem;
}

// The factory's coordinates are base units, 1000 to the millimetre as MakeStyledDim's division
// shows, so 10000, 10000 to 60000, 30000 runs from (10, 10) to (60, 30) mm. The rows' float values
// are the same lengths divided by 1000.
TQDXBaseItem* MakeLine(TQDXBaseLabel& aLabel) {
    return Wide(TQDXFactory::AddBaseLine(&aLabel, 10000, 10000, 60000, 30000));
}

TQDXBaseItem* MakePolyLine(TQDXBaseLabel& aLabel) {
    // The flat list is read as x, y pairs: (10, 10), (30, 40) and (60, 15) mm. A point added here
    // needs both of its numbers. MakeEnded builds on this line too, so moving a point moves the
    // terminators' rows with it.
    return Wide(TQDXFactory::AddBasePolyLine(&aLabel, {10000, 10000, 30000, 40000, 60000, 15000}));
}

TQDXBaseItem* MakePolygon(TQDXBaseLabel& aLabel) {
    TQDXPolygon* polygon =
        TQDXFactory::AddBasePolygon(&aLabel, {10000, 10000, 50000, 12000, 30000, 45000});
    // The filling is switched off so that the outline is what the picture shows, since the row
    // made on this polygon changes its line type.
    polygon->SetFilled(false);
    return Wide(polygon);
}

TQDXBaseItem* MakeBezier(TQDXBaseLabel& aLabel) {
    return Wide(TQDXFactory::AddBaseBezier(&aLabel,
                                           {10000, 40000, 20000, 5000, 45000, 5000, 60000, 40000}));
}

TQDXBaseItem* MakeArc(TQDXBaseLabel& aLabel) {
    // The last two numbers are the arc's angles, which its rows move by 0.2. The sector's rows
    // move its start by 15 instead, so angles must not be carried over from one kind to the other.
    return Wide(TQDXFactory::AddBaseArc(&aLabel, 40000, 30000, 18000, 0.3f, 2.6f));
}

TQDXBaseItem* MakeArrowLine(TQDXBaseLabel& aLabel) {
    TQDXArrowLine* arrow = TQDXFactory::AddBaseArrowLine(&aLabel, 10000, 30000, 70000, 40000);
    // The font name and the text are the first values of the SetFontName and SetText rows. Between
    // then finds the first value held and sets the second, "Liberation Serif" or "Arrow 10 mm".
    // Change them here and in the rows together.
    arrow->SetFontName(QStringLiteral("Liberation Sans"));
    arrow->SetText(QStringLiteral("Arrow"));
    return Wide(arrow);
}

TQDXBaseItem* MakeRectangle(TQDXBaseLabel& aLabel) {
    // The last two numbers are a width of 40 mm and a height of 30 mm, the first values of the
    // SetWidth and SetHeight rows, which therefore go to 32 and 22.
    TQDXRectangle* box = TQDXFactory::AddBaseRectangle(&aLabel, 10000, 10000, 40000, 30000);
    box->SetFilled(false);
    return Wide(box);
}

TQDXBaseItem* MakeCircle(TQDXBaseLabel& aLabel) {
    // Centre (40, 30) mm and radius 15 mm are the first values of the circle's rows, so these move
    // the centre to 42.5 or 32.5 and shrink the radius to 12.
    TQDXCircle* circle = TQDXFactory::AddBaseCircle(&aLabel, 40000, 30000, 15000);
    circle->SetFilled(false);
    return Wide(circle);
}

TQDXBaseItem* MakeEllipse(TQDXBaseLabel& aLabel) {
    return Wide(TQDXFactory::AddBaseEllipse(&aLabel, 40000, 30000, 20000, 10000));
}

TQDXBaseItem* MakeSector(TQDXBaseLabel& aLabel) {
    // The last number is the sweep and not an end angle: the SetAngleGap row expects SweepAngle()
    // to give 120 and changes it to 200.
    return Wide(TQDXFactory::AddBaseSector(&aLabel, 40000, 30000, 15000, 20, 120));
}

// Returns the dimension's own type, not the base item, so that MakeStyledDim and the SetText row
// can call the dimension's methods without a cast. It still fits TMake, because the pointer
// converts to the base item's.
TQDXDim* MakeDim(TQDXBaseLabel& aLabel) {
    return TQDXFactory::AddBaseDim(&aLabel, 10000, 40000, 60000, 40000, 30000, 25000);
}

// A dimension of a drawing, whose document keeps its styles, with a second style to take. The
// sheet is one label the size of the paper already, as a drawing's is.
TQDXDim* MakeStyledDim(TQDXBaseLabel& aLabel) {
    TQDXMeasure& sheet = *aLabel.Measure();
    sheet.SetMarLeft(0);
    sheet.SetMarTop(0);
    // The paper is held in base units and the label size is set in millimetres, hence the
    // division: a paper 100000 wide gives a label of 100 mm. The float divisor keeps fractions of
    // a millimetre.
    sheet.SetLabelSizeMM(sheet.BasePaperWidth() / 1000.0f, sheet.BasePaperHeight() / 1000.0f);
    aLabel.SetEditorMode(TQDXEditorMode::emDrawing);
    // The style is made with the label as its argument and is not deleted here; the SetDimStyle
    // row reaches the label's styles by index, 1 and 2. Its colours and head size are set apart so
    // that taking it changes the picture.
    auto* other =
        new TQDXDimStyle(&aLabel, QStringLiteral("Other"), 0xFFC03020, 0xFF2050C0, true, false);
    other->SetHeadSize(4);
    return MakeDim(aLabel);
}

// A polyline with a filled arrow at each end, whose fill and size show.
TQDXBaseItem* MakeEnded(TQDXBaseLabel& aLabel) {
    // The cast gets back the polyline's type, which MakePolyLine hides behind the base item. It is
    // used unchecked, so MakePolyLine has to go on returning a TQDXPolyLine.
    auto* line = dynamic_cast<TQDXPolyLine*>(MakePolyLine(aLabel));
    line->SetFromType(TQDXTermType::ttFillCircle);
    line->SetToType(TQDXTermType::ttFillSquare);
    line->SetFromColor(0xFF30A050);
    line->SetToColor(0xFF3050A0);
    // A size of 4 is the first value of the size rows, which go on to 6.5. The base size rows hold
    // the same sizes as 4000 and 6500, so the two pairs have to agree with this number.
    line->SetSizeFrom(4);
    line->SetSizeTo(4);
    return line;
}

// Each row's setter called on the item as a K with a value worked out from the one it holds.
template <class K, class F>
TSetterRow Row(const char* aOwner, const char* aSetter, TMake aMake, F aSet) {
    // The cast is to a reference, so an item that is not a K, or a null one, throws std::bad_cast
    // instead of passing unnoticed. The two names are plain strings that nothing here compares
    // with the setter aSet calls; they have to be kept in step by hand.
    return {aOwner, aSetter, std::move(aMake),
            [aSet](TQDXBaseLabel&, TQDXBaseItem* aItem) { aSet(dynamic_cast<K&>(*aItem)); }};
}

// The setter given the other of two values, a or b.
template <class K, class G, class S, class V>
TSetterRow Between(const char* aOwner, const char* aSetter, TMake aMake, G aGet, S aSet, V aA,
                   V aB) {
    // With 4.0 and 6.5, a held 4.0 becomes 6.5 and whatever else is held becomes 4.0, so the value
    // changes on a second call as well. The comparison is exact: aA should be a value the getter
    // returns unrounded, and aA and aB must differ.
    return Row<K>(aOwner, aSetter, std::move(aMake), [aGet, aSet, aA, aB](K& aItem) {
        (aItem.*aSet)((aItem.*aGet)() == aA ? aB : aA);
    });
}

template <class K, class G, class S>
TSetterRow Toggle(const char* aOwner, const char* aSetter, TMake aMake, G aGet, S aSet) {
    // The new value is the negation of the held one, so the row needs no knowledge of the
    // property's default and a second call puts the first value back.
    return Row<K>(aOwner, aSetter, std::move(aMake),
                  [aGet, aSet](K& aItem) { (aItem.*aSet)(!(aItem.*aGet)()); });
}

// The next of an enumeration's aCount values.
template <class K, class G, class S>
TSetterRow Next(const char* aOwner, const char* aSetter, TMake aMake, G aGet, S aSet, int aCount) {
    // The count is given by hand in the row, so it has to follow the enumeration when a value is
    // added to it or taken away.
    return Row<K>(aOwner, aSetter, std::move(aMake), [aGet, aSet, aCount](K& aItem) {
        (aItem.*aSet)(NextOf((aItem.*aGet)(), aCount));
    });
}

template <class K, class G, class S>
TSetterRow Recolour(const char* aOwner, const char* aSetter, TMake aMake, G aGet, S aSet) {
    // The exclusive or leaves the top byte alone and changes bits in each of the three others, so
    // the result differs from the held colour: 0xFF30A050 becomes 0xFFF0F040. A second call
    // restores the first colour.
    return Row<K>(aOwner, aSetter, std::move(aMake),
                  [aGet, aSet](K& aItem) { (aItem.*aSet)((aItem.*aGet)() ^ 0x00C05010u); });
}

template <class K> TSetterRow LineTypeRow(const char* aOwner, TMake aMake) {
    // The getter and setter are taken from K itself, so one line in the table is enough for each
    // kind that has both. The 12 is the count of line types for all of them.
    return Next<K>(aOwner, "SetLineType", std::move(aMake), &K::GetLineType, &K::SetLineType, 12);
}

using TTerm = TQDXTerminators;
using TArrow = TQDXBaseArrowLine;

// Building the table only stores names and functions; no label or item is made until a row's maker
// is called. Each owner name is paired with a maker whose item can be cast to that class, as
// TQDXRoundItem is with a circle.
const TSetterRows kGeometryRows{
    LineTypeRow<TQDXBaseLine>("TQDXBaseLine", MakeLine),
    LineTypeRow<TQDXBasePolyLine>("TQDXBasePolyLine", MakePolyLine),
    LineTypeRow<TQDXBasePolygon>("TQDXBasePolygon", MakePolygon),
    LineTypeRow<TQDXBaseBezier>("TQDXBaseBezier", MakeBezier),
    LineTypeRow<TQDXBaseArc>("TQDXBaseArc", MakeArc),
    LineTypeRow<TArrow>("TQDXBaseArrowLine", MakeArrowLine),
    LineTypeRow<TQDXBaseRectangle>("TQDXBaseRectangle", MakeRectangle),
    LineTypeRow<TQDXRoundItem>("TQDXRoundItem", MakeCircle),

    // --- terminators
    Next<TTerm>("TQDXTerminators", "SetFromType", MakeEnded, &TTerm::GetFromType,
                &TTerm::SetFromType, 12),
    Next<TTerm>("TQDXTerminators", "SetToType", MakeEnded, &TTerm::GetToType, &TTerm::SetToType,
                12),
    Recolour<TTerm>("TQDXTerminators", "SetFromColor", MakeEnded, &TTerm::GetFromColor,
                    &TTerm::SetFromColor),
    Recolour<TTerm>("TQDXTerminators", "SetToColor", MakeEnded, &TTerm::GetToColor,
                    &TTerm::SetToColor),
    Between<TTerm>("TQDXTerminators", "SetSizeFrom", MakeEnded, &TTerm::GetSizeFrom,
                   &TTerm::SetSizeFrom, 4.0f, 6.5f),
    Between<TTerm>("TQDXTerminators", "SetSizeTo", MakeEnded, &TTerm::GetSizeTo, &TTerm::SetSizeTo,
                   4.0f, 6.5f),
    Between<TTerm>("TQDXTerminators", "SetBaseSizeFrom", MakeEnded, &TTerm::BaseSizeFrom,
                   &TTerm::SetBaseSizeFrom, 4000, 6500),
    Between<TTerm>("TQDXTerminators", "SetBaseSizeTo", MakeEnded, &TTerm::BaseSizeTo,
                   &TTerm::SetBaseSizeTo, 4000, 6500),

    // --- arc
    Row<TQDXBaseArc>("TQDXBaseArc", "SetPX", MakeArc,
                     [](TQDXBaseArc& aArc) { aArc.SetPX(2, aArc.GetPX(2) + 1.5f); }),
    Row<TQDXBaseArc>("TQDXBaseArc", "SetPY", MakeArc,
                     [](TQDXBaseArc& aArc) { aArc.SetPY(2, aArc.GetPY(2) - 1.5f); }),
    Row<TQDXBaseArc>("TQDXBaseArc", "SetStartAngle", MakeArc,
                     [](TQDXBaseArc& aArc) { aArc.SetStartAngle(aArc.StartAngle() + 0.2); }),
    Row<TQDXBaseArc>("TQDXBaseArc", "SetEndAngle", MakeArc,
                     [](TQDXBaseArc& aArc) { aArc.SetEndAngle(aArc.EndAngle() + 0.2); }),

    // --- arrow line
    Toggle<TArrow>("TQDXBaseArrowLine", "SetBold", MakeArrowLine, &TArrow::GetBold,
                   &TArrow::SetBold),
    Toggle<TArrow>("TQDXBaseArrowLine", "SetItalic", MakeArrowLine, &TArrow::GetItalic,
                   &TArrow::SetItalic),
    Toggle<TArrow>("TQDXBaseArrowLine", "SetUnderline", MakeArrowLine, &TArrow::GetUnderline,
                   &TArrow::SetUnderline),
    Toggle<TArrow>("TQDXBaseArrowLine", "SetTextMeasure", MakeArrowLine, &TArrow::TextMeasure,
                   &TArrow::SetTextMeasure),
    Recolour<TArrow>("TQDXBaseArrowLine", "SetFontColor", MakeArrowLine, &TArrow::GetFontColor,
                     &TArrow::SetFontColor),
    Between<TArrow>("TQDXBaseArrowLine", "SetFontHeight", MakeArrowLine, &TArrow::GetFontHeight,
                    &TArrow::SetFontHeight, 3.5f, 5.0f),
    Between<TArrow>("TQDXBaseArrowLine", "SetFontName", MakeArrowLine, &TArrow::GetFontName,
                    &TArrow::SetFontName, QStringLiteral("Liberation Sans"),
                    QStringLiteral("Liberation Serif")),
    Between<TArrow>("TQDXBaseArrowLine", "SetText", MakeArrowLine, &TArrow::GetText,
                    &TArrow::SetText, QStringLiteral("Arrow"), QStringLiteral("Arrow 10 mm")),
    // A text typed over a bound line drops the binding.
    Between<TArrow>(
        "TQDXBaseArrowLine", "SetText",
        [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
            // The records are given first, then the array "r" is selected and linked, and only
            // then is the arrow bound to the field "code". CheckPrintData runs last, once the
            // binding is there for it to find.
            TQDXData& data = *aLabel.Data();
            data.SetJson(QStringLiteral(R"({"r": [{"code": "AX-17"}, {"code": "BX-18"}]})"));
            data.SetDataSel(QStringLiteral("r"));
            data.SetLinkData(true);
            auto* arrow = dynamic_cast<TQDXArrowLine*>(MakeArrowLine(aLabel));
            arrow->SetData(TQDXFillType::ftJson, QStringLiteral("code"), {});
            aLabel.CheckPrintData();
            return arrow;
        },
        &TArrow::GetText, &TArrow::SetText, QStringLiteral("Arrow"), QStringLiteral("Arrow 10 mm")),
    Next<TArrow>("TQDXBaseArrowLine", "SetTextPos", MakeArrowLine, &TArrow::TextPos,
                 &TArrow::SetTextPos, 6),

    // --- dimension
    Toggle<TQDXBaseDim>("TQDXBaseDim", "SetDimExt", MakeDim, &TQDXBaseDim::DimExt,
                        &TQDXBaseDim::SetDimExt),
    Toggle<TQDXBaseDim>("TQDXBaseDim", "SetTextMeasure", MakeDim, &TQDXBaseDim::TextMeasure,
                        &TQDXBaseDim::SetTextMeasure),
    Between<TQDXBaseDim>(
        "TQDXBaseDim", "SetText",
        [](TQDXBaseLabel& aLabel) -> TQDXBaseItem* {
            TQDXDim* dim = MakeDim(aLabel);
            // The measured text is switched off first, so that the dimension shows the text the
            // row gives it. The row sets "Gap", or "Gap 10 mm" where "Gap" is already held.
            dim->SetTextMeasure(false);
            return dim;
        },
        &TQDXBaseDim::GetText, &TQDXBaseDim::SetText, QStringLiteral("Gap"),
        QStringLiteral("Gap 10 mm")),
    {"TQDXBaseDim", "SetDimStyle", MakeStyledDim,
     [](TQDXBaseLabel& aLabel, TQDXBaseItem* aItem) {
         // Written out without Row because the styles come from the label, which Row's function
         // does not receive. A dimension in style 1 takes style 2, and one in another style takes
         // style 1.
         auto& dim = dynamic_cast<TQDXBaseDim&>(*aItem);
         dim.SetDimStyle(aLabel.GetDimStyle(dim.DimStyle() == aLabel.GetDimStyle(1) ? 2 : 1));
     }},
    Row<TQDXBaseDim>("TQDXBaseDim", "Move", MakeDim,
                     [](TQDXBaseDim& aDim) { aDim.Move(2, 1, TQDXMoveOpt::moAll); }),

    // --- rectangle
    Between<TQDXBaseRectangle>("TQDXBaseRectangle", "SetBaseRadio", MakeRectangle,
                               &TQDXBaseRectangle::GetBaseRadio, &TQDXBaseRectangle::SetBaseRadio,
                               3000, 6000),
    Between<TQDXBaseRectangle>("TQDXBaseRectangle", "SetRadio", MakeRectangle,
                               &TQDXBaseRectangle::GetRadio, &TQDXBaseRectangle::SetRadio, 3.0f,
                               6.0f),
    Between<TQDXBaseRectangle>("TQDXBaseRectangle", "SetWidth", MakeRectangle,
                               &TQDXBaseRectangle::GetWidth, &TQDXBaseRectangle::SetWidth, 40.0f,
                               32.0f),
    Between<TQDXBaseRectangle>("TQDXBaseRectangle", "SetHeight", MakeRectangle,
                               &TQDXBaseRectangle::GetHeight, &TQDXBaseRectangle::SetHeight, 30.0f,
                               22.0f),

    // --- circle, ellipse, sector
    Between<TQDXRoundItem>("TQDXRoundItem", "SetCenterX", MakeCircle, &TQDXRoundItem::GetCenterX,
                           &TQDXRoundItem::SetCenterX, 40.0f, 42.5f),
    Between<TQDXRoundItem>("TQDXRoundItem", "SetCenterY", MakeCircle, &TQDXRoundItem::GetCenterY,
                           &TQDXRoundItem::SetCenterY, 30.0f, 32.5f),
    Between<TQDXBaseCircle>("TQDXBaseCircle", "SetBaseRadio", MakeCircle,
                            &TQDXBaseCircle::GetBaseRadio, &TQDXBaseCircle::SetBaseRadio, 15000,
                            12000),
    Between<TQDXBaseCircle>("TQDXBaseCircle", "SetRadio", MakeCircle, &TQDXBaseCircle::GetRadio,
                            &TQDXBaseCircle::SetRadio, 15.0f, 12.0f),
    Between<TQDXBaseEllipse>("TQDXBaseEllipse", "SetRadioX", MakeEllipse,
                             &TQDXBaseEllipse::GetRadioX, &TQDXBaseEllipse::SetRadioX, 20.0f,
                             16.0f),
    Between<TQDXBaseEllipse>("TQDXBaseEllipse", "SetRadioY", MakeEllipse,
                             &TQDXBaseEllipse::GetRadioY, &TQDXBaseEllipse::SetRadioY, 10.0f,
                             14.0f),
    Row<TQDXBaseSector>(
        "TQDXBaseSector", "SetAngleStart", MakeSector,
        [](TQDXBaseSector& aSector) { aSector.SetAngleStart(aSector.StartAngle() + 15); }),
    Between<TQDXBaseSector>("TQDXBaseSector", "SetAngleGap", MakeSector,
                            &TQDXBaseSector::SweepAngle, &TQDXBaseSector::SetAngleGap, 120.0f,
                            200.0f),
    Next<TQDXBaseSector>("TQDXBaseSector", "SetAngle", MakeSector, &TQDXBaseSector::GetAngle,
                         &TQDXBaseSector::SetAngle, 4),
    Between<TQDXBaseSector>("TQDXBaseSector", "SetBaseRadio", MakeSector,
                            &TQDXBaseSector::GetBaseRadio, &TQDXBaseSector::SetBaseRadio, 15000,
                            12000),
    Between<TQDXBaseSector>("TQDXBaseSector", "SetRadio", MakeSector, &TQDXBaseSector::GetRadio,
                            &TQDXBaseSector::SetRadio, 15.0f, 12.0f),
};

// Each entry gives an owner, a setter and the reason it has no row above. A setter that gains a
// row should lose its entry here.
const TSetterExempts kGeometryExempts{
    {"TQDXBaseArrowLine", "SetScaleX", "the arrow line has no horizontal scale to store"},
    {"TQDXBaseArrowLine", "SetStrikeout", "no operation changes the arrow line's strikeout flag"},
};

} // namespace
} // namespace qdx::vcl::test::setters_geometry
