#include "MathQRV.h"

#include "RandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

double Fibonacci(int nth_p)
{
    if (nth_p == 0)
    {
        return 0.0;
    }
    if (nth_p == 1)
    {
        return 1.0;
    }
    std::uint32_t a_l = 0;
    std::uint32_t b_l = 1;
    std::uint32_t result_l = 0;
    // A wider counter, so that the last step of Fibonacci(INT_MAX) does not overflow it.
    for (std::int64_t count_l = 2; count_l <= nth_p; ++count_l)
    {
        // Unsigned addition wraps at 2^32: Fibonacci(47) is still exact at 2971215073, while 48
        // gives 512559680. A negative argument never enters the loop and returns 0.
        result_l = a_l + b_l;
        a_l = b_l;
        b_l = result_l;
    }
    return static_cast<double>(result_l);
}

double SquareANumber(float num_p)
{
    // Widened before multiplying, so the product is exact: two 24-bit significands need at most 48
    // of a double's 53 bits.
    return static_cast<double>(num_p) * static_cast<double>(num_p);
}

double Distance(PointQRV& point1_p, PointQRV& point2_p)
{
    // Squaring drops the sign, so the points may come in either order: differences of 3 and 4 give
    // 5.
    float xCalc_l = static_cast<float>(SquareANumber(point2_p.xCor_m - point1_p.xCor_m));
    float yCalc_l = static_cast<float>(SquareANumber(point2_p.yCor_m - point1_p.yCor_m));
    return std::sqrt(static_cast<double>(xCalc_l + yCalc_l));
}

double Distance(const PointQRV& point1_p, const PointQRV& point2_p)
{
    PointQRV first_l = point1_p;
    PointQRV second_l = point2_p;
    return Distance(first_l, second_l);
}

float ConvertRadiansToDegrees(float radians_p)
{
    return static_cast<float>(radians_p * 57.29579143313326);
}

float ConvertDegreesToRadians(float degrees_p)
{
    return static_cast<float>(degrees_p * 0.01745328888888889);
}

PointQRV RotateAPoint(float angle_p, PointQRV& pointRotateAround_p, PointQRV& pointToRotate_p)
{
    float radians_l = ConvertDegreesToRadians(angle_p);
    double distance_l = Distance(pointRotateAround_p, pointToRotate_p);
    PointQRV result_l{};
    result_l.xCor_m = static_cast<float>(distance_l * std::cos(static_cast<double>(radians_l)));
    result_l.yCor_m = static_cast<float>(distance_l * std::sin(static_cast<double>(radians_l)));
    result_l.zCor_m = 0.0f;
    return result_l;
}

float MathQRV::Random()
{
    return static_cast<float>(RandomGenerator::Next() >> 40) * (1.0f / 16777216.0f);
}

// Multiplying a 32-bit draw by the range's size and keeping the upper half spreads it evenly
// once the draws that would favour some results are refused (Lemire's method).
int MathQRV::RandomInt(int lo_p, int hi_p)
{
    if (lo_p > hi_p)
    {
        std::swap(lo_p, hi_p);
    }
    const std::uint64_t range_l =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(hi_p) - lo_p) + 1;
    std::uint64_t scaled_l = (RandomGenerator::Next() >> 32) * range_l;
    if (range_l < (std::uint64_t(1) << 32))
    {
        const std::uint32_t refused_l =
            static_cast<std::uint32_t>((std::uint64_t(1) << 32) % range_l);
        while (static_cast<std::uint32_t>(scaled_l) < refused_l)
        {
            scaled_l = (RandomGenerator::Next() >> 32) * range_l;
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(lo_p) +
                            static_cast<std::int64_t>(scaled_l >> 32));
}

namespace
{
// The rectangle with its corners ordered: top-left the smaller x and y.
RectangleQRV Ordered(const RectangleQRV& rectangle_p)
{
    RectangleQRV ordered_l = rectangle_p;
    ordered_l.topLeft_m.xCor_m =
        std::min(rectangle_p.topLeft_m.xCor_m, rectangle_p.lowerRight_m.xCor_m);
    ordered_l.topLeft_m.yCor_m =
        std::min(rectangle_p.topLeft_m.yCor_m, rectangle_p.lowerRight_m.yCor_m);
    ordered_l.lowerRight_m.xCor_m =
        std::max(rectangle_p.topLeft_m.xCor_m, rectangle_p.lowerRight_m.xCor_m);
    ordered_l.lowerRight_m.yCor_m =
        std::max(rectangle_p.topLeft_m.yCor_m, rectangle_p.lowerRight_m.yCor_m);
    return ordered_l;
}
} // namespace

bool MathQRV::RectanglesOverlap(const RectangleQRV& a_p, const RectangleQRV& b_p)
{
    RectangleQRV a_l = Ordered(a_p);
    RectangleQRV b_l = Ordered(b_p);
    // The largest left below the smallest right, so an empty rectangle overlaps nothing.
    return std::max(a_l.topLeft_m.xCor_m, b_l.topLeft_m.xCor_m) <
               std::min(a_l.lowerRight_m.xCor_m, b_l.lowerRight_m.xCor_m) &&
           std::max(a_l.topLeft_m.yCor_m, b_l.topLeft_m.yCor_m) <
               std::min(a_l.lowerRight_m.yCor_m, b_l.lowerRight_m.yCor_m);
}

// Compared squared, in double, so no square root is taken and large coordinates keep their
// precision.
bool MathQRV::CirclesOverlap(const PointQRV& centreA_p, float radiusA_p, const PointQRV& centreB_p,
                             float radiusB_p)
{
    double x_l = static_cast<double>(centreB_p.xCor_m) - centreA_p.xCor_m;
    double y_l = static_cast<double>(centreB_p.yCor_m) - centreA_p.yCor_m;
    double reach_l = static_cast<double>(radiusA_p) + radiusB_p;
    return reach_l >= 0.0 && x_l * x_l + y_l * y_l <= reach_l * reach_l;
}

bool MathQRV::PointInRectangle(const PointQRV& point_p, const RectangleQRV& rectangle_p)
{
    RectangleQRV r_l = Ordered(rectangle_p);
    return point_p.xCor_m >= r_l.topLeft_m.xCor_m && point_p.xCor_m < r_l.lowerRight_m.xCor_m &&
           point_p.yCor_m >= r_l.topLeft_m.yCor_m && point_p.yCor_m < r_l.lowerRight_m.yCor_m;
}

RectangleQRV MathQRV::RectangleIntersection(const RectangleQRV& a_p, const RectangleQRV& b_p)
{
    if (!RectanglesOverlap(a_p, b_p))
    {
        return RectangleQRV{};
    }
    RectangleQRV a_l = Ordered(a_p);
    RectangleQRV b_l = Ordered(b_p);
    RectangleQRV shared_l = a_l;
    shared_l.topLeft_m.xCor_m = std::max(a_l.topLeft_m.xCor_m, b_l.topLeft_m.xCor_m);
    shared_l.topLeft_m.yCor_m = std::max(a_l.topLeft_m.yCor_m, b_l.topLeft_m.yCor_m);
    shared_l.lowerRight_m.xCor_m = std::min(a_l.lowerRight_m.xCor_m, b_l.lowerRight_m.xCor_m);
    shared_l.lowerRight_m.yCor_m = std::min(a_l.lowerRight_m.yCor_m, b_l.lowerRight_m.yCor_m);
    return shared_l;
}
