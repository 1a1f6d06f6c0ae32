/*
 * Publishes the settings of the editor panel as Qt properties, so that code working through the
 * meta-object system can read and write them by name. The accessors are inherited from the base
 * editor except those of the background colour, which are added here and keep their value in the
 * widget's palette instead of a field.
 */
#pragma once

// The editor component host applications place on their forms: the editor panel with its
// settings published.

#include "visual/component/label_vcl.h"
#include "visual/editor/base_editor.h"
#include "visual/editor/grid.h"
#include "visual/editor/rulers.h"
#include "visual/editor/sel_colors.h"

namespace qdx::vcl {

// The qdx types are spelled with their namespaces because moc records a property's type as the
// text written here.
class TQDXEditor : public TQDXBaseEditor {
    Q_OBJECT
    Q_PROPERTY(qdx::vcl::TQDXLabelVCL* Kestro READ Kestro WRITE SetKestro)
    Q_PROPERTY(int Gap READ Gap WRITE SetGap)
    Q_PROPERTY(int SizeRef READ SizeRef WRITE SetSizeRef)
    Q_PROPERTY(
        qdx::vcl::TQDXSelColors* SelectionColors READ SelectionColors WRITE SetSelectionColors)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qdx::vcl::TQDXRulers* Rulers READ Rulers WRITE SetRulers)
    Q_PROPERTY(qdx::vcl::TQDXGrid* Grid READ Grid WRITE SetGrid)
    Q_PROPERTY(float MoveX READ MoveX WRITE SetMoveX)
    Q_PROPERTY(float MoveY READ MoveY WRITE SetMoveY)
    Q_PROPERTY(qdx::TQDXSnapOptions Snap READ Snap WRITE SetSnap)
    Q_PROPERTY(bool OrtoLines READ OrtoLines WRITE SetOrtoLines)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(QColor MarginColor READ MarginColor WRITE SetMarginColor)
    Q_PROPERTY(qdx::vcl::TQDXZoom Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(qdx::vcl::TQXDLabelPos LabelPosition READ LabelPosition WRITE SetLabelPosition)
    Q_PROPERTY(qdx::vcl::TQDXEditorOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(qdx::vcl::TQDXBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool EnabledMouseFilter READ EnabledMouseFilter WRITE SetEnabledMouseFilter)
    Q_PROPERTY(bool ShowRefLines READ ShowRefLines WRITE SetShowRefLines)

public:
    explicit TQDXEditor(QWidget* aOwner = nullptr) : TQDXBaseEditor(aOwner) {}

    // The panel's background colour.
    QColor Color() const { return palette().color(QPalette::Window); }
    // Changes the same palette role that Color() reads, so the two stay in step.
    void SetColor(const QColor& aValue);
    void ShowProp() {}
};

} // namespace qdx::vcl
