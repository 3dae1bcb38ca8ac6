#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/services/AsyncCoreService.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/ICoreService.h"

// Services for framework-start tests. Each fixture interface is configurable under
// "servicesFacade/servicesConfig/fixture_<name>" with no default, so a fixture service takes part in a start only when
// the test's configuration names it; other tests' starts never meet them.

namespace CoreTests {

/// How a fixture service's next start ends.
enum class Outcome { Succeed, Fail, Throw };

/// What the fixture services did, and what they are told to do; reset by `ResetFixtureJournal`.
struct FixtureScript {
    static inline std::vector<std::string> journal;         ///< "start:First", "stop:Second", ... in order.
    static inline std::map<std::string, Outcome> outcomes;  ///< By short type name; absent: succeed.
    static inline int asyncDelayFrames = 2;                 ///< Frames an asynchronous start takes.
};

/// Forget the journal and the scripted outcomes.
void ResetFixtureJournal();
/// Register the fixture types (module "core_start_fixtures"); again does nothing.
void RegisterStartFixtures();

/// A synchronous fixture: journals its start and stop, fails its start by throwing when told to.
class SyncFixture : public Halvern::CoreService {
    HALVERN_OBJECT(SyncFixture)

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
};

/// An asynchronous fixture: its start reports after `asyncDelayFrames` frames; its stop at once.
class AsyncFixture : public Halvern::AsyncCoreService {
    HALVERN_OBJECT(AsyncFixture)

protected:
    void OnInitialize(InitializeCallback done) override;
    void OnDeinitialize(DeinitializeCallback done) override;
};

class IFixtureFirst : public virtual Halvern::ICoreService {};
class IFixtureSecond : public virtual Halvern::ICoreService {};
class IFixtureThird : public virtual Halvern::ICoreService {};
class IFixtureFatal : public virtual Halvern::ICoreService {};
class IFixtureAsyncFatal : public virtual Halvern::ICoreService {};
class IFixtureCycleA : public virtual Halvern::ICoreService {};
class IFixtureCycleB : public virtual Halvern::ICoreService {};
class IFixtureTwin : public virtual Halvern::ICoreService {};
class IFixtureTwinA : public virtual IFixtureTwin {};
class IFixtureTwinB : public virtual IFixtureTwin {};
class IFixtureNeedy : public virtual Halvern::ICoreService {};
class IFixtureNoLists : public virtual Halvern::ICoreService {};

class FirstService : public SyncFixture, public virtual IFixtureFirst {
    HALVERN_OBJECT(FirstService)
};
class SecondService : public AsyncFixture, public virtual IFixtureSecond {
    HALVERN_OBJECT(SecondService)
};
class ThirdService : public SyncFixture, public virtual IFixtureThird {
    HALVERN_OBJECT(ThirdService)
};
class FatalService : public SyncFixture, public virtual IFixtureFatal {
    HALVERN_OBJECT(FatalService)
};
class AsyncFatalService : public AsyncFixture, public virtual IFixtureAsyncFatal {
    HALVERN_OBJECT(AsyncFatalService)
};
class CycleAService : public SyncFixture, public virtual IFixtureCycleA {
    HALVERN_OBJECT(CycleAService)
};
class CycleBService : public SyncFixture, public virtual IFixtureCycleB {
    HALVERN_OBJECT(CycleBService)
};
class TwinAService : public SyncFixture, public virtual IFixtureTwinA {
    HALVERN_OBJECT(TwinAService)
};
class TwinBService : public SyncFixture, public virtual IFixtureTwinB {
    HALVERN_OBJECT(TwinBService)
};
class NeedyService : public SyncFixture, public virtual IFixtureNeedy {
    HALVERN_OBJECT(NeedyService)
};
class NoListsService : public SyncFixture, public virtual IFixtureNoLists {
    HALVERN_OBJECT(NoListsService)
};

}  // namespace CoreTests
