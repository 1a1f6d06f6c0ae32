/*
 * Replaces the content of a label with a diagram drawn from Mermaid text. LoadMermaid clears the
 * label, parses the text and hands the parser to one of two drawing routines. The flowchart
 * routine places all shapes first and then the links, which need the shapes' internal identifiers
 * and positions. The sequence routine works down the page: header boxes, one row per event,
 * lifelines, footer boxes and finally the paper size. Its items take their look from the active
 * layer, so the layer is styled before each group is made.
 */
#include "visual/import/mermaid_import.h"

#include "runtime/core/errors.h"
#include "runtime/core/interfaces.h"
#include "runtime/core/kind_props.h"
#include "runtime/core/msg.h"
#include "runtime/model/base_item.h"
#include "runtime/model/label.h"
#include "runtime/model/layer.h"
#include "runtime/model/measure.h"
#include "runtime/model/settings.h"
#include "runtime/model/update_batch.h"
#include "visual/import/flow_link_ends.h"
#include "visual/import/import_items.h"
#include "visual/import/mermaid_parser.h"

#include <QSet>
#include <algorithm>

namespace qdx::vcl {

namespace {

constexpr int64_t kFlowLeft = 1000;
constexpr int64_t kFlowTop = 1000;
constexpr int64_t kFlowWidth = 40000;
constexpr int64_t kFlowHeight = 20000;
// A shape and a gap of half its width: the shapes start at 1000, 61000, 121000 and so on.
constexpr int64_t kFlowPitch = kFlowWidth + kFlowWidth / 2;

constexpr int64_t kSeqLeft = 10000;
constexpr int64_t kSeqHeaderBottom = 20000;
constexpr int64_t kSeqBoxWidth = 35000;
constexpr int64_t kSeqBoxHeight = 12000;
constexpr int64_t kSeqEventPitch = 15000;
// The distance between the first and the last box, left edge to left edge. The last box ends at
// 10000 + 155000 + 35000 = 200000, which leaves the same margin on the right of the 210000 wide
// paper as on the left.
constexpr int64_t kSeqSpan = 155000;
constexpr int64_t kSeqPaperWidth = 210000;

constexpr TAlphaColor kSeqBlack = 0xFF000000;
constexpr TAlphaColor kSeqGrey = 0xFF808080;
constexpr TAlphaColor kSeqBoxFill = 0xFFE6E6FA;
constexpr TAlphaColor kSeqNoteFill = 0xFFFFFFE0;
constexpr TAlphaColor kSeqNoteOutline = 0xFFDAA520;

// The switch has no default, so a compiler can warn when a new node type is not handled; the
// return after it covers values outside the enumeration.
TQDXFlowType MermaidFlowType(TNodeType aType) {
    switch (aType) {
    case TNodeType::ntProcess:
        return TQDXFlowType::ftProcess;
    case TNodeType::ntDecision:
        return TQDXFlowType::ftDecision;
    case TNodeType::ntStartEnd:
        return TQDXFlowType::ftStart;
    case TNodeType::ntSubroutine:
        return TQDXFlowType::ftStep;
    case TNodeType::ntLoopStop:
        return TQDXFlowType::ftEnd;
    case TNodeType::ntLink:
        return TQDXFlowType::ftPredefined;
    case TNodeType::ntDatabase:
        return TQDXFlowType::ftDatabase;
    case TNodeType::ntDocument:
        return TQDXFlowType::ftDocument;
    case TNodeType::ntTerminal:
        return TQDXFlowType::ftTerminator;
    case TNodeType::ntUnknown:
        return TQDXFlowType::ftPredefined;
    }
    return TQDXFlowType::ftPredefined;
}

// Identifiers are unique regardless of case. The label checks each new identifier against every
// item, which makes a large chart quadratic; after the clear the label holds only the shapes
// made here, so the check is made once over the nodes and the label's own is paused meanwhile.
class TUniqueIDScope {
public:
    // Does nothing when the label does not ask for unique identifiers. Otherwise blanks at the
    // ends and case are ignored, so "Start" and "start" clash. The exception leaves before the
    // options are changed, which matters because the destructor does not run for an object whose
    // constructor threw.
    TUniqueIDScope(TQDXBaseLabel& aOwner, const std::vector<TNode>& aNodes)
        : fOwner(aOwner), fOptions(aOwner.Options()) {
        if (!fOptions.Contains(TQDXLabelOption::loUniqueID)) return;
        QSet<QString> seen;
        for (const TNode& node : aNodes)
            if (!Insert(seen, node.ID.trimmed().toCaseFolded()))
                throw EQDXError(TQDXMsg::GetErrorValue(QStringLiteral("RepeatID")));
        fOwner.SetOptions(fOptions - TQDXLabelOption::loUniqueID);
    }
    // Puts back the whole saved set, also when drawing throws; any option changed during the scope
    // is lost.
    ~TUniqueIDScope() { fOwner.SetOptions(fOptions); }
    // A copy would restore the options when it is destroyed, while the first scope still needs the
    // check paused.
    TUniqueIDScope(const TUniqueIDScope&) = delete;
    TUniqueIDScope& operator=(const TUniqueIDScope&) = delete;

private:
    // QSet does not report whether an insert was new, so the size before and after tells it.
    static bool Insert(QSet<QString>& aSet, const QString& aValue) {
        const qsizetype before = aSet.size();
        aSet.insert(aValue);
        return aSet.size() > before;
    }

    TQDXBaseLabel& fOwner;
    TQDXLabelOptions fOptions;
};

void DrawMermaidFlowChart(TQDXBaseLabel& aOwner, TMermaidParser& aParser) {
    // Needs a name: a temporary would end at this line and switch the label's own check on again
    // before the first shape.
    const TUniqueIDScope unique(aOwner, aParser.Nodes());
    std::vector<const TQDXBaseItem*> shapes;
    int64_t x = kFlowLeft;
    for (const TNode& node : aParser.Nodes()) {
        TQDXBaseItem* shape = aOwner.AddBaseFlow(x, kFlowTop, kFlowWidth, kFlowHeight,
                                                 MermaidFlowType(node.NodeType));
        shape->SetID(node.ID);
        if (auto* props = dynamic_cast<IQDXKindProps*>(shape)) {
            const TQDXPropValue text = node.Text;
            props->KindProp(TQDXKindProp::kpFlowText, &text);
        }
        // Recorded on the parser's own node, where shapeOf later reads it as the sign that the
        // node has a shape.
        aParser.FindNode(node.ID)->InId = shape->InID();
        shapes.push_back(shape);
        x += kFlowPitch;
    }
    // The shapes stand in the order of the nodes.
    const auto shapeOf = [&](const QString& aID) -> const TQDXBaseItem* {
        const TNode* node = aParser.FindNode(aID);
        if (node == nullptr || node->InId <= 0) return nullptr;
        // The offset of the node within Nodes() is the index into shapes. This holds only while
        // the loop above adds exactly one shape per node and FindNode returns a pointer into that
        // same vector.
        return shapes[static_cast<std::size_t>(node - aParser.Nodes().data())];
    };
    // Made after the loop because it must know all shapes, and shared by all links because it
    // remembers the lanes that earlier detours took.
    TFlowLinkPlanner planner(shapes, aOwner.Settings()->BaseLinkGap());
    for (const TConnection& c : aParser.Connections()) {
        const TQDXBaseItem* from = shapeOf(c.FromNode);
        const TQDXBaseItem* to = shapeOf(c.ToNode);
        // A connection with an end that has no shape is left out.
        if (from == nullptr || to == nullptr) continue;
        const TFlowLinkPlan plan = planner.Plan(*from, *to);
        if (plan.Route.empty()) {
            aOwner.AddBaseLink(from->InID(), to->InID(), plan.FromPos, plan.ToPos,
                               TQDLinkType::ltDirLine);
            continue;
        }
        // The route is passed as a flat list, x before y for each point.
        std::vector<int64_t> route;
        for (const TQDXBase& point : plan.Route)
            route.insert(route.end(), {point.X, point.Y});
        aOwner.AddBasePolyLink(from->InID(), to->InID(), plan.FromPos, plan.ToPos,
                               TQDLinkType::ltPolyline, route);
    }
}

// The participant boxes of one band, header or footer: a rectangle and its name on top.
void DrawSeqBoxes(TQDXBaseLabel& aOwner, const QStringList& aNames,
                  const std::vector<int64_t>& aCentres, int64_t aTop) {
    for (qsizetype i = 0; i < aNames.size(); ++i) {
        // For a centre of 27500 the box starts at 10000. aCentres must hold a value for each name.
        const int64_t left = aCentres[std::size_t(i)] - kSeqBoxWidth / 2;
        aOwner.AddBaseRectangle(left, aTop, kSeqBoxWidth, kSeqBoxHeight);
        TQDXBaseItem* name = AddTextBox(aOwner, left, aTop, kSeqBoxWidth, kSeqBoxHeight, aNames[i],
                                        TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter);
        SetItemFont(*name, 4.0f, true);
    }
}

void DrawSeqMessage(TQDXBaseLabel& aOwner, TQDXLayer& aLayer, const TSeqEvent& aEvent,
                    int64_t aFrom, int64_t aTo, int64_t y) {
    // Set before the line is made and back to black after it, so the grey of a dotted message
    // stays off its text and cross, and the outline colour of a preceding note does not carry
    // over.
    aLayer.SetColor(aEvent.LineStyle == TSeqLineStyle::slDotted ? kSeqGrey : kSeqBlack);
    aOwner.AddBaseArrowLine(aFrom, y, aTo, y);
    aLayer.SetColor(kSeqBlack);
    TQDXBaseItem* text =
        AddTextBox(aOwner, std::min(aFrom, aTo), y - 5000, std::abs(aTo - aFrom), 5000, aEvent.Text,
                   TQDXHorzAlign::haCenter, TQDXVertAlign::vaBottom);
    SetItemFont(*text, 3.5f, false);
    if (auto* font = dynamic_cast<IQDXFont*>(text)) font->SetFontName(QStringLiteral("Arial"));
    if (aEvent.ArrowHead == TSeqArrowHead::shCross) {
        // Two diagonals centred on the arrow's tip, 2000 wide and high.
        aOwner.AddBaseLine(aTo - 1000, y - 1000, aTo + 1000, y + 1000);
        aOwner.AddBaseLine(aTo - 1000, y + 1000, aTo + 1000, y - 1000);
    }
}

void DrawSeqNote(TQDXBaseLabel& aOwner, TQDXLayer& aLayer, const TSeqEvent& aEvent, int64_t aCentre,
                 int64_t y) {
    // Both colours stay on the layer afterwards; DrawSequenceDiagram sets them again before the
    // footer boxes.
    aLayer.SetBackColor(kSeqNoteFill);
    aLayer.SetColor(kSeqNoteOutline);
    QString text = aEvent.Text;
    text.replace(QLatin1String("<br/>"), QLatin1String("\r\n"));
    text.replace(QLatin1String("<br>"), QLatin1String("\r\n"));
    // The note stands 2000 to the right of the participant's box edge and begins half an event
    // pitch above the row.
    AddTextBox(aOwner, aCentre + kSeqBoxWidth / 2 + 2000, y - 7500, kSeqBoxWidth, 30000, text,
               TQDXHorzAlign::haCenter, TQDXVertAlign::vaCenter);
}

} // namespace

bool LoadMermaid(TQDXBaseLabel* aOwner, const QString& aMermaid) {
    TQDXUpdateBatch batch(*aOwner, true);
    // The label must be empty before a flowchart is drawn, since TUniqueIDScope compares the new
    // nodes only with each other.
    aOwner->Clear(TQDXClearOpts{TQDXClearOpt::cleAll}, true);
    TMermaidParser parser;
    parser.ParseMermaidCode(aMermaid);
    // Text of any other diagram type is drawn as a flowchart.
    if (parser.DiagramType() == TDiagramType::dtSequence)
        DrawSequenceDiagram(aOwner, parser);
    else
        DrawMermaidFlowChart(*aOwner, parser);
    return true;
}

void DrawSequenceDiagram(TQDXBaseLabel* aOwner, const TMermaidParser& aParser) {
    const QStringList& names = aParser.Participants();
    // Without participants nothing is drawn and the paper size stays as it was.
    if (names.isEmpty()) return;
    const auto n = static_cast<int64_t>(names.size());
    // A single participant has no gaps to share the span, and the test avoids dividing by zero.
    // With three the pitch is 77500 and the centres are 27500, 105000 and 182500.
    const int64_t pitch = n >= 2 ? kSeqSpan / (n - 1) : 0;
    std::vector<int64_t> centres;
    for (int64_t i = 0; i < n; ++i)
        centres.push_back(kSeqLeft + i * pitch + kSeqBoxWidth / 2);
    // Gives null for a name that is not a participant. The pointers into centres stay valid
    // because the vector no longer grows.
    auto centreOf = [&](const QString& aName) -> const int64_t* {
        const qsizetype i = names.indexOf(aName);
        return i < 0 ? nullptr : &centres[std::size_t(i)];
    };

    TQDXLayer& layer = *aOwner->GetActiveLayer();
    layer.SetFontName(QStringLiteral("Arial"));
    layer.SetFontHeight(3.5f);
    layer.SetPenWidth(0.2f);
    layer.SetColor(kSeqBlack);
    layer.SetBackColor(kSeqBoxFill);
    DrawSeqBoxes(*aOwner, names, centres, kSeqHeaderBottom - kSeqBoxHeight);

    int64_t y = kSeqHeaderBottom + kSeqEventPitch / 2;
    for (const TSeqEvent& event : aParser.SeqEvents()) {
        const int64_t* from = centreOf(event.FromActor);
        if (event.EventType == TSeqEventType::sqMessage) {
            const int64_t* to = centreOf(event.ToActor);
            // A message needs both ends among the participants, a note only its first.
            if (from && to) DrawSeqMessage(*aOwner, layer, event, *from, *to, y);
        } else if (event.EventType == TSeqEventType::sqNote && from) {
            DrawSeqNote(*aOwner, layer, event, *from, y);
        }
        // Advances for events that draw nothing too, so each event keeps a row of its own.
        y += kSeqEventPitch;
    }

    // Where the event after the last would stand, one pitch further.
    const int64_t e = y + kSeqEventPitch;
    layer.SetColor(kSeqGrey);
    layer.SetPenWidth(0.1f);
    for (const int64_t c : centres)
        aOwner->AddBaseLine(c, kSeqHeaderBottom, c, e - kSeqBoxHeight);

    layer.SetBackColor(kSeqBoxFill);
    layer.SetColor(kSeqBlack);
    layer.SetPenWidth(0.2f);
    DrawSeqBoxes(*aOwner, names, centres, e - kSeqBoxHeight);

    // Coordinates are thousandths of a millimetre, hence the division.
    aOwner->Measure()->SetPaperSizeMM(float(kSeqPaperWidth) / 1000.0f,
                                      float(e + kSeqHeaderBottom) / 1000.0f);
}

} // namespace qdx::vcl
