/*
 * Small numeric helpers for sequences, angles and points in the plane. Distance builds on
 * SquareANumber, and RotateAPoint on Distance and the degree conversion; z takes no part in
 * either.
 */
#include "MathQRV.h"

#include <cmath>
#include <cstdint>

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
