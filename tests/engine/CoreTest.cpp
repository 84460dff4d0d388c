// The engine rules the game's behaviours rely on: step order, timed calls, routines, scene
// changes, prefabs, deferred removal and mirrored transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// One journal line: who ran which step on which frame. The defaulted comparison lets whole vectors
// be compared at once.
struct Entry {
    std::string object, step;
    long long frame;
    bool operator==(const Entry&) const = default;
};
// All test behaviours write here in the order they run, so the sequence of entries is itself what
// is tested. It is shared by the whole program and has to be emptied for each new game.
std::vector<Entry> journal;

// Writes an entry for each life-cycle step it is given, which makes the engine's order of calls
// visible.
class Recorder : public engine::Behaviour {
  public:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }

  private:
    // The frame is the world's counter at the time of the call; 0 means before the first frame.
    void Note(const char* step) { journal.push_back({GetObject().Name(), step, GetWorld().Frame()}); }
};

// Offers targets for timed calls and routines. Each one notes the frame on which it really ran.
class Timer : public engine::Behaviour {
  public:
    void Ping() { journal.push_back({GetObject().Name(), "Ping", GetWorld().Frame()}); }
    void Pong() { journal.push_back({GetObject().Name(), "Pong", GetWorld().Frame()}); }
    // The text is taken by value because the coroutine outlives the call that starts it; a
    // reference to the caller's temporary string would dangle after the wait.
    engine::Routine WaitThenNote(double seconds, std::string what) {
        co_await engine::Wait{seconds};
        journal.push_back({GetObject().Name(), what, GetWorld().Frame()});
    }
    // The result is also taken by value, yet the copy shares its state with the caller's, so
    // completing the original wakes this routine.
    engine::Routine AwaitThenNote(engine::Async<int> result) {
        const int value = co_await result;
        journal.push_back({GetObject().Name(), "Got" + std::to_string(value), GetWorld().Frame()});
    }
};

// Has a field of each kind the tests load from a prefab: numbers, a flag, text, object references,
// a picture and lists.
class FieldProbe : public engine::Behaviour {
  public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    engine::ObjectRef target, own;
    engine::Picture image;
    std::vector<float> steps;
    std::vector<std::string> names;
    // This is not among the bound fields, so no prefab can set it; it is true only if Awake ran.
    bool awoken = false;

    // The strings are the keys under which the values are authored, so changing one here without
    // the data would break the link.
    void BindFields(engine::FieldBinder& f) override {
        f("speed", speed);
        f("count", count);
        f("flag", flag);
        f("label", label);
        f("target", target);
        f("own", own);
        f("image", image);
        f("steps", steps);
        f("names", names);
    }
    void Awake() override { awoken = true; }
    void Note() { journal.push_back({GetObject().Name(), "Note", GetWorld().Frame()}); }
};

class CoreTest : public EngineFixture {
  protected:
    // Each SetUp comes through here, so emptying the journal gives every new game a fresh one. The
    // names are those the test scenes use for their components.
    void RegisterClasses(engine::Registry& r) override {
        journal.clear();
        r.Class<Recorder>("Recorder");
        r.Class<Timer>("Timer");
        r.Class<FieldProbe>("FieldProbe");
    }
    // Keeps the journal's order, so results can be compared with an expected sequence.
    std::vector<Entry> StepsOf(const std::string& step) const {
        std::vector<Entry> out;
        for (const auto& e : journal)
            if (e.step == step) out.push_back(e);
        return out;
    }
    // Needs a booted scene with an object A that has a Timer; nothing is checked before the
    // pointer is followed.
    Timer& TimerOnA() { return *world->Find("A")->Get<Timer>(); }
};

TEST_F(CoreTest, EveryCreationStepRunsBeforeAnySetUpAndSetUpOnceBeforeTheFirstFrame) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    RunFrames(2);
    // The steps are grouped by kind, not by object: all three objects are awake before any Start,
    // and all have started before the first Update. A Start may therefore rely on what the others
    // did in Awake. Sleeper is missing because it begins inactive.
    const std::vector<Entry> expected{{"A", "Awake", 0},  {"B", "Awake", 0},  {"C", "Awake", 0},
                                      {"A", "Start", 1},  {"B", "Start", 1},  {"C", "Start", 1},
                                      {"A", "Update", 1}, {"B", "Update", 1}, {"C", "Update", 1},
                                      {"A", "Update", 2}, {"B", "Update", 2}, {"C", "Update", 2}};
    EXPECT_EQ(journal, expected);

    // An inactive object is created but not awoken until it first becomes active.
    journal.clear();
    // Two frames have run, yet both steps are expected on frame 3: activation only marks the
    // object, and the next frame does the work.
    world->Find("Sleeper")->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(StepsOf("Awake"), (std::vector<Entry>{{"Sleeper", "Awake", 3}}));
    EXPECT_EQ(StepsOf("Start"), (std::vector<Entry>{{"Sleeper", "Start", 3}}));
    // An inactive parent stops its children's per-frame steps.
    journal.clear();
    world->Find("B")->SetActive(false);
    RunFrames(1);
    for (const auto& e : StepsOf("Update")) EXPECT_NE(e.object, "C");
}

// However an object comes to be active with a step not yet started, its set-up runs at the next
// frame's set-up, once; in frames where nothing became active nothing is set up again.
struct WakeCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the cases capture nothing.
    void (*make)(engine::World& world);  // after two frames with B, C's parent, inactive
    std::vector<Entry> starts;
};

class CoreWake : public CoreTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(CoreWake, TheSetUpRunsAtTheNextFrameOnce) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    // B is switched off after Boot has awoken it but before the first frame, so B and its child C
    // are awake and not yet started.
    world->Find("B")->SetActive(false);
    RunFrames(2);
    journal.clear();
    GetParam().make(*world);
    // Three frames run although one would do, so that a second Start on a later frame would show
    // up in the journal.
    RunFrames(3);
    EXPECT_EQ(StepsOf("Start"), GetParam().starts);
}

// Activating B starts both it and its child. In the other two cases C becomes active merely by
// leaving the inactive B, which itself stays unstarted and must not appear.
INSTANTIATE_TEST_SUITE_P(Ways, CoreWake,
                         ::testing::Values(WakeCase{"ItsParentActivated",
                                                    [](engine::World& w) { w.Find("B")->SetActive(true); },
                                                    {{"B", "Start", 3}, {"C", "Start", 3}}},
                                           WakeCase{
                                               "MovedUnderAnActiveParent",
                                               [](engine::World& w) { w.Find("C")->SetParent(w.Find("A")); },
                                               {{"C", "Start", 3}}},
                                           WakeCase{"MovedOutOnItsOwn",
                                                    [](engine::World& w) { w.Find("C")->SetParent(nullptr); },
                                                    {{"C", "Start", 3}}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CoreTest, AComponentAttachedLaterIsSetUpAtTheNextFrame) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    RunFrames(2);
    journal.clear();
    // A already has a recorder that started on frame 1. The single Start expected below belongs to
    // the new one, so the old one must not start again.
    world->Find("A")->Add<Recorder>();
    world->Awaken(*world->Find("A"));
    RunFrames(2);
    EXPECT_EQ(StepsOf("Start"), (std::vector<Entry>{{"A", "Start", 3}}));
    EXPECT_EQ(StepsOf("Update").size(), 2u * 4u) << "A's two recorders, B's and C's, in two frames";
}

struct DelayCase {
    long long fromFrame;
    float seconds;
    long long expectedFrame;
};

TEST_F(CoreTest, ATimedCallRunsOnTheFirstFrameAtOrAfterItsTime) {
    // At 60 frames a second 0.15 s is 9 frames, so from frame 5 it is due on 14. A time between
    // frames waits for the next: 0.09 s is 5.4 frames, and 7 + 5.4 runs on 13. Even a delay of 0
    // waits for the following frame. The float 0.1 is slightly more than a tenth, but must still
    // run on frame 6 and not slip to 7.
    const DelayCase cases[] = {{0, 0.15f, 9},  {0, 0.01f, 1},  {0, 1.0f, 60}, {0, 0.1f, 6},  {0, 1.4f, 84},
                               {0, 1.8f, 108}, {5, 0.15f, 14}, {5, 0.0f, 6},  {7, 0.09f, 13}};
    for (const auto& c : cases) {
        // Each case builds its own game, which resets the frame count and the journal; otherwise
        // the pings of earlier cases would be counted too.
        SetUp();
        ASSERT_TRUE(game->Boot("CoreSteps"));
        RunFrames(static_cast<int>(c.fromFrame));
        TimerOnA().Invoke(&Timer::Ping, c.seconds);
        // This is well past the latest due frame, 108, so a call that wrongly repeated would have
        // time to show.
        RunFrames(200);
        const auto pings = StepsOf("Ping");
        ASSERT_EQ(pings.size(), 1u) << c.seconds << " s from frame " << c.fromFrame;
        EXPECT_EQ(pings[0].frame, c.expectedFrame) << c.seconds << " s from frame " << c.fromFrame;
        TearDown();
    }
}

TEST_F(CoreTest, DueCallsRunInDueOrderAndTiesInSchedulingOrder) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    Timer& t = TimerOnA();
    // Pong is scheduled first but is due after the early Ping. On frame 12 it meets the second
    // Ping, and there the order of scheduling decides.
    t.Invoke(&Timer::Pong, 0.2f);
    t.Invoke(&Timer::Ping, 0.1f);
    t.Invoke(&Timer::Ping, 0.2f);
    RunFrames(20);
    std::vector<Entry> calls;
    for (const auto& e : journal)
        if (e.step == "Ping" || e.step == "Pong") calls.push_back(e);
    const std::vector<Entry> expected{{"A", "Ping", 6}, {"A", "Pong", 12}, {"A", "Ping", 12}};
    EXPECT_EQ(calls, expected);
}

TEST_F(CoreTest, CancelRemovesOnlyThePendingCallsOfThatOperation) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    Timer& t = TimerOnA();
    t.Invoke(&Timer::Ping, 0.5f);
    t.Invoke(&Timer::Pong, 0.5f);
    t.Invoke(&Timer::Ping, 1.0f);
    EXPECT_TRUE(t.IsInvoking(&Timer::Ping));
    // Pending calls are matched by the member function, so both pings go, the one at 0.5 s and the
    // one at 1.0 s, while Pong on the same object stays.
    t.CancelInvoke(&Timer::Ping);
    EXPECT_FALSE(t.IsInvoking(&Timer::Ping));
    EXPECT_TRUE(t.IsInvoking(&Timer::Pong));
    // Frame 90 is past both cancelled times, frames 30 and 60.
    RunFrames(90);
    EXPECT_TRUE(StepsOf("Ping").empty());
    EXPECT_EQ(StepsOf("Pong"), (std::vector<Entry>{{"A", "Pong", 30}}));
    // A call scheduled after the cancel still runs.
    t.Invoke(&Timer::Ping, 0.1f);
    RunFrames(10);
    EXPECT_EQ(StepsOf("Ping").size(), 1u);
}

TEST_F(CoreTest, RoutinesWaitForGameTimeAndForAsynchronousResults) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    Timer& t = TimerOnA();
    t.StartRoutine(t.WaitThenNote(0.15, "Waited"));
    engine::Async<int> result;
    t.StartRoutine(t.AwaitThenNote(result));
    RunFrames(3);
    EXPECT_TRUE(StepsOf("Got42").empty());
    result.Complete(42);  // arrives between frames 3 and 4
    RunFrames(10);
    // Completing the result does not resume the routine on the spot, or the entry would carry
    // frame 3; it goes on within the next frame.
    EXPECT_EQ(StepsOf("Got42"), (std::vector<Entry>{{"A", "Got42", 4}}));
    EXPECT_EQ(StepsOf("Waited"), (std::vector<Entry>{{"A", "Waited", 9}}));
    // Routines that have run to their end must not stay behind in the scheduler.
    EXPECT_EQ(world->GetScheduler().LiveRoutines(), 0u);
}

// Paused, game time stands still: a call and a routine wait come as many frames later as the pause
// lasted, no per-frame step runs, and the frame counter (input, trace) goes on.
TEST_F(CoreTest, PausingStopsGameTimeButNotTheFrames) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    Timer& t = TimerOnA();
    t.Invoke(&Timer::Ping, 0.5f);                    // due at frame 30
    t.StartRoutine(t.WaitThenNote(0.25, "Waited"));  // due at frame 15
    RunFrames(10);
    world->SetPaused(true);
    const size_t updatesBefore = StepsOf("Update").size();
    RunFrames(20);
    EXPECT_EQ(StepsOf("Update").size(), updatesBefore);
    EXPECT_TRUE(StepsOf("Ping").empty());
    EXPECT_TRUE(StepsOf("Waited").empty());
    // 10 frames before the pause and 20 during it: the counter did not stop.
    EXPECT_EQ(world->Frame(), 30);
    world->SetPaused(false);
    RunFrames(30);
    // Both come 20 frames late, by the length of the pause: 15 becomes 35, and 30 becomes 50. The
    // last run reaches frame 60, so both have their chance.
    EXPECT_EQ(StepsOf("Waited"), (std::vector<Entry>{{"A", "Waited", 35}}));
    EXPECT_EQ(StepsOf("Ping"), (std::vector<Entry>{{"A", "Ping", 50}}));
    EXPECT_GT(StepsOf("Update").size(), updatesBefore);
}

TEST_F(CoreTest, ASceneChangeDiscardsTheOldScenesCallsAndRoutinesAndKeepsPersistentObjects) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    Timer& t = TimerOnA();
    t.Invoke(&Timer::Ping, 0.5f);
    t.StartRoutine(t.WaitThenNote(0.5, "Waited"));

    engine::Object* keeper = world->CreateObject("Keeper");
    // Attach hands back a more general pointer; the cast is valid because the object passed in was
    // made as a Timer on the same line.
    auto* kept = static_cast<Timer*>(keeper->Attach(std::make_unique<Timer>(), "Timer"));
    // This has to come before the scene change, or the keeper would go with the old scene.
    world->DontDestroyOnLoad(*keeper);
    kept->Invoke(&Timer::Pong, 0.5f);

    world->LoadScene("Other");
    // The change is carried out during the next frame and not inside LoadScene, which is why the
    // scene event below carries frame 1.
    RunFrames(1);
    EXPECT_EQ(world->SceneName(), "Other");
    EXPECT_EQ(world->Find("A"), nullptr);
    EXPECT_EQ(world->Find("Keeper"), keeper);
    RunFrames(60);
    EXPECT_TRUE(StepsOf("Ping").empty());
    EXPECT_TRUE(StepsOf("Waited").empty());
    // Game time runs on across the change: the call made on frame 0 for half a second later is
    // still due on frame 30.
    EXPECT_EQ(StepsOf("Pong"), (std::vector<Entry>{{"Keeper", "Pong", 30}}));
    EXPECT_EQ(world->GetScheduler().LiveRoutines(), 0u);
    // One event comes from Boot and one from the change.
    ASSERT_EQ(Events("scene").size(), 2u);
    EXPECT_EQ(Events("scene")[1]["frame"], 1);
}

TEST_F(CoreTest, AnUnknownOrMalformedSceneIsLoggedAndTheCurrentSceneStays) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    // The three names fail differently: one does not exist, one is a path and is refused as
    // unknown although it ends in a real scene's name, and one is found but cannot be read as a
    // scene.
    for (const std::string name : {"NoSuchScene", "../scenes/CoreSteps", "Broken"}) {
        // Emptied for each name, so that the single log entry expected below belongs to this
        // attempt.
        trace.clear();
        world->LoadScene(name);
        RunFrames(2);
        EXPECT_EQ(world->SceneName(), "CoreSteps") << name;
        EXPECT_NE(world->Find("A"), nullptr) << name;
        const auto logs = Events("log");
        ASSERT_EQ(logs.size(), 1u) << name;
        EXPECT_NE(logs[0]["text"].get<std::string>().find(name == "Broken" ? "Broken" : "Unknown scene"),
                  std::string::npos);
    }
    // Boot has no earlier scene to stay in, so it reports the failure through its result.
    EXPECT_FALSE(game->Boot("NoSuchScene"));
}

TEST_F(CoreTest, InstantiateCopiesThePrefabWithItsAuthoredFieldsAndAwakesIt) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    engine::Object* probe = world->Instantiate("Probe", {1, 2, 0}, 45);
    ASSERT_NE(probe, nullptr);
    auto* p = probe->Get<FieldProbe>();
    ASSERT_NE(p, nullptr);
    // Instantiate awakes the copy before it returns, but Start waits for a frame, so a caller can
    // still set fields in between.
    EXPECT_TRUE(p->awoken);
    EXPECT_FALSE(p->Started());
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 7);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "矢");
    // One reference leads to an object of the running scene, the other to a child inside this very
    // copy; both are resolved by the time Instantiate returns.
    EXPECT_EQ(p->target.object, world->Find("A"));
    EXPECT_EQ(p->own.object, probe->FindChild("ProbeChild"));
    EXPECT_EQ(p->image.name, "arrow_break");
    EXPECT_EQ(p->steps, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(probe->Get<engine::SpriteRenderer>()->color.a, 0.75f);
    EXPECT_EQ(probe->Tag(), "Probe");
    // The place and the angle come from the call's arguments.
    EXPECT_FLOAT_EQ(probe->Rotation(), 45);
    EXPECT_FLOAT_EQ(probe->Position().x, 1);

    const auto spawns = Events("spawn");
    // The copy brings children with it, but only its root is reported.
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0]["object"], "Probe");
    EXPECT_EQ(spawns[0]["angle"], 45);

    // Two copies are independent objects.
    engine::Object* second = world->Instantiate("Probe", {0, 0, 0}, 0);
    // The first copy is still alive here, so its objects cannot be used again for the second.
    EXPECT_NE(second, probe);
    EXPECT_EQ(world->CurrentScene().FindAllWithTag("Probe").size(), 2u);
    // An unknown prefab gives null, so callers have to check the result.
    EXPECT_EQ(world->Instantiate("NoSuchPrefab", {}, 0), nullptr);
}

// A copy of a prefab is as new whatever became of an earlier copy, also when it is made from that
// copy's objects: each case changes a copy, removes it, and makes another.
TEST_F(CoreTest, ACopyMadeAfterAnotherWasRemovedIsAsNew) {
    struct Case {
        const char* what;
        std::function<void(engine::World&, engine::Object& copy)> change;
        bool kept;  // the new copy is made from the removed one's objects
    };
    const std::vector<Case> cases{
        {"played with",
         [](engine::World& w, engine::Object& copy) {
             // Spoils nearly everything a reused copy could carry over: bound fields, lists, a
             // reference, a pending call, colour, tag, scale, and the child's place and activity.
             // The set of objects and components is left as it was, so these same objects may
             // serve again.
             auto* p = copy.Get<FieldProbe>();
             p->speed = 9, p->count = 1, p->flag = false, p->label = "x", p->steps.push_back(4);
             p->names.clear(), p->own = {}, p->awoken = false;
             p->Invoke(&FieldProbe::Note, 0.1f);
             copy.Get<engine::SpriteRenderer>()->color.a = 0.25f;
             copy.SetTag("Other");
             copy.SetLocalScale({3, 3, 1});
             copy.FindChild("ProbeChild")->SetLocalPosition({5, 5, 0});
             copy.FindChild("ProbeChild")->SetActive(false);
             w.Destroy(&copy);
         },
         true},
        {"its child removed before it",
         [](engine::World& w, engine::Object& copy) {
             // The copy has lost a part by the time it is removed, so it no longer matches the
             // prefab.
             w.Destroy(copy.FindChild("ProbeChild"));
             w.Destroy(&copy);
         },
         false},
        {"given a component more",
         [](engine::World& w, engine::Object& copy) {
             copy.Add<Timer>();
             w.Destroy(&copy);
         },
         false},
        {"removed with an object it was put under",
         [](engine::World& w, engine::Object& copy) {
             // The copy goes as a child of the holder and is then also removed by name in the same
             // frame; the double request must do no harm to later copies.
             engine::Object* holder = w.CreateObject("Holder");
             copy.SetParent(holder);
             w.Destroy(holder);
             w.Destroy(&copy);
         },
         false},
        {"its grandchild moved under its other child",
         [](engine::World& w, engine::Object& copy) {
             // The number of objects stays the same and only their arrangement changes, so
             // counting them would not reveal the difference.
             copy.FindChild("ProbeChild2")
                 ->FindChild("ProbeGrandchild")
                 ->SetParent(copy.FindChild("ProbeChild"));
             w.Destroy(&copy);
         },
         false},
        {"its child swapped for another copy's",
         [](engine::World& w, engine::Object& copy) {
             // Afterwards the copy again has two children, one of them named ProbeChild, but that
             // one came from another copy. Names and counts alone would wrongly accept it.
             engine::Object* other = w.Instantiate("Probe", {0, 0, 0}, 0);
             engine::Object* mine = copy.FindChild("ProbeChild");
             engine::Object* theirs = other->FindChild("ProbeChild");
             mine->SetName("Mine");
             mine->SetParent(other);
             theirs->SetParent(&copy);
             w.Destroy(&copy);
             w.Destroy(other);
         },
         false},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(game->Boot("CoreSteps"));
        engine::Object* first = world->Instantiate("Probe", {4, 4, 0}, 30);
        ASSERT_NE(first, nullptr);
        // This frame lets the first copy start, so the later check that the new one has not
        // started means something.
        RunFrames(1);
        c.change(*world, *first);
        // Removal takes effect at the end of a frame, so this one must pass before the next copy
        // is made.
        RunFrames(1);
        engine::Object* probe = world->Instantiate("Probe", {1, 2, 0}, 45);
        ASSERT_NE(probe, nullptr) << c.what;
        // Only reuse is checked by address. In the other cases a new object might happen to get
        // the old address, so a difference is not demanded.
        if (c.kept) {
            EXPECT_EQ(probe, first) << c.what;
        }
        EXPECT_EQ(probe->Parent(), nullptr) << c.what;
        EXPECT_EQ(probe->Name(), "Probe") << c.what;
        EXPECT_EQ(probe->Tag(), "Probe") << c.what;
        EXPECT_FLOAT_EQ(probe->Rotation(), 45) << c.what;
        EXPECT_FLOAT_EQ(probe->Position().x, 1) << c.what;
        EXPECT_FLOAT_EQ(probe->WorldScale().x, 1) << c.what;
        ASSERT_EQ(probe->Children().size(), 2u) << c.what;
        engine::Object* child = probe->Children()[0];
        EXPECT_EQ(child->Name(), "ProbeChild") << c.what;
        EXPECT_TRUE(child->ActiveInHierarchy()) << c.what;
        EXPECT_FLOAT_EQ(child->Position().x, 1) << c.what;
        EXPECT_TRUE(child->Components().empty()) << c.what;
        EXPECT_TRUE(child->Children().empty()) << c.what;
        EXPECT_EQ(probe->Children()[1]->Name(), "ProbeChild2") << c.what;
        ASSERT_EQ(probe->Children()[1]->Children().size(), 1u) << c.what;
        EXPECT_EQ(probe->Children()[1]->Children()[0]->Name(), "ProbeGrandchild") << c.what;
        // The prefab has just a FieldProbe and a SpriteRenderer; a third component would be the
        // Timer left from an earlier copy.
        ASSERT_EQ(probe->Components().size(), 2u) << c.what;
        EXPECT_EQ(probe->Get<Timer>(), nullptr) << c.what;
        EXPECT_EQ(probe->Get<engine::SpriteRenderer>()->color.a, 0.75f) << c.what;
        auto* p = probe->Get<FieldProbe>();
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_TRUE(p->awoken) << c.what;
        EXPECT_FALSE(p->Started()) << c.what;
        EXPECT_FLOAT_EQ(p->speed, 2.5f) << c.what;
        EXPECT_EQ(p->count, 7) << c.what;
        EXPECT_TRUE(p->flag) << c.what;
        EXPECT_EQ(p->label, "矢") << c.what;
        // The reference must lead to this copy's child and not to one that belonged to an earlier
        // copy.
        EXPECT_EQ(p->own.object, child) << c.what;
        EXPECT_EQ(p->steps, (std::vector<float>{0.1f, 0.2f, 0.3f})) << c.what;
        EXPECT_EQ(p->names, (std::vector<std::string>{"x", "y"})) << c.what;
        EXPECT_EQ(world->CurrentScene().FindAllWithTag("Probe").size(), 1u) << c.what;
        // The removed copy's call was due 0.1 s after frame 1, on frame 7, so 30 frames are enough
        // to catch it if it survived.
        RunFrames(30);
        EXPECT_TRUE(p->Started()) << c.what;
        EXPECT_TRUE(StepsOf("Note").empty()) << c.what;  // the removed copy's call died with it
        TearDown();
    }
}

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    ASSERT_TRUE(game->Boot("CoreSteps"));
    engine::Object* b = world->Find("B");
    TimerOnA().Invoke(&Timer::Ping, 0.5f);
    world->Destroy(b);
    world->Destroy(world->Find("A"));
    EXPECT_EQ(world->Find("B"), b);  // still there until the frame ends
    RunFrames(1);
    EXPECT_EQ(world->Find("B"), nullptr);
    EXPECT_EQ(world->Find("C"), nullptr);
    EXPECT_EQ(world->Find("A"), nullptr);
    // A and B each have an event; C goes with its parent B and is not reported separately.
    EXPECT_EQ(Events("destroy").size(), 2u);
    RunFrames(60);
    EXPECT_TRUE(StepsOf("Ping").empty());  // the timed call died with its object
}

// The direction, in degrees, in which the object's own +x axis points in the world.
float Heading(const engine::Object& o) {
    // The values a and b are the world image of the +x axis, so their angle includes any mirroring
    // by a parent. The factor turns radians into degrees.
    const engine::Affine m = o.WorldMatrix();
    return engine::NormalizeDegrees(std::atan2(m.b, m.a) * 57.29578f);
}

TEST_F(CoreTest, AChildOfAMirroredObjectMovesToTheMirroredPlace) {
    ASSERT_TRUE(game->Boot("Mirror"));
    engine::Object* parent = world->Find("Parent");
    engine::Object* child = world->Find("Child");
    // The parent is at x = 1 and the child half a unit to its right.
    EXPECT_NEAR(child->Position().x, 1.5f, 1e-5);
    EXPECT_NEAR(child->Rotation(), 10, 1e-4);

    parent->SetLocalScale({-1, 1, 1});
    // Mirroring sends the child to the other side, 1 - 0.5 = 0.5, and leaves its height alone. Its
    // heading of 10 degrees becomes 180 - 10 = 170.
    EXPECT_NEAR(child->Position().x, 0.5f, 1e-5);
    EXPECT_NEAR(child->Position().y, 0.2f, 1e-5);
    EXPECT_NEAR(Heading(*child), 170, 1e-3);
    EXPECT_LT(child->WorldScale().x, 0);

    // Parenting keeps the world placement; mirroring the parent then mirrors the new child.
    engine::Object* loose = world->Find("Loose");
    // The parent is still mirrored at this moment, so keeping the world placement means storing a
    // local one that undoes the mirroring.
    loose->SetParent(parent);
    EXPECT_NEAR(loose->Position().x, 2, 1e-5);
    EXPECT_NEAR(loose->Position().y, 1, 1e-5);
    EXPECT_NEAR(loose->Rotation(), 30, 1e-3);
    // With the mirroring gone, that stored placement shows reversed: one unit right of the parent
    // becomes one unit left, and a heading of 30 becomes 150.
    parent->SetLocalScale({1, 1, 1});
    EXPECT_NEAR(loose->Position().x, 0, 1e-5);  // mirrored about the parent at x = 1
    EXPECT_NEAR(Heading(*loose), 150, 1e-3);
}

}  // namespace
