#pragma once

// TAct: the editor's current drawing action, the step reached in it and the points picked so
// far. There is one current action per process, shared by every label and editor; it is read
// and written on the user-interface thread only. The editor control reads and writes the fields
// directly, so they are public.

#include "runtime/core/records.h"
#include "runtime/core/types.h"
#include "runtime/editing/act_types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qdx {

class TAct {
public:
    TAct() = delete;

    static inline TQDXEdAction fCurLastAction = TQDXEdAction::eaNone;
    static inline TQDXEdAction fCurAction = TQDXEdAction::eaNone;
    static inline TQDXEdState fCurState = TQDXEdState::edPickPoint;
    static inline TQDXStEditor fCurEditor = TQDXStEditor::seDraw;
    static inline TQDXDrawType fDrawType = TQDXDrawType::dtNone;
    static inline TQDXMoveType fMoveType = TQDXMoveType::mtNone;
    static inline TQDXFlowType fCurFlowType = TQDXFlowType::ftTerminator;
    static inline TQDLinkType fCurLinkType = TQDLinkType::ltDirLine;
    // Picked points in base units, in picking order; IsValid is not used.
    static inline std::vector<TQDXBPoint> fPoints;
    // Start of a link (item number, connection index); during a drag fPos1 is the grip index.
    static inline int32_t fID1 = 0;
    static inline int16_t fPos1 = 0;
    static inline int32_t fID2 = 0;
    static inline int16_t fPos2 = 0;
    // Text typed during in-place entry, written by the editor control.
    static inline QString fText;
    // Auxiliary picked points, addressed by the numbers 1 to 3.
    static inline TQDXActPto fP1;
    static inline TQDXActPto fP2;
    static inline TQDXActPto fP3;

    static TQDXSInfo Reset();
    static void ResetPoly();
    static void ResetPos();
    static TQDXSInfo AddPoint(int64_t aX, int64_t aY);
    static TQDXSInfo NextStep(bool Right);
    static TQDXSInfo AddLink(int32_t ID, int16_t aPos);
    static TQDXSInfo SetCurAction(TQDXEdAction aValue);
    static void SetActionState(TQDXEdAction aAction, TQDXEdState aState);
    static void SetState(TQDXEdState aState);
    static TQDXSInfo SetMove(TQDXMoveType aType, int16_t aPos);
    static TQDXSInfo SetLastAction();
    static void SetStateEditor(TQDXStEditor aState);

    static int32_t NumPoints();
    static int64_t Distance(int32_t Index1, int32_t Index2);
    static void OrderPointsArc();

    static void DataPto(int32_t aIndex, int64_t bX, int64_t bY, int32_t iX, int32_t iY, float sx,
                        float sy);
    static void DataBase(int32_t aIndex, int64_t bX, int64_t bY);
    static void DataInt(int32_t aIndex, int32_t iX, int32_t iY);
    static void DataSingle(int32_t aIndex, float sX, float sY);

    // Kept for callers that use them; they record nothing.
    static TQDXSInfo AddPointInt(int64_t bX, int64_t bY, int32_t iX, int32_t iY);
    static TQDXSInfo AddPointSin(int64_t bX, int64_t bY, float sX, float sY);

    // A picked point by its 0-based index; 0 outside the list.
    static int64_t GetPointX(int32_t aIndex);
    static int64_t GetPointY(int32_t aIndex);
    // The fields of an auxiliary point by its number; 0 for a number other than 1 to 3.
    static int64_t GetBaseX(int32_t aIndex);
    static int64_t GetBaseY(int32_t aIndex);
    static int32_t GetIntX(int32_t aIndex);
    static int32_t GetIntY(int32_t aIndex);
    static float GetSinX(int32_t aIndex);
    static float GetSinY(int32_t aIndex);

    // The catalogue texts of the current action and step.
    static TQDXSInfo GetInfo();

private:
    static void SelFirstState();
    static void NormalizePoints();
    static void AdvanceOnPoint();
    static TQDXActPto* AuxPoint(int32_t aIndex);
    static TQDXSInfo MoveInfo(TQDXMoveType aType);
};

// The rubber band drawn while the second corner of a flowchart shape is picked.
TQDXDrawType FlowDrawType(TQDXFlowType aType);

} // namespace qdx
