#pragma once

// What every renderer class shares: it derives from its kind's model class and takes over the
// model's constructors. The label makes a renderer through the renderer table and reads its
// record through the model, so a renderer adds only how the item is drawn and printed.

namespace qdx::vcl {

// TSelf is the renderer's own class; the renderer table and the renderer tests name it.
template <class TSelf, class TModel> class TQDXRenderer : public TModel {
public:
    using TModel::TModel;
};

} // namespace qdx::vcl
