// The broad phase against brute force: many boxes of very different sizes (specks, tools,
// a room-sized one), turned and not, some moving far and fast, some growing until the grid
// changes its cells, colliders switched off and on. After every step the contacts that
// enter and exit events describe must be exactly the pairs that overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/physics/bounds_grid.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

using namespace eng;

namespace {

using PairSet = std::set<std::pair<int, int>>;

// Keeps the set of contacts its events describe, by box number (each pair once).
struct ContactBook : Component {
    PairSet* book;
    int id;
    ContactBook(PairSet* b, int i) : book(b), id(i) {}
    int idOf(BoxCollider2D& other) { return other.getComponent<ContactBook>()->id; }
    void onTriggerEnter(BoxCollider2D& other) override {
        int o = idOf(other);
        if (id < o) {
            EXPECT_TRUE(book->insert({id, o}).second) << "second enter " << id << "," << o;
        }
    }
    void onTriggerExit(BoxCollider2D& other) override {
        int o = idOf(other);
        if (id < o) {
            EXPECT_EQ(book->erase({id, o}), 1u) << "exit without enter " << id << "," << o;
        }
    }
};

struct Box {
    GameObject* object;
    BoxCollider2D* collider;
    Vec2 velocity;
};

PairSet overlapping(const std::vector<Box>& boxes) {
    PairSet pairs;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const BoxCollider2D& a = *boxes[i].collider;
            const BoxCollider2D& b = *boxes[j].collider;
            if (!a.enabled() || !b.enabled() || !(a.isTrigger() || b.isTrigger())) continue;
            const GameObject& oa = a.gameObject();
            const GameObject& ob = b.gameObject();
            if (!oa.activeInHierarchy() || !ob.activeInHierarchy()) continue;
            if (&oa == &ob || oa.isAncestorOf(ob) || ob.isAncestorOf(oa)) continue;
            if (a.worldBox().overlaps(b.worldBox())) pairs.insert({static_cast<int>(i), static_cast<int>(j)});
        }
    return pairs;
}

TEST(BroadPhase, FindsExactlyTheOverlappingPairsWhateverTheSizesAndMoves) {
    PairSet book;  // before the world, which sends exits into it while tearing down
    World world;
    Random random(11);
    std::vector<Box> boxes;
    for (int i = 0; i < 300; ++i) {
        GameObject& object = world.createObject("Box");
        object.setLocalPosition({random.range(-40.f, 40.f), random.range(-40.f, 40.f), 0});
        if (i % 3 == 0) object.setLocalRotation(random.range(0.f, 180.f));
        auto& collider = object.addComponent<BoxCollider2D>();
        float size = i % 50 == 0 ? 60.f : i % 7 == 0 ? 0.05f : random.range(0.5f, 3.f);
        collider.setSize({size * random.range(0.5f, 1.5f), size});
        collider.setTrigger(i % 4 != 0);
        object.addComponent<ContactBook>(&book, i);
        Vec2 velocity = i % 5 == 0 ? Vec2{random.range(-2.f, 2.f), random.range(-2.f, 2.f)} : Vec2{};
        boxes.push_back({&object, &collider, velocity});
    }
    for (int step = 0; step < 120; ++step) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            Box& b = boxes[i];
            Vec3 p = b.object->localPosition();
            if (p.x < -45 || p.x > 45) b.velocity.x = -b.velocity.x;
            if (p.y < -45 || p.y > 45) b.velocity.y = -b.velocity.y;
            b.object->setLocalPosition({p.x + b.velocity.x, p.y + b.velocity.y, 0});
            if (step == 40 && i % 2 == 0) b.collider->setSize(b.collider->size() * 12);  // most boxes grow
            if (step == 80 && i % 2 == 0) b.collider->setSize(b.collider->size() * (1 / 12.f));
            if (step % 10 == 0 && i % 11 == 0) b.collider->setEnabled(!b.collider->enabled());
        }
        world.physics().step(Time::kFixedDeltaTime);
        PairSet expected = overlapping(boxes);
        ASSERT_EQ(book, expected) << "after step " << step;
        ASSERT_EQ(world.physics().contactCount(), expected.size());
    }
}

// Boxes that move only because what carries them moves, boxes whose shape or trigger flag is
// set while they stand still, carriers switched off and on, boxes handed from one carrier to
// another, and steps in which nothing changes at all.
TEST(BroadPhase, FindsExactlyTheOverlappingPairsWhenCarriersMoveAndShapesChange) {
    PairSet book;
    World world;
    Random random(5);
    std::vector<GameObject*> carriers;
    std::vector<Vec2> carrierVelocity;
    for (int i = 0; i < 12; ++i) {
        GameObject& carrier = world.createObject("Carrier");
        carrier.setLocalPosition({random.range(-20.f, 20.f), random.range(-20.f, 20.f), 0});
        if (i % 3 == 0) carrier.addComponent<BoxCollider2D>().setSize({4, 4});  // pairs with others, never its own
        carriers.push_back(&carrier);
        carrierVelocity.push_back({random.range(-0.5f, 0.5f), random.range(-0.5f, 0.5f)});
    }
    std::vector<Box> boxes;
    for (GameObject* carrier : carriers)
        if (auto* collider = carrier->getComponent<BoxCollider2D>()) {
            carrier->addComponent<ContactBook>(&book, static_cast<int>(boxes.size()));
            boxes.push_back({carrier, collider, {}});
        }
    for (int i = 0; i < 150; ++i) {
        GameObject* carrier = i % 3 == 0 ? nullptr : carriers[static_cast<std::size_t>(i) % carriers.size()];
        GameObject& object = world.createObject("Box", carrier);
        object.setLocalPosition({random.range(-6.f, 6.f), random.range(-6.f, 6.f), 0});
        if (i % 4 == 0) object.setLocalRotation(random.range(0.f, 90.f));
        auto& collider = object.addComponent<BoxCollider2D>();
        collider.setSize({random.range(0.5f, 2.f), random.range(0.5f, 2.f)});
        collider.setTrigger(i % 5 != 0);
        object.addComponent<ContactBook>(&book, static_cast<int>(boxes.size()));
        boxes.push_back({&object, &collider, {}});
    }
    for (int step = 0; step < 150; ++step) {
        const bool still = step % 10 >= 7;  // three steps in ten change nothing
        if (!still) {
            for (std::size_t i = 0; i < carriers.size(); ++i) {
                Vec3 p = carriers[i]->localPosition();
                if (p.x < -25 || p.x > 25) carrierVelocity[i].x = -carrierVelocity[i].x;
                if (p.y < -25 || p.y > 25) carrierVelocity[i].y = -carrierVelocity[i].y;
                carriers[i]->setLocalPosition({p.x + carrierVelocity[i].x, p.y + carrierVelocity[i].y, 0});
                if (i % 4 == 1) carriers[i]->setLocalRotation(carriers[i]->localRotation() + 7);
            }
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                BoxCollider2D& c = *boxes[i].collider;
                if ((step + i) % 17 == 0) c.setTrigger(!c.isTrigger());
                if ((step + i) % 13 == 0) c.setOffset({random.range(-1.f, 1.f), random.range(-1.f, 1.f)});
                if ((step + i) % 23 == 0) c.setSize(c.size() * (step % 2 == 0 ? 1.5f : 1 / 1.5f));
            }
            if (step % 20 == 4) carriers[static_cast<std::size_t>(step / 20) % carriers.size()]->setActive(false);
            if (step % 20 == 14) carriers[static_cast<std::size_t>(step / 20) % carriers.size()]->setActive(true);
            if (step % 25 == 12) {
                // Hand a few boxes to another carrier, or set them down on their own.
                for (std::size_t i = static_cast<std::size_t>(step) % 7; i < boxes.size(); i += 19) {
                    GameObject* to = i % 2 == 0 ? nullptr : carriers[(i + static_cast<std::size_t>(step)) % carriers.size()];
                    if (boxes[i].object != to) boxes[i].object->setParent(to);
                }
            }
        }
        world.physics().step(Time::kFixedDeltaTime);
        PairSet expected = overlapping(boxes);
        ASSERT_EQ(book, expected) << "after step " << step;
        ASSERT_EQ(world.physics().contactCount(), expected.size());
    }
}

TEST(BoundsGrid, CellsFollowTheBoxesMedianSize) {
    BoundsGrid grid;
    std::vector<GridPlace> places(100);
    for (std::uint32_t i = 0; i < places.size(); ++i) {
        float x = static_cast<float>(i) * 300;
        grid.insert(i, {x, 0, x + 100, 100}, places[i]);  // pixels of a canvas room
    }
    ASSERT_TRUE(grid.wantsNewCells());
    grid.reset(grid.cellsFor());
    for (std::uint32_t i = 0; i < places.size(); ++i) {
        float x = static_cast<float>(i) * 300;
        grid.insert(i, {x, 0, x + 100, 100}, places[i]);
    }
    EXPECT_FALSE(grid.wantsNewCells());
    EXPECT_EQ(grid.cellSizeClass(), 7);  // 128 pixels: a box covers at most 2 x 2 cells
    std::vector<std::uint32_t> seen;
    grid.query({250, 50, 350, 60}, [&](std::uint32_t v) { seen.push_back(v); });
    EXPECT_EQ(seen, std::vector<std::uint32_t>{1});
}

// Far more boxes in one cell than its slot holds: the rest live apart from the slot, and must
// come and go as the first ones do.
TEST(BoundsGrid, ACrowdedCellKeepsEveryBoxThroughAddsMovesAndRemovals) {
    BoundsGrid grid;  // cells one unit wide
    constexpr std::uint32_t kBoxes = 40;
    std::vector<GridPlace> places(kBoxes);
    auto inCell = [](std::uint32_t i) {
        float x = 0.01f * static_cast<float>(i);
        return Bounds{x, 0.1f, x + 0.5f, 0.6f};  // all in the cell at (0, 0)
    };
    const Bounds away{10.2f, 10.2f, 10.4f, 10.4f};  // the cell at (10, 10)
    for (std::uint32_t i = 0; i < kBoxes; ++i) grid.insert(i, inCell(i), places[i]);
    std::vector<std::uint32_t> stay, moved;
    for (std::uint32_t i = 0; i < kBoxes; ++i) {
        if (i % 3 == 0) {
            grid.remove(i, places[i]);
        } else if (i % 5 == 0) {
            grid.move(i, away, places[i]);
            moved.push_back(i);
        } else {
            grid.move(i, inCell(i), places[i]);  // moved within its cell: stays filed there
            stay.push_back(i);
        }
    }
    auto seenIn = [&](const Bounds& bounds) {
        std::vector<std::uint32_t> seen;
        grid.query(bounds, [&](std::uint32_t v) { seen.push_back(v); });
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    EXPECT_EQ(seenIn({0.3f, 0.3f, 0.4f, 0.4f}), stay);
    EXPECT_EQ(seenIn(away), moved);
    EXPECT_EQ(grid.count(), stay.size() + moved.size());
    for (std::uint32_t i : moved) grid.move(i, inCell(i), places[i]);  // and back
    std::vector<std::uint32_t> all = stay;
    all.insert(all.end(), moved.begin(), moved.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(seenIn({0.3f, 0.3f, 0.4f, 0.4f}), all);
    EXPECT_TRUE(seenIn(away).empty());
}

}  // namespace
