/*
 * Runs the engine frame by frame on a scratch scene folder and checks what its 2D physics tells
 * the objects and where it puts them: zones, solid hits, filters, mirrored shapes and body
 * settings. Objects come from prefabs that Spawn writes and instantiates, or are built by hand
 * where the order of creation matters; Run then advances the frames. Recorder components push a
 * Note for each callback into the vector Recorder::notes points at, and the fixture's helpers read
 * it back, while Touching asks the physics for the overlaps of the moment. Expected frames and
 * places follow from speeds and sizes at 60 steps a second.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "support/BareEngine.h"

namespace fs = std::filesystem;
using engine::Collider2D;
using engine::Object;
using engine::RigidBody2D;
using engine::Vec2;
using nlohmann::json;

namespace {

struct Note {
    long long frame;
    std::string text;  // "<receiver> <hit|enter|exit> <other>", by object names
};

// Writes every contact its object is told of, with the frame it came in.
class Recorder : public engine::Behaviour {
  public:
    // Static because the engine makes the recorders itself from the class name in a prefab, so a
    // test cannot hand them anything. The fixture points it at its own notes before the engine
    // starts and clears it after the engine is gone.
    static inline std::vector<Note>* notes = nullptr;

    void OnCollisionEnter(const engine::Collision& c) override { Write("hit", *c.other); }
    void OnTriggerEnter(Collider2D& other) override { Write("enter", other.GetObject()); }
    void OnTriggerExit(Collider2D& other) override { Write("exit", other.GetObject()); }

  private:
    void Write(const char* kind, const Object& other) {
        // The receiver comes first, so one meeting of two recording objects gives two notes, such
        // as "Zone enter Arrow" and "Arrow enter Zone".
        notes->push_back({GetWorld().Frame(), GetObject().Name() + " " + kind + " " + other.Name()});
    }
};

// What a game arrow does when it reaches the swordsman: it stops, stops turning and rides along with him.
class Sticker : public engine::Behaviour {
  public:
    void OnCollisionEnter(const engine::Collision& c) override {
        if (!c.other->CompareTag("Player")) return;
        auto* body = GetObject().Get<RigidBody2D>();
        // A frozen body passes through solids but still meets zones, so the arrow gets no second
        // hit while it sits inside the swordsman, yet stays listed in the zone around it.
        body->SetFreezePosition(true);
        body->SetFreezeRotation(true);
        GetObject().SetParent(c.other);
    }
};

// The keys of extra are merged in last, so they add fields such as offset or mask and would
// replace one set here.
json Box(float w, float h, bool trigger = false, json extra = json::object()) {
    json c = {{"class", "BoxCollider2D"}, {"size", {w, h}}, {"isTrigger", trigger}};
    c.update(extra);
    return c;
}

json Circle(float radius, bool trigger = false) {
    return {{"class", "CircleCollider2D"}, {"radius", radius}, {"isTrigger", trigger}};
}

json Body(const char* type, json extra = json::object()) {
    json c = {{"class", "RigidBody2D"}, {"bodyType", type}};
    c.update(extra);
    return c;
}

json Recording() {
    return {{"class", "Recorder"}};
}

// A flying arrow: dynamic, not turning, a thin box along +x.
json ArrowParts(json extra = json::object()) {
    // The extra fields go to the box, not to the body: the filter test passes category and mask
    // this way.
    return json::array(
        {Body("dynamic", {{"freezeRotation", true}}), Box(0.5f, 0.1f, false, extra), Recording()});
}

// Runs the real engine on a scene folder of its own; the test writes the prefabs it spawns.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        // mkdtemp writes the unique name over the X's, so the pattern has to be a writable string;
        // dir_ copies the result.
        std::string pattern = (fs::temp_directory_path() / "vorrel-physics-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "prefabs");
        // The scene to boot is empty, so the notes hold nothing but what a test puts into the
        // world itself.
        WriteJson(dir_ / "scenes" / "Field.json", {{"objects", json::array()}});
        Recorder::notes = &notes_;
        // Prefabs name their components by class, so both test behaviours are registered under the
        // names the JSON uses.
        bare_ = std::make_unique<engine::BareEngine>(dir_.string(), [](engine::Registry& registry) {
            registry.Class<Recorder>("Recorder");
            registry.Class<Sticker>("Sticker");
        });
        engine_ = &bare_->Get();
        engine_->GetLog().AddSink([this](std::string_view line) { log_.emplace_back(line); });
        // A fatal ASSERT returns from its function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_TRUE(engine_->Boot("Field"));
    }
    ~PhysicsTest() override {
        // The engine goes first, by hand: members die in reverse order of declaration, so notes_
        // and log_ would otherwise be gone while the recorders and the log sink still refer to
        // them.
        bare_.reset();
        Recorder::notes = nullptr;
        fs::remove_all(dir_);
    }

    // The temporary stream closes at the end of the statement, so the file is complete before
    // Instantiate reads it.
    static void WriteJson(const fs::path& path, const json& j) { std::ofstream(path) << j.dump(2); }

    // Spawns a one-object prefab made of these components.
    Object* Spawn(const std::string& name, json components, Vec2 at, float degrees = 0,
                  const std::string& tag = "") {
        // The counter gives each spawn its own file, while the object keeps the plain name that
        // the notes show: a second "Zone" may be Zone2.json and still reports as "Zone".
        const std::string prefab = name + std::to_string(prefabs_++);
        json object = {{"name", name}, {"tag", tag}, {"components", std::move(components)}};
        WriteJson(dir_ / "prefabs" / (prefab + ".json"), {{"objects", json::array({object})}});
        Object* o = engine_->GetWorld().Instantiate(prefab, {at.x, at.y, 0}, degrees);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    // One frame is one physics step of 1/60 s: a velocity of 3 moves a body 0.05 a frame, and
    // Run(60) is one second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->RunFrame({});
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Note& n : notes_) out.push_back(n.text);
        return out;
    }
    // Capping first at the size gives an empty list when fewer notes came than expected, where a
    // start past the end would be undefined.
    std::vector<std::string> TextsSince(size_t first) const {
        const auto all = Texts();
        return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
    }
    int Count(const std::string& text) const {
        return static_cast<int>(
            std::count_if(notes_.begin(), notes_.end(), [&](const Note& n) { return n.text == text; }));
    }
    // Gives the frame of the first matching note, or -1 if there is none.
    long long FrameOf(const std::string& text) const {
        for (const Note& n : notes_)
            if (n.text == text) return n.frame;
        return -1;
    }
    // Names of the objects whose colliders the object's first collider touches now, sorted.
    std::vector<std::string> Touching(const Object& o) const {
        std::vector<std::string> out;
        for (Collider2D* c : engine_->Physics().Touching(*o.Get<Collider2D>()))
            out.push_back(c->GetObject().Name());
        // The physics gives the colliders in its own order; sorting lets tests compare with a
        // fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path dir_;
    std::unique_ptr<engine::BareEngine> bare_;
    engine::Engine* engine_ = nullptr;
    std::vector<Note> notes_;
    std::vector<std::string> log_;
    int prefabs_ = 0;
};

using Strings = std::vector<std::string>;

// For pairs whose order is Box2D's own (two solids, or two different contacts in one step).
Strings Sorted(Strings s) {
    std::sort(s.begin(), s.end());
    return s;
}

// --- trigger zones ------------------------------------------------------------------------------

struct Flight {
    const char* name;
    bool circleZone;  // a circle of radius 1, else a 2 x 2 box, both at the origin
    float zoneScale;  // the zone object's scale
    Vec2 start;
    float degrees;  // the arrow's angle (its box lies along it)
    Vec2 velocity;
    int enterFrame;  // counted from the launch (-1: never)
    int exitFrame;
};

// The arrow's box is 0.5 x 0.1 and moves 0.05 a frame. Box2D gives polygons a skin of 0.01, so a box
// overlaps a box while they are less than 0.02 apart (a circle has no skin). A change is seen when
// the next step begins, so it is reported one frame after the step that made it: straight across,
// the tip is within 0.02 of the edge at -1 after step 35 and the tail clears +1.02 after step 86.
const Flight kFlights[] = {
    {"straight across", false, 1, {-3, 0}, 0, {3, 0}, 36, 87},
    {"falling through, turned upright", false, 1, {0, 3}, 90, {0, -3}, 36, 87},
    {"grazing the top edge", false, 1, {-3, 1.04f}, 0, {3, 0}, 36, 87},
    {"passing just above", false, 1, {-3, 1.2f}, 0, {3, 0}, -1, -1},
    {"through a circle zone scaled by 2", true, 2, {-3, 0}, 0, {3, 0}, 16, 107},
};

// Works out the other rows as above. Grazing: the arrow's underside is at 1.04 - 0.05 = 0.99,
// below the zone's top at 1; just above: 1.15, beyond the 1.02 that counts as touching. The scaled
// circle has radius 2 and the box's skin adds 0.01: the tip passes -2.01 in step 15 and the tail
// passes 2.01 in step 106, reported at 16 and 107.
TEST_F(PhysicsTest, ZoneReportsEnterAndLeaveOfABodyFlyingThrough) {
    for (const Flight& f : kFlights) {
        SCOPED_TRACE(f.name);
        notes_.clear();
        Object* zone = Spawn("Zone", {f.circleZone ? Circle(1, true) : Box(2, 2, true), Recording()}, {0, 0});
        // The scale is set after the prefab is in the world, so the shape has to follow a change
        // and not just its first size.
        zone->SetLocalScale({f.zoneScale, f.zoneScale, 1});
        Object* arrow = Spawn("Arrow", ArrowParts(), f.start, f.degrees, "Arrow");
        arrow->Get<RigidBody2D>()->SetVelocity(f.velocity);
        // Two seconds at speed 3 are 6 units, which carries the arrow from one side of the zone to
        // the other.
        Run(120);

        if (f.enterFrame < 0) {
            EXPECT_EQ(Texts(), Strings{});
        } else {
            // The order counts here: the zone is told before the arrow. Pairs of solids have no
            // such order and go through Sorted.
            EXPECT_EQ(Texts(), (Strings{"Zone enter Arrow", "Arrow enter Zone", "Zone exit Arrow",
                                        "Arrow exit Zone"}));
            const long long launch = engine_->GetWorld().Frame() - 120;
            EXPECT_EQ(FrameOf("Zone enter Arrow") - launch, f.enterFrame);
            EXPECT_EQ(FrameOf("Zone exit Arrow") - launch, f.exitFrame);
            EXPECT_EQ(FrameOf("Arrow enter Zone"), FrameOf("Zone enter Arrow"));
        }
        // The body moved its object, and kept the authored angle exactly.
        EXPECT_NEAR(arrow->Position().x, f.start.x + 2 * f.velocity.x, 1e-3);
        EXPECT_NEAR(arrow->Position().y, f.start.y + 2 * f.velocity.y, 1e-3);
        EXPECT_EQ(arrow->Rotation(), f.degrees);
        engine_->GetWorld().Destroy(zone);
        engine_->GetWorld().Destroy(arrow);
        // One frame carries out the removals, so the next row starts in an empty field; the leave
        // notes it brings are cleared there.
        Run(1);
    }
}

enum class Removed { Arrow, ArrowsParent, Zone };

// Whichever side is removed, both must hear of the leave, the removed object included, and in the
// same frame as the removal. Destroying the holder takes the arrow with it, which has to count as
// the arrow leaving.
TEST_F(PhysicsTest, RemovingAnObjectInsideAZoneCountsAsLeavingItOnce) {
    for (const Removed removed : {Removed::Arrow, Removed::ArrowsParent, Removed::Zone}) {
        SCOPED_TRACE(static_cast<int>(removed));
        notes_.clear();
        Object* zone = Spawn("Zone", {Box(2, 2, true), Recording()}, {0, 0});
        Object* holder = Spawn("Holder", json::array(), {0.5f, 0});
        Object* arrow = Spawn("Arrow", ArrowParts(), {0.2f, 0}, 0, "Arrow");
        arrow->SetParent(holder);
        Run(5);
        ASSERT_EQ(Texts(), (Strings{"Zone enter Arrow", "Arrow enter Zone"}));

        // For the holder as for the arrow it is the zone that stays behind, since the arrow goes
        // in both cases.
        Object* gone = removed == Removed::Zone ? zone : removed == Removed::Arrow ? arrow : holder;
        Object* stays = removed == Removed::Zone ? arrow : zone;
        engine_->GetWorld().Destroy(gone);
        Run(1);
        EXPECT_EQ(TextsSince(2), (Strings{"Zone exit Arrow", "Arrow exit Zone"}));
        EXPECT_EQ(FrameOf("Zone exit Arrow"), engine_->GetWorld().Frame());
        EXPECT_EQ(Touching(*stays), Strings{});
        Run(10);
        EXPECT_EQ(notes_.size(), 4u) << "Box2D's own end of the contact is not reported again";
        // What was removed is freed by now; the arrow goes with its holder.
        engine_->GetWorld().Destroy(stays);
        if (gone != holder) engine_->GetWorld().Destroy(holder);
        Run(1);
    }
}

TEST_F(PhysicsTest, InactiveObjectsLeaveZonesAndComeBack) {
    Spawn("Zone", {Box(2, 2, true), Recording()}, {0, 0});
    Object* arrow = Spawn("Arrow", ArrowParts(), {0, 0}, 0, "Arrow");
    Run(3);
    arrow->SetActive(false);
    Run(3);
    arrow->SetActive(true);
    Run(3);
    engine_->GetWorld().Destroy(arrow);
    Run(3);
    EXPECT_EQ(Texts(),
              (Strings{"Zone enter Arrow", "Arrow enter Zone", "Zone exit Arrow", "Arrow exit Zone",
                       "Zone enter Arrow", "Arrow enter Zone", "Zone exit Arrow", "Arrow exit Zone"}));
    // The arrow is switched off after frame 3 and on again after frame 6, so its leave and its
    // return are each told in the first frame after the change.
    EXPECT_EQ(notes_[2].frame, 4);
    EXPECT_EQ(notes_[4].frame, 7);
}

// Switching the arrow off has already reported the leave, so destroying it afterwards must not
// report a second one.
TEST_F(PhysicsTest, ADestroyedInactiveObjectReportsNothingMore) {
    Spawn("Zone", {Box(2, 2, true), Recording()}, {0, 0});
    Object* arrow = Spawn("Arrow", ArrowParts(), {0, 0}, 0, "Arrow");
    Run(2);
    arrow->SetActive(false);
    Run(2);
    engine_->GetWorld().Destroy(arrow);
    Run(2);
    EXPECT_EQ(Texts(),
              (Strings{"Zone enter Arrow", "Arrow enter Zone", "Zone exit Arrow", "Arrow exit Zone"}));
}

// --- a stuck arrow ------------------------------------------------------------------------------

// The swordsman (a kinematic body) stands between two zones; an arrow from the right sticks in him.
class StuckArrowTest : public PhysicsTest {
  protected:
    // The body spans -0.3 to 0.3 and the zones begin where it ends: 0.3 to 1.8 on the right, -1.8
    // to -0.3 on the left. The arrow's tip starts at 2.75 and needs 2.45 / 0.05 = 49 frames to
    // reach him, so 60 frames leave it stuck, its centre near 0.55, inside the right zone.
    StuckArrowTest() {
        player = Spawn("Player", {Body("kinematic"), Box(0.6f, 1.0f), Recording()}, {0, 0}, 0, "Player");
        right = Spawn("HitRight", {Box(1.5f, 1.0f, true), Recording()}, {1.05f, 0});
        left = Spawn("HitLeft", {Box(1.5f, 1.0f, true), Recording()}, {-1.05f, 0});
        json parts = ArrowParts();
        parts.push_back({{"class", "Sticker"}});
        arrow = Spawn("Arrow", parts, {3, 0}, 180, "Arrow");
        arrow->Get<RigidBody2D>()->SetVelocity({-3, 0});
        Run(60);
    }
    Object* player;
    Object* right;
    Object* left;
    Object* arrow;
};

TEST_F(StuckArrowTest, StaysListedInItsZoneAndNoLongerMeetsTheBody) {
    ASSERT_EQ(Texts().size(), 4u);
    EXPECT_EQ(TextsSince(0).at(0), "HitRight enter Arrow");
    EXPECT_EQ(TextsSince(0).at(1), "Arrow enter HitRight");
    EXPECT_EQ(Sorted(TextsSince(2)), (Strings{"Arrow hit Player", "Player hit Arrow"}));
    ASSERT_EQ(arrow->Parent(), player);
    EXPECT_NEAR(arrow->Position().x, 0.55, 0.06);  // its tip at the swordsman's right side
    const float stuckX = arrow->Position().x;

    // Ten seconds of rest would show a contact that flickers or a position that creeps; the place
    // is compared exactly for that reason.
    Run(600);
    EXPECT_EQ(notes_.size(), 4u) << "no leave, and no second hit while it sits inside him";
    EXPECT_EQ(Touching(*arrow), Strings{"HitRight"});
    EXPECT_EQ(Touching(*right), Strings{"Arrow"});
    EXPECT_EQ(arrow->Position().x, stuckX);
    EXPECT_EQ(arrow->Get<RigidBody2D>()->Velocity().x, 0);
}

TEST_F(StuckArrowTest, TurnsWithTheMirroredSwordsmanIntoTheOtherZone) {
    ASSERT_EQ(arrow->Parent(), player);
    const float stuckX = arrow->Position().x;
    const size_t before = notes_.size();

    // A scale of -1 on the parent at the origin carries the arrow from about 0.55 to -0.55. The
    // zones are not his children and stay put, so the arrow leaves one and enters the other.
    player->SetLocalScale({-1, 1, 1});
    Run(2);
    EXPECT_EQ(Sorted(TextsSince(before)), (Strings{"Arrow enter HitLeft", "Arrow exit HitRight",
                                                   "HitLeft enter Arrow", "HitRight exit Arrow"}));
    EXPECT_NEAR(arrow->Position().x, -stuckX, 1e-5);

    Run(600);
    EXPECT_EQ(notes_.size(), before + 4) << "stays in the left zone while he faces left";
    EXPECT_EQ(Touching(*arrow), Strings{"HitLeft"});

    // Turning back and rising by 0.3 in the same frame must both reach the arrow. The zones reach
    // up to 0.5, so at 0.3 it is still inside the right one.
    player->SetLocalScale({1, 1, 1});
    player->SetLocalPosition({0, 0.3f, 0});
    Run(2);
    EXPECT_EQ(Touching(*arrow), Strings{"HitRight"});
    EXPECT_NEAR(arrow->Position().x, stuckX, 1e-5);
    EXPECT_NEAR(arrow->Position().y, 0.3f, 1e-5);
}

// The arrow is placed by hand 0.05 further each frame, through a wall from -0.1 to 0.1 and a zone
// from 1.5 to 2.5. The last placement is -2 + 0.05 * 99 = 2.95; had the velocity of 3 counted as
// well, the last step would have ended at 3.0.
TEST_F(PhysicsTest, FrozenBodyPassesSolidsButStillMeetsZones) {
    Spawn("Wall", {Box(0.2f, 4), Recording()}, {0, 0});
    Spawn("Zone", {Box(1, 1, true), Recording()}, {2, 0});
    Object* arrow = Spawn("Arrow", ArrowParts(), {-2, 0}, 0, "Arrow");
    arrow->Get<RigidBody2D>()->SetFreezePosition(true);
    arrow->Get<RigidBody2D>()->SetVelocity({3, 0});
    for (int i = 0; i < 100; ++i) {
        arrow->SetPosition({-2 + 0.05f * static_cast<float>(i), 0, 0});
        Run(1);
        if (arrow->Position().x > -0.1f && arrow->Position().x < 0.1f) {
            EXPECT_EQ(Touching(*arrow), Strings{}) << "inside the wall at " << arrow->Position().x;
        }
    }
    EXPECT_EQ(Texts(),
              (Strings{"Zone enter Arrow", "Arrow enter Zone", "Zone exit Arrow", "Arrow exit Zone"}));
    EXPECT_NEAR(arrow->Position().x, 2.95f, 1e-5) << "the game's placement, not the velocity, moves it";
}

// --- solid contacts -----------------------------------------------------------------------------

TEST_F(PhysicsTest, SolidContactIsReportedOnceAtItsStart) {
    Spawn("Wall", {Box(0.2f, 4), Recording()}, {0, 0});
    Object* arrow = Spawn("Arrow", ArrowParts(), {-3, 0}, 0, "Arrow");
    RigidBody2D* body = arrow->Get<RigidBody2D>();
    body->SetVelocity({3, 0});
    Run(120);
    EXPECT_EQ(Sorted(Texts()), (Strings{"Arrow hit Wall", "Wall hit Arrow"}));
    // Its tip reaches the wall's face (-0.1) when its centre is at -0.35: after 2.65 / 3 s.
    EXPECT_NEAR(FrameOf("Arrow hit Wall"), 53, 1);
    EXPECT_NEAR(arrow->Position().x, -0.35, 0.03);

    for (int i = 0; i < 60; ++i) {
        body->SetVelocity({3, 0});  // pressing on: still the same contact
        Run(1);
    }
    EXPECT_EQ(notes_.size(), 2u);
    EXPECT_EQ(Touching(*arrow), Strings{"Wall"});

    // Thirty frames back take the arrow 1.5 away from the wall, which ends the contact; sixty
    // forward are more than enough to meet it again.
    body->SetVelocity({-3, 0});
    Run(30);
    body->SetVelocity({3, 0});
    Run(60);
    EXPECT_EQ(Sorted(TextsSince(2)), (Strings{"Arrow hit Wall", "Wall hit Arrow"}))
        << "a new contact, a new report";
}

struct Filtering {
    const char* name;
    int arrowCategory, arrowMask;
    int otherCategory, otherMask;
    bool otherTrigger, otherDynamic;
    const char* expected;  // what the arrow is told, or nothing
};

// Box2D lets two shapes meet if each one's mask contains the other's category. Arrows have
// category 0x0002 and mask 0xFFFD, and 0xFFFD & 0x0002 is 0, so they pass each other. Two rows
// shut out one side at a time, which shows that a single refusal is enough.
const Filtering kFilterings[] = {
    {"defaults meet", 0x0001, 0xFFFF, 0x0001, 0xFFFF, false, false, "Arrow hit Other"},
    {"arrows pass each other", 0x0002, 0xFFFD, 0x0002, 0xFFFD, false, true, nullptr},
    {"an arrow meets the tree", 0x0002, 0xFFFD, 0x0001, 0xFFFF, false, false, "Arrow hit Other"},
    {"a body whose mask leaves arrows out", 0x0002, 0xFFFF, 0x0001, 0xFFFD, false, false, nullptr},
    {"an arrow whose mask leaves the body out", 0x0002, 0x0002, 0x0001, 0xFFFF, false, true, nullptr},
    {"a zone open to arrows", 0x0002, 0xFFFD, 0x0004, 0xFFFF, true, false, "Arrow enter Other"},
    {"a zone closed to arrows", 0x0002, 0xFFFF, 0x0004, 0x0001, true, false, nullptr},
};

TEST_F(PhysicsTest, CategoryAndMaskDecideWhatMeets) {
    for (const Filtering& f : kFilterings) {
        SCOPED_TRACE(f.name);
        notes_.clear();
        json other = {Box(1, 1, f.otherTrigger, {{"category", f.otherCategory}, {"mask", f.otherMask}}),
                      Recording()};
        // Without a RigidBody2D the collider sits on a static body, so this decides whether the
        // arrow meets something fixed or something that can move.
        if (f.otherDynamic) other.push_back(Body("dynamic"));
        Object* target = Spawn("Other", other, {0, 0});
        Object* arrow =
            Spawn("Arrow", ArrowParts({{"category", f.arrowCategory}, {"mask", f.arrowMask}}), {-2, 0});
        arrow->Get<RigidBody2D>()->SetVelocity({3, 0});
        // Ninety frames are 4.5 units, from -2 to 2.5, right through a zone that ends at 0.5. An
        // open zone therefore gives four notes, enter and exit for both sides, and a solid two,
        // one hit for each.
        Run(90);
        const int told = f.expected ? Count(f.expected) : 0;
        EXPECT_EQ(told, f.expected ? 1 : 0);
        EXPECT_EQ(static_cast<int>(notes_.size()), f.expected ? (f.otherTrigger ? 4 : 2) : 0)
            << ::testing::PrintToString(Texts());
        engine_->GetWorld().Destroy(target);
        engine_->GetWorld().Destroy(arrow);
        Run(1);
    }
}

// --- transforms ---------------------------------------------------------------------------------

struct Mirroring {
    float scaleX, degrees;  // of the parent at (1, 0)
    Vec2 expected;          // where the child's shape (local (2, 0), offset (0.5, 0)) lands
};

// The parent's scale applies before its turn. In the third row the shape's 2 + 0.5 = 2.5 along x
// becomes -2.5, a turn of 90 degrees makes that (0, -2.5), and the parent's place gives (1, -2.5).
const Mirroring kMirrorings[] = {
    {1, 0, {3.5f, 0}},
    {-1, 0, {-1.5f, 0}},
    {-1, 90, {1, -2.5f}},
    {1, 90, {1, 2.5f}},
};

TEST_F(PhysicsTest, ShapesOfAMirroredParentsChildLandInTheMirroredPlace) {
    // Probes at every row's place, and where a mirrored body with an unmirrored offset would be.
    std::vector<Vec2> places{{-0.5f, 0}, {-1, 0}};
    for (const Mirroring& m : kMirrorings) places.push_back(m.expected);
    // The pad is kinematic, and Box2D makes contacts if at least one body is dynamic, so the
    // probes have to be. They stay for all rows, so a pad in a wrong place touches another probe
    // or none.
    std::vector<Object*> probes;
    for (size_t i = 0; i < places.size(); ++i)
        probes.push_back(
            Spawn("Probe" + std::to_string(i), {Body("dynamic"), Circle(0.05f), Recording()}, places[i]));

    for (const Mirroring& m : kMirrorings) {
        SCOPED_TRACE(::testing::Message() << "scale " << m.scaleX << ", " << m.degrees << " degrees");
        Object* rig = Spawn("Rig", json::array(), {1, 0}, m.degrees);
        rig->SetLocalScale({m.scaleX, 1, 1});
        Object* pad = Spawn(
            "Pad", {Body("kinematic"), Box(0.4f, 0.4f, true, {{"offset", {0.5f, 0}}}), Recording()}, {0, 0});
        pad->SetParent(rig, false);
        // This local place, not the one given to Spawn, is where the pad stands under the rig.
        pad->SetLocalPosition({2, 0, 0});
        Run(2);
        // The expected places were copied into the list, so comparing floats exactly finds the
        // row's own probe, past the two decoys at the front.
        const size_t at = std::find_if(places.begin(), places.end(),
                                       [&](Vec2 p) { return p.x == m.expected.x && p.y == m.expected.y; }) -
                          places.begin();
        EXPECT_EQ(Touching(*pad), Strings{probes[at]->Name()});
        engine_->GetWorld().Destroy(rig);
        Run(1);
    }
}

// The pad covers 0.5 to 2.5 at first and -0.5 to 1.5 once its offset is mirrored about x = 1. The
// centre probe is inside both times and must get no exit and enter from the reshaping; the east
// and west ones change places.
TEST_F(PhysicsTest, MirroringAtRunTimeReshapesWithoutLosingTheOverlap) {
    Object* rig = Spawn("Rig", json::array(), {1, 0});
    // A wide zone whose offset puts it across the parent's origin: mirrored, it still covers (1, 0).
    Object* pad = Spawn("Pad", {Box(2, 0.4f, true, {{"offset", {0.5f, 0}}}), Recording()}, {1, 0});
    pad->SetParent(rig);
    Spawn("Centre", {Body("dynamic"), Circle(0.05f), Recording()}, {1, 0});
    Spawn("East", {Body("dynamic"), Circle(0.05f), Recording()}, {2.3f, 0});
    Spawn("West", {Body("dynamic"), Circle(0.05f), Recording()}, {-0.3f, 0});
    Run(2);
    EXPECT_EQ(Touching(*pad), (Strings{"Centre", "East"}));
    const size_t before = notes_.size();

    rig->SetLocalScale({-1, 1, 1});
    Run(2);
    EXPECT_EQ(Touching(*pad), (Strings{"Centre", "West"}));
    EXPECT_EQ(Sorted(TextsSince(before)),
              (Strings{"East exit Pad", "Pad enter West", "Pad exit East", "West enter Pad"}))
        << "the probe at the centre never left";
}

// The velocity is in world units: (1, 0.5) for a second must move the child by just that, though
// its parent is turned, mirrored and stretched. The new place has to be converted back into the
// parent's terms each frame, or the scale of 2 would show in y.
TEST_F(PhysicsTest, DynamicChildOfATurnedMirroredParentMovesInWorldTerms) {
    Object* rig = Spawn("Rig", json::array(), {1, 1}, 30);
    rig->SetLocalScale({-1, 2, 1});
    Object* child = Spawn("Child", {Body("dynamic"), Circle(0.1f)}, {0, 0});
    child->SetParent(rig, false);
    child->SetLocalPosition({0.5f, 0.25f, 0});
    const engine::Vec3 start = child->Position();
    child->Get<RigidBody2D>()->SetVelocity({1, 0.5f});
    Run(60);
    EXPECT_NEAR(child->Position().x, start.x + 1, 1e-4);
    EXPECT_NEAR(child->Position().y, start.y + 0.5f, 1e-4);
    EXPECT_EQ(child->Parent(), rig);
}

// --- bodies -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, GravityScalePullsOnlyTheBodiesThatAskForIt) {
    for (const float scale : {0.0f, 1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Object* o = Spawn("Faller", {Body("dynamic", {{"gravityScale", scale}}), Circle(0.1f)}, {0, 0});
        // At scale 1 the sum below gives 9.81 * 3660 / 7200, a fall of about 4.987, where the
        // smooth formula would give 4.905; the tolerance of 0.001 tells them apart.
        Run(60);
        // Box2D's semi-implicit steps: y after n steps is -g h^2 n (n + 1) / 2.
        EXPECT_NEAR(o->Position().y, -9.81 * scale * 60 * 61 / 2 / 3600, 1e-3);
        engine_->GetWorld().Destroy(o);
        Run(1);
    }
}

TEST_F(PhysicsTest, VelocitySetBeforeTheBodyExistsIsKept) {
    // Built by hand instead of through Spawn, so that the test chooses when OnCreated runs. Until
    // then the component itself has to hold the velocity, give it back when asked, and pass it on
    // to the body.
    Object* o = engine_->GetWorld().CreateObject("Late");
    auto* body = o->Add<RigidBody2D>();
    body->SetVelocity({1.5f, -0.5f});
    EXPECT_EQ(body->Velocity().x, 1.5f);
    auto* circle = o->Add<engine::CircleCollider2D>();
    body->OnCreated();
    circle->OnCreated();
    ASSERT_TRUE(body->InWorld());
    ASSERT_TRUE(circle->InWorld());
    Run(60);
    EXPECT_NEAR(o->Position().x, 1.5, 1e-4);
    EXPECT_NEAR(o->Position().y, -0.5, 1e-4);
}

TEST_F(PhysicsTest, ColliderCreatedBeforeItsBodyMovesOntoIt) {
    Spawn("Zone", {Box(2, 2, true), Recording()}, {0, 0});
    Object* o = engine_->GetWorld().CreateObject("Late");
    auto* box = o->Add<engine::BoxCollider2D>();
    o->Add<Recorder>();
    box->OnCreated();  // no body yet: it sits on the object's own static body
    auto* body = o->Add<RigidBody2D>();
    // From here the collider has to leave the static body for this one. Had it stayed behind, it
    // would never fly out of the zone and the two exit notes would be missing.
    body->OnCreated();
    body->SetVelocity({0, 3});
    Run(60);
    EXPECT_NEAR(o->Position().y, 3, 1e-4) << "the collider rides on the dynamic body";
    EXPECT_EQ(Texts(), (Strings{"Zone enter Late", "Late enter Zone", "Zone exit Late", "Late exit Zone"}));
}

// An unknown bodyType falls back to dynamic and leaves a line in the log, which the fixture's sink
// collected.
TEST_F(PhysicsTest, BodyFieldsComeFromTheSceneFile) {
    Object* o = Spawn("Odd", {Body("wobbly"), Circle(0.1f)}, {0, 0});
    EXPECT_EQ(o->Get<RigidBody2D>()->BodyType(), RigidBody2D::Type::Dynamic);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "Unknown bodyType \"wobbly\" on object \"Odd\""),
              log_.end());
    Object* k = Spawn(
        "Kin", {Body("kinematic", {{"freezeRotation", true}, {"gravityScale", 2}}), Circle(0.1f)}, {0, 0});
    const RigidBody2D& kb = *k->Get<RigidBody2D>();
    EXPECT_EQ(kb.BodyType(), RigidBody2D::Type::Kinematic);
    EXPECT_TRUE(kb.FreezeRotation());
    EXPECT_EQ(kb.GravityScale(), 2);
    // Gravity scale 2 would pull a dynamic body down about 5 units in this half second or so less;
    // the kinematic one must stay at exactly 0.
    Run(30);
    EXPECT_EQ(k->Position().y, 0) << "a kinematic body follows its object, not gravity";
}

// Unlike Destroy, a change of scene takes the old pair away with no leave notes. The new scene
// uses the same object names, so the count of notes and the frame tell the two pairs apart.
TEST_F(PhysicsTest, SceneChangeDropsEveryBodyWithoutReporting) {
    json zone = {{"name", "Zone"}, {"components", {Box(2, 2, true), Recording()}}};
    json arrow = {{"name", "Arrow"}, {"position", {0.5f, 0, 0}}, {"components", ArrowParts()}};
    WriteJson(dir_ / "scenes" / "Other.json", {{"objects", json::array({zone, arrow})}});
    Spawn("Zone", {Box(2, 2, true), Recording()}, {0, 0});
    Spawn("Arrow", ArrowParts(), {0, 0}, 0, "Arrow");
    Run(2);
    ASSERT_EQ(notes_.size(), 2u);
    engine_->GetWorld().LoadScene("Other");
    Run(3);
    EXPECT_EQ(TextsSince(2), (Strings{"Zone enter Arrow", "Arrow enter Zone"}))
        << "only the new scene's pair";
    // Two frames ran in the old scene, so with the count going on, frame 3 is the first after
    // LoadScene.
    EXPECT_EQ(notes_[2].frame, 3);
}

}  // namespace
