#pragma once

// One designer entry per control of the group "KESTRO VCL STD": its class, header, icon and
// the XML a form file gets when the control is dropped.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QDesignerFormEditorInterface;

namespace qdx::design {

inline constexpr const char* KestroGroup = "KESTRO VCL STD";

class TQDXWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    // aToolTipKey names the entry's description in the message catalogue.
    TQDXWidgetPlugin(const QString& aClassName, const QString& aHeader, const QString& aToolTipKey,
                     QObject* aParent);

    QString name() const override { return fClassName; }
    QString group() const override { return QString::fromLatin1(KestroGroup); }
    QString toolTip() const override;
    QString whatsThis() const override { return toolTip(); }
    QString includeFile() const override { return fHeader; }
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    bool isInitialized() const override { return fInitialized; }
    void initialize(QDesignerFormEditorInterface* aCore) override;
    QString domXml() const override;

protected:
    // Set once the designer itself has initialised the entry; a form loaded at run time has none.
    QDesignerFormEditorInterface* Core() const { return fCore; }

private:
    QString fClassName;
    QString fHeader;
    QString fToolTipKey;
    bool fInitialized = false;
    QDesignerFormEditorInterface* fCore = nullptr;
};

class TQDXLabelHolderPlugin : public TQDXWidgetPlugin {
public:
    explicit TQDXLabelHolderPlugin(QObject* aParent);
    QIcon icon() const override;
    void initialize(QDesignerFormEditorInterface* aCore) override;
    QWidget* createWidget(QWidget* aParent) override;
};

// A control the designer creates as it is: its class name comes from its meta-object.
template <class TWidget> class TQDXControlPlugin : public TQDXWidgetPlugin {
public:
    TQDXControlPlugin(const QString& aHeader, const QString& aToolTipKey, QObject* aParent)
        : TQDXWidgetPlugin(QString::fromLatin1(TWidget::staticMetaObject.className()), aHeader,
                           aToolTipKey, aParent) {}
    QWidget* createWidget(QWidget* aParent) override { return new TWidget(aParent); }
};

} // namespace qdx::design
