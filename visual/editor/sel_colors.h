/*
 * Stores one editor's set of colours and offers each as a readable and writable Qt property. The
 * inline setters only store the value: they send no signal and ask for no repaint, so showing the
 * change is left to the caller. SetLinkPoint is the exception, since it also calls the owner's
 * back editor, and Assign keeps to that path when it copies a whole set.
 */
#pragma once

// Colours of grips, outlines, guides, links and reference marks that the editor paints.

#include <QColor>
#include <QObject>

namespace qdx::vcl {

class TQDXBaseEditor;

class TQDXSelColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Center READ Center WRITE SetCenter)
    Q_PROPERTY(QColor Radio READ Radio WRITE SetRadio)
    Q_PROPERTY(QColor SizeColor READ SizeColor WRITE SetSizeColor)
    Q_PROPERTY(QColor FixColor READ FixColor WRITE SetFixColor)
    Q_PROPERTY(QColor SelectionRect READ SelectionRect WRITE SetSelectionRect)
    Q_PROPERTY(QColor SelectionItem READ SelectionItem WRITE SetSelectionItem)
    Q_PROPERTY(QColor Draw READ Draw WRITE SetDraw)
    Q_PROPERTY(QColor Point READ Point WRITE SetPoint)
    Q_PROPERTY(QColor Link READ Link WRITE SetLink)
    Q_PROPERTY(QColor Align READ Align WRITE SetAlign)
    Q_PROPERTY(QColor AlignText READ AlignText WRITE SetAlignText)
    Q_PROPERTY(QColor Bezier READ Bezier WRITE SetBezier)
    Q_PROPERTY(QColor LinkPoint READ LinkPoint WRITE SetLinkPoint)
    Q_PROPERTY(QColor RefLine READ RefLine WRITE SetRefLine)
    Q_PROPERTY(QColor RefPoint READ RefPoint WRITE SetRefPoint)

public:
    // A non-null owner also becomes the QObject parent, so it deletes this object along with
    // itself.
    explicit TQDXSelColors(TQDXBaseEditor* aOwner);

    // From another colour set all fifteen colours; anything else is ignored.
    void Assign(const QObject* aSource);

    QColor Center() const { return fCenter; }
    void SetCenter(const QColor& aValue) { fCenter = aValue; }
    QColor Radio() const { return fRadio; }
    void SetRadio(const QColor& aValue) { fRadio = aValue; }
    QColor SizeColor() const { return fSizeColor; }
    void SetSizeColor(const QColor& aValue) { fSizeColor = aValue; }
    QColor FixColor() const { return fFixColor; }
    void SetFixColor(const QColor& aValue) { fFixColor = aValue; }
    QColor SelectionRect() const { return fSelRect; }
    void SetSelectionRect(const QColor& aValue) { fSelRect = aValue; }
    QColor SelectionItem() const { return fSelItem; }
    void SetSelectionItem(const QColor& aValue) { fSelItem = aValue; }
    QColor Draw() const { return fDraw; }
    void SetDraw(const QColor& aValue) { fDraw = aValue; }
    QColor Point() const { return fPoint; }
    void SetPoint(const QColor& aValue) { fPoint = aValue; }
    QColor Link() const { return fLink; }
    void SetLink(const QColor& aValue) { fLink = aValue; }
    QColor Align() const { return fAlign; }
    void SetAlign(const QColor& aValue) { fAlign = aValue; }
    QColor AlignText() const { return fAlignText; }
    void SetAlignText(const QColor& aValue) { fAlignText = aValue; }
    QColor Bezier() const { return fBezier; }
    void SetBezier(const QColor& aValue) { fBezier = aValue; }
    QColor LinkPoint() const { return fLinkPoint; }
    // Connection points take the new colour at the next paint.
    void SetLinkPoint(const QColor& aValue);
    QColor RefLine() const { return fRefLine; }
    // The key of the kept sheet includes this colour, so the first paint after a change draws the
    // whole sheet afresh without any call from here.
    void SetRefLine(const QColor& aValue) { fRefLine = aValue; }
    QColor RefPoint() const { return fRefPoint; }
    void SetRefPoint(const QColor& aValue) { fRefPoint = aValue; }

private:
    // The parent again, but with its editor type, through which SetLinkPoint reaches the back
    // editor. May be null.
    TQDXBaseEditor* fOwner;
    QColor fCenter;
    QColor fRadio;
    QColor fSizeColor;
    QColor fFixColor;
    // Behind the property SelectionRect, as fSelItem is behind SelectionItem; the other colour
    // fields carry their property's name.
    QColor fSelRect;
    QColor fSelItem;
    QColor fDraw;
    QColor fPoint;
    QColor fLink;
    QColor fAlign;
    QColor fAlignText;
    QColor fBezier;
    // After construction, change it through SetLinkPoint only, or the back editor is not told.
    QColor fLinkPoint;
    QColor fRefLine;
    QColor fRefPoint;
};

} // namespace qdx::vcl
