// Registering types by name.
#include "scene/SceneProbe.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

class NameTaken : public Behaviour {
public:
    int extra = 0;
};

TEST(TypeRegistry, SecondTypeUnderATakenNameIsReportedAndBothStayUsable) {
    LogCapture cap;
    TypeRegistry& registry = TypeRegistry::instance();
    registry.add<NameTaken>("SceneProbe", [](TypeBuilder<NameTaken>& t) { t.field("extra", &NameTaken::extra); });
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Type name 'SceneProbe' is registered twice"));

    ASSERT_NE(registry.find("SceneProbe"), nullptr);
    EXPECT_EQ(registry.find("SceneProbe")->type, std::type_index(typeid(SceneProbe)));
    ASSERT_NE(registry.find<NameTaken>(), nullptr);
    EXPECT_NE(registry.find<NameTaken>()->field("extra"), nullptr);
    ASSERT_NE(registry.find<SceneProbe>(), nullptr);
    EXPECT_NE(registry.find<SceneProbe>()->field("label"), nullptr);
}

}  // namespace
}  // namespace vt::test
