// A scene of sprites described as data, made real inside a running game: textures written and
// loaded, sprites created and put in the sprite manager's list without a redraw. Used to draw
// the same scene through different views.
#ifndef ORRIVANE_TESTS_SPRITESCENE_H
#define ORRIVANE_TESTS_SPRITESCENE_H

#include "MathQRV.h"
#include "Sprite.h"
#include "TextureQRV.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct TextureDescription
{
    int width;
    int height;
    // RGBA, row by row from the top.
    std::vector<std::uint32_t> texels;
};

// Which texture a sprite shows: an index into the scene's textures, or one of these.
const int noTexture_c = -1;
const int unloadedTexture_c = -2;

struct SpriteDescription
{
    RectangleQRV rectangle;
    PointQRV centre;
    float angle;
    int texture;
    bool visible;
    // The hook draws a magenta quad over the middle of its sprite.
    bool hookDraws;
    // The sprite's colour, and its own part of the texture when it has one.
    std::array<float, 4> color = {1.0f, 1.0f, 1.0f, 1.0f};
    bool ownTextureRectangle = false;
    RectangleQRV textureRectangle = {};
};

struct SceneDescription
{
    std::vector<TextureDescription> textures;
    // In the order of initialisation: the last one is drawn first.
    std::vector<SpriteDescription> sprites;
};

const std::uint8_t hookRed_c = 255;
const std::uint8_t hookGreen_c = 0;
const std::uint8_t hookBlue_c = 255;

// A sprite of the scene: its hook records its identifier and, if declared, draws.
class SceneSprite final : public Sprite
{
public:
    SceneSprite(int id_p, std::vector<int>* hookCalls_p) : Sprite(id_p), hookCalls_m(hookCalls_p) {}
    void Draw() override;

private:
    std::vector<int>* hookCalls_m;
};

class SpriteScene
{
public:
    explicit SpriteScene(const SceneDescription& description_p) : description_m(description_p) {}

    // Needs the rendering context: run it from the Initialize hook.
    void Load();
    // The sprite of this identifier (1 for the first of the description), once loaded.
    SceneSprite* Sprite(int id_p) { return sprites_m.at(static_cast<std::size_t>(id_p - 1)).get(); }
    // The identifiers of the hooks called, in call order.
    std::vector<int>& HookCalls() { return hookCalls_m; }
    // The identifiers a redraw must call the hooks of, in list order.
    std::vector<int> ExpectedHookCalls() const;
    // The distance from a point on the screen to the nearest edge of any quad drawn, sprites
    // and hook quads alike, as they lie after their turn; the lines between the texels a
    // sprite shows (the whole image) count as edges too.
    double DistanceToAnEdge(double x_p, double y_p) const;

    // A reproducible scene of many 32 × 32 sprites at mixed depths over several textures with
    // transparent texels; rotated or not.
    static SceneDescription Random(unsigned int seed_p, int count_p, bool rotated_p);

private:
    SceneDescription description_m;
    std::vector<std::unique_ptr<TextureQRV>> textures_m;
    TextureQRV unloaded_m;
    std::vector<std::unique_ptr<SceneSprite>> sprites_m;
    std::vector<int> hookCalls_m;
};

#endif
