/*
 * Collects the named datasets below the given roots into a list that holds plain pointers, so an
 * entry is good only while its dataset lives.
 */
#include "design/data_editor.h"

#include "runtime/data/dataset.h"

#include <QWidget>

namespace qdx::design {

namespace {
bool IsNameOwner(const QObject* aOwner) {
    const auto* widget = qobject_cast<const QWidget*>(aOwner);
    return widget == nullptr || widget->isWindow();
}
} // namespace

// A dataset Orders in a data module Shop comes out as Shop.Orders. An unnamed owner, or a widget
// that is no window, ends the walk, and owners above it are not looked at.
QString GetFullComponentName(const QObject* aObject) {
    QString result = aObject->objectName();
    for (const QObject* owner = aObject->parent(); owner && IsNameOwner(owner);
         owner = owner->parent()) {
        if (owner->objectName().isEmpty()) break;
        result.prepend(owner->objectName() + QLatin1Char('.'));
    }
    return result;
}

QString DatasetFullName(const IQDXDataset* aDataset) {
    if (const auto* object = dynamic_cast<const QObject*>(aDataset))
        return GetFullComponentName(object);
    return aDataset->Name();
}

void TQDXEditorData::FillList(const QList<QObject*>& aRoots) {
    fSt.clear();
    // findChildren searches the whole subtree but leaves out the root itself.
    for (const QObject* root : aRoots)
        for (QObject* child : root->findChildren<QObject*>())
            AddDataSet(child);
}

void TQDXEditorData::AddDataSet(QObject* aObject) {
    auto* dataset = dynamic_cast<IQDXDataset*>(aObject);
    if (dataset == nullptr || aObject->objectName().isEmpty()) return;
    fSt.push_back({GetFullComponentName(aObject), dataset, dataset->MasterFields()});
}

} // namespace qdx::design
