// Scene files set the drawing components by name.
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/scene/TypeRegistry.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

// Looks the field up in the component's own type info and hands the JSON value to that field's
// reader, so false means no type info, an unknown name or a refused value. The first two leave
// error untouched, so a test that reads the message relies on the reader having run.
bool setField(Component& c, const std::string& field, const nlohmann::json& value, std::string& error) {
    const TypeInfo* info = c.typeInfo();
    if (!info) return false;
    const FieldInfo* f = info->field(field);
    if (!f) return false;
    NoReferenceContext ctx;
    return f->read(c, value, ctx, error);
}

TEST(MeshFieldsTest, ShapesAreReadByNameAndBadOnesRejected) {
    Mesh m;
    std::string error;
    for (const char* name : {"box", "sphere", "cylinder", "capsule", "cone", "plane", "Sphere"}) {
        ASSERT_TRUE(setField(m, "shape", name, error)) << name;
        EXPECT_EQ(meshShapeName(m.shape), std::string(name == std::string("Sphere") ? "sphere" : name));
    }
    EXPECT_FALSE(setField(m, "shape", "blob", error));
    // The refusal has to list the accepted names in quotes, so whoever wrote the scene file sees
    // what would have worked.
    EXPECT_NE(error.find("\"capsule\""), std::string::npos);
    EXPECT_FALSE(setField(m, "shape", 3, error));
    // Sphere is what the loop above left behind, its last name being "Sphere" with a capital; both
    // the unknown name and the number must leave it alone.
    EXPECT_EQ(m.shape, MeshShape::Sphere) << "a rejected value leaves the field as it was";

    ASSERT_TRUE(setField(m, "color", "#ff000080", error));
    EXPECT_FLOAT_EQ(m.color.r, 1);
    ASSERT_TRUE(setField(m, "glow", 1.5, error));
    ASSERT_TRUE(setField(m, "size", nlohmann::json::array({1, 2, 3}), error));
    EXPECT_EQ(m.size, (Vec3{1, 2, 3}));
}

TEST(MeshFieldsTest, CameraAndLightListTheirFields) {
    Camera c;
    Light l;
    std::string error;
    EXPECT_TRUE(setField(c, "fieldOfView", 75, error));
    EXPECT_FLOAT_EQ(c.fieldOfView, 75);
    EXPECT_TRUE(setField(c, "farClip", 500, error));
    // These are checked for being registered under that name; no value is read into them here.
    for (const char* f : {"color", "intensity", "ambientColor", "ambientIntensity", "shadows", "skyTop", "skyHorizon",
                          "fogColor", "fogStart", "fogEnd"})
        EXPECT_NE(l.typeInfo()->field(f), nullptr) << f;
    EXPECT_TRUE(setField(l, "fogEnd", 120, error));
    EXPECT_FLOAT_EQ(l.fogEnd, 120);
}

}  // namespace
}  // namespace vt
