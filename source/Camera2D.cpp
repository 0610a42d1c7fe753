#include "Camera2D.h"

#include <cmath>

namespace
{
const double degreesToRadians_c = 3.14159265358979323846 / 180.0;

// A 2D affine map x' = a x + b y + tx, y' = d x + e y + ty as OpenGL's column-major matrix.
void Affine(float a_p, float b_p, float tx_p, float d_p, float e_p, float ty_p, float matrix_p[16])
{
    const float matrix_l[16] = {a_p, d_p, 0, 0, b_p, e_p, 0, 0, 0, 0, 1, 0, tx_p, ty_p, 0, 1};
    for (int index_l = 0; index_l < 16; ++index_l)
    {
        matrix_p[index_l] = matrix_l[index_l];
    }
}
} // namespace

Camera2D::Camera2D() : set_m(false), centre_m{0, 0, 0}, zoom_m(1.0f), cos_m(1.0f), sin_m(0.0f) {}

bool Camera2D::Set(const PointQRV& centre_p, float zoom_p, float angleDegrees_p)
{
    if (!std::isfinite(zoom_p) || zoom_p <= 0.0f || !std::isfinite(centre_p.xCor_m) ||
        !std::isfinite(centre_p.yCor_m) || !std::isfinite(angleDegrees_p))
    {
        return false;
    }
    const double radians_l = static_cast<double>(angleDegrees_p) * degreesToRadians_c;
    set_m = true;
    centre_m = centre_p;
    zoom_m = zoom_p;
    cos_m = static_cast<float>(std::cos(radians_l));
    sin_m = static_cast<float>(std::sin(radians_l));
    return true;
}

bool Camera2D::IsSet() const
{
    return set_m;
}

// Centre to the origin, scaled, turned, then to the middle of the viewport.
PointQRV Camera2D::WorldToScreen(const PointQRV& world_p, int width_p, int height_p) const
{
    if (!set_m)
    {
        return world_p;
    }
    const float x_l = zoom_m * (world_p.xCor_m - centre_m.xCor_m);
    const float y_l = zoom_m * (world_p.yCor_m - centre_m.yCor_m);
    return PointQRV{width_p / 2.0f + cos_m * x_l - sin_m * y_l,
                    height_p / 2.0f + sin_m * x_l + cos_m * y_l, world_p.zCor_m};
}

PointQRV Camera2D::ScreenToWorld(const PointQRV& screen_p, int width_p, int height_p) const
{
    if (!set_m)
    {
        return screen_p;
    }
    const float x_l = screen_p.xCor_m - width_p / 2.0f;
    const float y_l = screen_p.yCor_m - height_p / 2.0f;
    return PointQRV{centre_m.xCor_m + (cos_m * x_l + sin_m * y_l) / zoom_m,
                    centre_m.yCor_m + (cos_m * y_l - sin_m * x_l) / zoom_m, screen_p.zCor_m};
}

void Camera2D::Matrix(int width_p, int height_p, float matrix_p[16]) const
{
    const float a_l = zoom_m * cos_m;
    const float d_l = zoom_m * sin_m;
    const float cx_l = centre_m.xCor_m;
    const float cy_l = centre_m.yCor_m;
    Affine(a_l, -d_l, width_p / 2.0f - (a_l * cx_l - d_l * cy_l), d_l, a_l,
           height_p / 2.0f - (d_l * cx_l + a_l * cy_l), matrix_p);
}

void Camera2D::InverseMatrix(int width_p, int height_p, float matrix_p[16]) const
{
    const float a_l = cos_m / zoom_m;
    const float b_l = sin_m / zoom_m;
    const float mx_l = width_p / 2.0f;
    const float my_l = height_p / 2.0f;
    Affine(a_l, b_l, centre_m.xCor_m - (a_l * mx_l + b_l * my_l), -b_l, a_l,
           centre_m.yCor_m - (a_l * my_l - b_l * mx_l), matrix_p);
}
