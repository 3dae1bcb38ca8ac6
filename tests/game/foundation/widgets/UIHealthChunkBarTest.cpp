/*
 * Builds a bar of three image chunks and takes health from it one chunk at a time, reading the
 * result from the image colours and the bar's counters. The colours and chunks are assigned before
 * the first frames run, after which each chunk must show the full colour.
 */
#include "game/foundation/widgets/UIHealthChunkBar.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Color;

TEST(UIHealthChunkBarTest, ChunksEmptyFromTheLastAndTheBarStopsWhenAllAreEmpty)
{
    Engine::TestEngine engine;
    Engine::GameObject& bar = engine.CreateObject("Bar");
    Game::UIHealthChunkBar& health = bar.AddComponent<Game::UIHealthChunkBar>();
    health.healthBarColorFull = Color::green;
    health.healthBarColorEmpty = Color::red;
    std::vector<Engine::Image*> chunks;
    for (int i = 0; i < 3; ++i) {
        Engine::Image& chunk = bar.CreateChild("Chunk").AddComponent<Engine::Image>();
        chunks.push_back(&chunk);
        health.healthBarChunks.emplace_back(chunk);
    }
    engine.StepFrames(2);
    for (const Engine::Image* chunk : chunks)
        EXPECT_EQ(chunk->color, Color::green);

    health.TakeHealthChunk();
    EXPECT_EQ(chunks[2]->color, Color::red);
    EXPECT_EQ(chunks[1]->color, Color::green);
    EXPECT_EQ(health.remainingChunks(), 2);
    // Two chunks are left, so the third of these calls meets an empty bar: the count must stay at
    // 0 and `currentChunk` at 3.
    for (int i = 0; i < 3; ++i)
        health.TakeHealthChunk();
    for (const Engine::Image* chunk : chunks)
        EXPECT_EQ(chunk->color, Color::red);
    EXPECT_EQ(health.remainingChunks(), 0);
    EXPECT_EQ(health.currentChunk, 3);
}

}  // namespace
