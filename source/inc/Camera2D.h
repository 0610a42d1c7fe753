// Where both views look from: the world point shown at the middle of the viewport, how many
// pixels a world unit takes there, and how far the picture is turned (degrees, clockwise on
// screen, as sprites turn). It is laid over the views' projection, so moving it costs nothing
// per sprite. The default camera changes nothing: world and screen are the same.
#ifndef ORRIVANE_CAMERA2D_H
#define ORRIVANE_CAMERA2D_H

#include "MathQRV.h"

class Camera2D
{
public:
    Camera2D();

    // False, and nothing changed, for a zoom that is not a finite number above 0 or a centre
    // or angle that is not finite.
    bool Set(const PointQRV& centre_p, float zoom_p, float angleDegrees_p);
    bool IsSet() const;
    // For a viewport of this size; z is left as it is.
    PointQRV WorldToScreen(const PointQRV& world_p, int width_p, int height_p) const;
    PointQRV ScreenToWorld(const PointQRV& screen_p, int width_p, int height_p) const;
    // The camera and its inverse as OpenGL matrices (column by column).
    void Matrix(int width_p, int height_p, float matrix_p[16]) const;
    void InverseMatrix(int width_p, int height_p, float matrix_p[16]) const;

private:
    bool set_m;
    PointQRV centre_m;
    float zoom_m;
    float cos_m;
    float sin_m;
};

#endif
