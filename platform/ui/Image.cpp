/*
 * Registers an image's colour and sprite name as its fields.
 */
#include "platform/ui/Image.h"

#include "platform/scene/TypeRegistry.h"

namespace vt {

void Image::describe(TypeBuilder<Image>& t) { t.field("color", &Image::color).field("sprite", &Image::sprite); }

}  // namespace vt
