#pragma once
// Scene data for PrimitiveShape fields: {"type": "box", "size": [2, 0.5, 4]} (see PrimitiveShape).
#include "platform/engine/render/PrimitiveShape.h"
#include "platform/engine/scene/FieldCodec.h"

namespace sl {

template <>
struct FieldCodec<PrimitiveShape> {
  static void read(const json& j, PrimitiveShape& out, const ReadContext&) {
    std::string error;
    const std::optional<PrimitiveShape> shape = PrimitiveShape::fromJson(j, error);
    if (!shape) throw FieldError(error);
    out = *shape;
  }
  static json write(const PrimitiveShape& shape, const WriteContext&) { return shape.toJson(); }
};

}  // namespace sl
