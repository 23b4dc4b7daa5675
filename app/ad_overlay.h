// The house-ad SDK's screens for the front ends that draw (desktop, web): the full-screen
// ad with its countdown and close control, and the banner strip. The SDK keeps their state
// as plain data; these functions draw it over the game and route presses on it.
#pragma once

#include "engine/input/input.h"
#include "engine/render/renderer.h"

namespace engine {
class World;
}

// Installs the house-ad SDK from settings, with the close control left to the player.
void InstallPlayerAds(engine::World& world);

// Draws the SDK's overlay and banner (canvas units), when there is one to draw.
void DrawAds(engine::World& world, engine::render::UiPainter& painter);

// A pointer event the ads take: presses on a showing full-screen ad (its close control, or
// the ad itself) and on the visible banner, unless a dialog covers it. Taken events must
// not reach the game.
bool AdsTakePointer(engine::World& world, const engine::PointerEvent& event);
