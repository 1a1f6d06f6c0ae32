#pragma once

// The holder's context-menu entries in the designer: one editor per folder, the JSON data and the
// paper. Double-clicking the holder does nothing.

#include <QAction>
#include <QDesignerTaskMenuExtension>
#include <QExtensionFactory>
#include <QPointer>
#include <optional>

namespace qdx::vcl {
class TQDXLabelHolder;
}

namespace qdx::design {

class TQDXHolderTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    TQDXHolderTaskMenu(vcl::TQDXLabelHolder* aHolder, QObject* aParent);

    QList<QAction*> taskActions() const override { return fActions; }
    QAction* preferredEditAction() const override { return nullptr; }

    // The actions by their texts, for hosts and tests that trigger one.
    QAction* ActionByText(const QString& aText) const;

private:
    // Asks the user, starting at the current value; nothing when the value is to stay.
    using TPropertyEditor = std::optional<QString> (*)(QWidget* aParent, const QString& aValue);
    // aTextName names the entry's text in the message catalogue.
    void AddAction(const char* aTextName, const char* aProperty, TPropertyEditor aEditor);

    QPointer<vcl::TQDXLabelHolder> fHolder;
    QList<QAction*> fActions;
};

class TQDXHolderTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT
public:
    explicit TQDXHolderTaskMenuFactory(QExtensionManager* aParent = nullptr);

protected:
    QObject* createExtension(QObject* aObject, const QString& aIid,
                             QObject* aParent) const override;
};

} // namespace qdx::design
