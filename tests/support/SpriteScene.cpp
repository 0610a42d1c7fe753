/*
 * Builds a scene of textured sprites from a description, hands it to the sprite manager, and
 * predicts what can be checked afterwards: the order of the drawing hooks and how close a point is
 * to a place where rounding may change its pixel. Loading makes the textures first, because
 * sprites refer to them by index, and numbers the sprites from 1. The hooks append their IDs to a
 * list owned by the scene, to be compared with the predicted one. Random scenes are plain
 * descriptions made from a seed, with rare cases mixed in.
 */
#include "SpriteScene.h"

#include "SpriteManager.h"
#include "TestFrames.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

namespace
{
// The middle half of a rectangle, at its depth: where a drawing hook puts its quad.
RectangleQRV MiddleHalf(const RectangleQRV& rectangle_p)
{
    // A rectangle from 0 to 32 loses 8 at each side and becomes 8 to 24.
    float quarterWidth_l = (rectangle_p.lowerRight_m.xCor_m - rectangle_p.topLeft_m.xCor_m) / 4;
    float quarterHeight_l = (rectangle_p.lowerRight_m.yCor_m - rectangle_p.topLeft_m.yCor_m) / 4;
    return RectangleQRV{{rectangle_p.topLeft_m.xCor_m + quarterWidth_l,
                         rectangle_p.topLeft_m.yCor_m + quarterHeight_l,
                         rectangle_p.topLeft_m.zCor_m},
                        {rectangle_p.lowerRight_m.xCor_m - quarterWidth_l,
                         rectangle_p.lowerRight_m.yCor_m - quarterHeight_l, 0.0f}};
}

// Projects the point onto the line and clamps the position to the segment, so that beyond an end
// the distance to that end counts. A segment of length 0 is treated as the point a_p.
double DistanceToSegment(double x_p, double y_p, const double* a_p, const double* b_p)
{
    double dx_l = b_p[0] - a_p[0];
    double dy_l = b_p[1] - a_p[1];
    double length2_l = dx_l * dx_l + dy_l * dy_l;
    double along_l = 0.0;
    if (length2_l > 0.0)
    {
        along_l = std::clamp(((x_p - a_p[0]) * dx_l + (y_p - a_p[1]) * dy_l) / length2_l, 0.0, 1.0);
    }
    return std::hypot(x_p - (a_p[0] + along_l * dx_l), y_p - (a_p[1] + along_l * dy_l));
}

// The quad's edges and, when it shows a texture, the lines between its texels: nearest
// sampling may flip by rounding there as coverage does at the edges.
double DistanceToQuad(double x_p, double y_p, const RectangleQRV& rectangle_p,
                      const SpriteDescription& sprite_p, int columns_p, int rows_p)
{
    // The angle is in degrees about the sprite's centre, which need not be the middle of the
    // rectangle. At 90 degrees a point 1 to the right of the centre goes to 1 further along y.
    const double radians_l = sprite_p.angle * 3.14159265358979323846 / 180.0;
    const double cos_l = std::cos(radians_l);
    const double sin_l = std::sin(radians_l);
    const double cx_l = sprite_p.centre.xCor_m;
    const double cy_l = sprite_p.centre.yCor_m;
    const double x1_l = rectangle_p.topLeft_m.xCor_m;
    const double y1_l = rectangle_p.topLeft_m.yCor_m;
    const double width_l = rectangle_p.lowerRight_m.xCor_m - x1_l;
    const double height_l = rectangle_p.lowerRight_m.yCor_m - y1_l;
    // A point of the rectangle given as fractions of its width and height, after the turn.
    auto turned_l = [&](double across_p, double down_p, double* point_p) {
        double dx_l = x1_l + across_p * width_l - cx_l;
        double dy_l = y1_l + down_p * height_l - cy_l;
        point_p[0] = cx_l + cos_l * dx_l - sin_l * dy_l;
        point_p[1] = cy_l + sin_l * dx_l + cos_l * dy_l;
    };
    double nearest_l = INFINITY;
    double a_l[2];
    double b_l[2];
    // Four columns give five lines, the two outer ones being the edges. A count of 1 leaves just
    // the edges, and 0 would divide by zero.
    for (int i_l = 0; i_l <= columns_p; ++i_l)
    {
        turned_l(double(i_l) / columns_p, 0.0, a_l);
        turned_l(double(i_l) / columns_p, 1.0, b_l);
        nearest_l = std::min(nearest_l, DistanceToSegment(x_p, y_p, a_l, b_l));
    }
    for (int j_l = 0; j_l <= rows_p; ++j_l)
    {
        turned_l(0.0, double(j_l) / rows_p, a_l);
        turned_l(1.0, double(j_l) / rows_p, b_l);
        nearest_l = std::min(nearest_l, DistanceToSegment(x_p, y_p, a_l, b_l));
    }
    return nearest_l;
}
} // namespace

void SceneSprite::Draw()
{
    // Recorded before the check below, so a hook that draws nothing is still counted.
    hookCalls_m->push_back(GetID());
    if (!DrawHookDraws())
    {
        return;
    }
    RectangleQRV quad_l = MiddleHalf(GetSpriteRectangle());
    float z_l = quad_l.topLeft_m.zCor_m;
    // The quad is to show its flat colour, without a texture mixed in.
    glDisable(GL_TEXTURE_2D);
    glColor3ub(hookRed_c, hookGreen_c, hookBlue_c);
    glBegin(GL_QUADS);
    glVertex3f(quad_l.topLeft_m.xCor_m, quad_l.lowerRight_m.yCor_m, z_l);
    glVertex3f(quad_l.lowerRight_m.xCor_m, quad_l.lowerRight_m.yCor_m, z_l);
    glVertex3f(quad_l.lowerRight_m.xCor_m, quad_l.topLeft_m.yCor_m, z_l);
    glVertex3f(quad_l.topLeft_m.xCor_m, quad_l.topLeft_m.yCor_m, z_l);
    glEnd();
    // The current colour persists in OpenGL and would tint whatever is drawn next without a colour
    // of its own.
    glColor3ub(255, 255, 255);
}

void SpriteScene::Load()
{
    for (std::size_t i_l = 0; i_l < description_m.textures.size(); ++i_l)
    {
        const TextureDescription& description_l = description_m.textures[i_l];
        // The name depends on the index alone, so each scene loaded in the same directory
        // overwrites the files of the one before.
        std::string file_l = "scene-texture-" + std::to_string(i_l) + ".png";
        WriteTexturePng(file_l, description_l.width, description_l.height, description_l.texels);
        textures_m.push_back(std::make_unique<TextureQRV>());
        if (!textures_m.back()->LoadTexture(file_l))
        {
            throw std::runtime_error(textures_m.back()->GetLoadError());
        }
    }
    int id_l = 1;
    for (const SpriteDescription& description_l : description_m.sprites)
    {
        // IDs follow the order of the description from 1 on; ExpectedHookCalls() relies on this.
        sprites_m.push_back(std::make_unique<SceneSprite>(id_l++, &hookCalls_m));
        SceneSprite& sprite_l = *sprites_m.back();
        sprite_l.SetSpriteRectangle(description_l.rectangle);
        sprite_l.SetCenterPoint(description_l.centre);
        sprite_l.SetAngle(description_l.angle);
        sprite_l.SetVisible(description_l.visible);
        sprite_l.SetDrawHookDraws(description_l.hookDraws);
        const std::array<float, 4>& color_l = description_l.color;
        // White sprites are left without a call to SetColor, so they keep the colour state they
        // were constructed with.
        if (color_l != std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f})
        {
            sprite_l.SetColor(color_l[0], color_l[1], color_l[2], color_l[3]);
        }
        if (description_l.ownTextureRectangle)
        {
            sprite_l.SetTextureRectangle(description_l.textureRectangle);
        }
        if (description_l.texture >= 0)
        {
            // An index beyond the textures throws here instead of reaching past the vector. The
            // sprite gets a plain pointer; the scene keeps the ownership.
            sprite_l.SetTexture(
                textures_m.at(static_cast<std::size_t>(description_l.texture)).get());
        }
        else if (description_l.texture == unloadedTexture_c)
        {
            sprite_l.SetTexture(&unloaded_m);
        }
        // Straight into the list: a redraw per sprite would only cost time.
        SpriteManager::spriteManager_i()->AddThing(&sprite_l);
    }
}

// Hooks are expected from the last sprite to the first, the hidden ones left out: of three sprites
// with the second hidden, 3 and then 1.
std::vector<int> SpriteScene::ExpectedHookCalls() const
{
    std::vector<int> calls_l;
    // The index is compared before it is lowered, which lets an unsigned counter reach 0 and stop
    // there.
    for (std::size_t i_l = description_m.sprites.size(); i_l-- > 0;)
    {
        if (description_m.sprites[i_l].visible)
        {
            calls_l.push_back(static_cast<int>(i_l) + 1);
        }
    }
    return calls_l;
}

// Takes the nearest line of all visible sprites, even one covered by another sprite. With none
// visible the result is infinity, so no point counts as near an edge.
double SpriteScene::DistanceToAnEdge(double x_p, double y_p) const
{
    double nearest_l = INFINITY;
    for (const SpriteDescription& sprite_l : description_m.sprites)
    {
        if (!sprite_l.visible)
        {
            continue;
        }
        // Without a texture of the scene there are no texel lines, only the outline.
        int columns_l = 1;
        int rows_l = 1;
        if (sprite_l.texture >= 0)
        {
            const TextureDescription& texture_l =
                description_m.textures.at(static_cast<std::size_t>(sprite_l.texture));
            columns_l = texture_l.width;
            rows_l = texture_l.height;
        }
        nearest_l = std::min(
            nearest_l, DistanceToQuad(x_p, y_p, sprite_l.rectangle, sprite_l, columns_l, rows_l));
        // The hook's quad has edges of its own inside the sprite, turned about the same centre,
        // and no texel lines.
        if (sprite_l.hookDraws)
        {
            nearest_l = std::min(nearest_l, DistanceToQuad(x_p, y_p, MiddleHalf(sprite_l.rectangle),
                                                           sprite_l, 1, 1));
        }
    }
    return nearest_l;
}

// The order of the draws from the generator is part of the result: adding, removing or moving one
// changes every sprite after it for the same seed.
SceneDescription SpriteScene::Random(unsigned int seed_p, int count_p, bool rotated_p)
{
    // Opaque, blended (alpha 200, 129) and cut (alpha 0, 128) texels in every texture.
    SceneDescription scene_l;
    const std::uint32_t colours_l[4] = {0xFF4020FF, 0x20C040FF, 0x3060E0FF, 0xE0E020FF};
    for (int t_l = 0; t_l < 4; ++t_l)
    {
        TextureDescription texture_l{4, 4, {}};
        for (int i_l = 0; i_l < 16; ++i_l)
        {
            std::uint32_t rgb_l = colours_l[(t_l + i_l) % 4] & 0xFFFFFF00u;
            const std::uint32_t alphas_l[5] = {0xFF, 0x00, 0xC8, 0x80, 0x81};
            // Steps of 1 to 4 through five alphas reach all of them in each texture, in a
            // different order. Texel 1 of texture 1 takes colour 2 and alpha 2, which makes
            // 0x3060E0C8.
            texture_l.texels.push_back(rgb_l | alphas_l[(i_l * (t_l + 1)) % 5]);
        }
        scene_l.textures.push_back(texture_l);
    }
    std::mt19937 random_l(seed_p);
    // With a size of 32, sprites range from half outside at the left and top to just outside 800 ×
    // 600 at the right and bottom.
    std::uniform_real_distribution<float> x_l(-16.0f, 800.0f);
    std::uniform_real_distribution<float> y_l(-16.0f, 600.0f);
    std::uniform_real_distribution<float> depth_l(-1.0f, 0.0f);
    std::uniform_real_distribution<float> angle_l(0.0f, 360.0f);
    std::uniform_int_distribution<int> percent_l(0, 99);
    std::uniform_int_distribution<int> texture_l(0, 3);
    int textureNow_l = 0;
    for (int i_l = 0; i_l < count_p; ++i_l)
    {
        float x1_l = x_l(random_l);
        float y1_l = y_l(random_l);
        float z_l = depth_l(random_l);
        int depthCase_l = percent_l(random_l);
        // One percent each: 0.5 and -1.5 lie outside the ordinary range of depths, and 0 is its
        // upper end.
        if (depthCase_l < 3)
        {
            z_l = depthCase_l == 0 ? 0.5f : (depthCase_l == 1 ? -1.5f : 0.0f);
        }
        SpriteDescription sprite_l{{{x1_l, y1_l, z_l}, {x1_l + 32.0f, y1_l + 32.0f, 0.0f}},
                                   {x1_l + 16.0f, y1_l + 16.0f, z_l},
                                   0.0f,
                                   0,
                                   true,
                                   false};
        if (rotated_p)
        {
            int angleCase_l = percent_l(random_l);
            // A tenth stay upright and a tenth take multiples of 90: case 11 gives 270, case 12
            // gives 0, case 13 gives 90. The others turn by any angle.
            sprite_l.angle = angleCase_l < 10 ? 0.0f
                                              : (angleCase_l < 20 ? 90.0f * (angleCase_l % 4)
                                                                  : angle_l(random_l));
            // Another tenth turn about their top left corner instead of the middle.
            if (percent_l(random_l) < 10)
            {
                sprite_l.centre = sprite_l.rectangle.topLeft_m;
            }
        }
        // Runs of one texture of varying length, broken at random.
        if (percent_l(random_l) < 40)
        {
            textureNow_l = texture_l(random_l);
        }
        int kind_l = percent_l(random_l);
        // Three in a hundred get no texture and one the unloaded one. textureNow_l is untouched by
        // this, so the run goes on after them.
        sprite_l.texture =
            kind_l < 3 ? noTexture_c : (kind_l < 4 ? unloadedTexture_c : textureNow_l);
        sprite_l.visible = percent_l(random_l) >= 3;
        sprite_l.hookDraws = percent_l(random_l) < 2;
        scene_l.sprites.push_back(sprite_l);
    }
    return scene_l;
}
