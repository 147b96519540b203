#pragma once
// The record of one run of a level, kept on an object of the level (not the van) so that the
// result screens can still read it once the van is gone: when the van set off, the yellow flags
// it took, how far along the road it got and how the run ended (the finish, or what wrecked it).
// The van reports to it; the start countdown starts its clock. Times are game time.
#include "platform/scene/Behaviour.h"
#include "platform/scene/MissingReferenceWarning.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeBuilderFwd.h"

#include <string>

namespace vt {

class GameObject;
class Scene;

class RunStats : public Behaviour {
public:
    enum class End { Running, Finished, Crashed, ShotDown };

    Ref<GameObject> finishLine;  // the road's length is measured from the van's start to here

    // The van sets off: the clock runs from now (once; later calls change nothing).
    void begin();
    void flagTaken() { ++flags_; }
    // What last took health from the van, by name.
    void hurtBy(const std::string& what) { lastHurtBy_ = what; }
    void crashedInto(const std::string& what);
    // Its health ran out: shot down by what last hurt it.
    void shotDown();
    void finished();

    bool begun() const { return begun_; }
    End end() const { return end_; }
    // Seconds since the van set off, stopped when the run ended; 0 before it set off.
    double elapsed() const;
    int flags() const { return flags_; }
    // What ended the run ("a boulder", "a drone"); empty while it runs or after a finish.
    const std::string& cause() const { return cause_; }
    // Metres along the road from the van's start to its furthest point, and to the finish line.
    float distance() const { return reached_ - startZ_; }
    float roadLength() const;

    void onStart() override;
    void onStep() override;

    // The scene's record, or null when it has none.
    static RunStats* of(const Scene& scene);

    static void describe(TypeBuilder<RunStats>& t);

private:
    void stop(End how, const std::string& cause);
    void followVan();

    bool begun_ = false;
    double startTime_ = 0, endTime_ = 0;
    int flags_ = 0;
    End end_ = End::Running;
    std::string cause_;
    std::string lastHurtBy_;
    float startZ_ = 0, reached_ = 0;
    MissingReferenceWarning missing_;
};

}  // namespace vt
