// Geometry helpers for games, and the point and rectangle records of the framework. Angles are
// converted with factors based on 3.141592, not on pi: games rely on these exact values.
#ifndef ORRIVANE_MATHQRV_H
#define ORRIVANE_MATHQRV_H

// A point in screen space: one unit is one pixel of the client area, the origin is its
// top-left corner, y grows downward, and z is the depth, visible from -1 (far) to 0 (near).
struct PointQRV
{
    float xCor_m;
    float yCor_m;
    float zCor_m;
};

struct RectangleQRV
{
    PointQRV topLeft_m;
    PointQRV lowerRight_m;
};

// The Fibonacci number of index nth_p in wrapping 32-bit unsigned arithmetic; 0 for nth_p < 1.
double Fibonacci(int nth_p);
double SquareANumber(float num_p);
// Distance in the x-y plane; z takes no part.
double Distance(PointQRV& point1_p, PointQRV& point2_p);
double Distance(const PointQRV& point1_p, const PointQRV& point2_p);
float ConvertRadiansToDegrees(float radians_p);
float ConvertDegreesToRadians(float degrees_p);
// The point at the two points' distance from the origin, in the direction angle_p degrees
// (clockwise on screen). The centre is not added to the result; z is 0.
PointQRV RotateAPoint(float angle_p, PointQRV& pointRotateAround_p, PointQRV& pointToRotate_p);

// Random numbers from the framework's generator, seeded once a run: the same seed gives the same
// numbers in the same order on every platform.
namespace MathQRV
{
// A float in [0, 1), in steps of 2^-24.
float Random();
// An integer from lo_p to hi_p, both included, every one as likely; the two bounds may come in
// either order.
int RandomInt(int lo_p, int hi_p);

// Collisions in the x-y plane; z takes no part. A rectangle covers its top-left corner up to,
// not including, its lower-right one, whichever way round the two corners were given: two
// rectangles that only touch do not overlap, and one with no width or height overlaps nothing.
bool RectanglesOverlap(const RectangleQRV& a_p, const RectangleQRV& b_p);
// Circles that only touch do overlap.
bool CirclesOverlap(const PointQRV& centreA_p, float radiusA_p, const PointQRV& centreB_p,
                    float radiusB_p);
bool PointInRectangle(const PointQRV& point_p, const RectangleQRV& rectangle_p);
// The part the two share, its corners ordered and with the first rectangle's depth; all zero
// when they do not overlap.
RectangleQRV RectangleIntersection(const RectangleQRV& a_p, const RectangleQRV& b_p);
} // namespace MathQRV

#endif
