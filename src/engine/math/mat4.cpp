/*
 * Builds, multiplies and takes apart 4x4 matrices stored by columns. All builders but Perspective
 * go through Compose, whose first three columns are the scaled axes and whose last is the
 * position; Rotation and Scale read those axes back. Determinants, inverses and transposes are
 * left to glm, which lays out its sixteen floats the same way.
 */
#include "engine/math/mat4.h"

#include <bit>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/object/format.h"

namespace engine {

Mat4 Mat4::Compose(Vec3 position, Quat rotation, Vec3 scale) {
    auto [x, y, z, w] = rotation;
    return {{Vec4(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0) * scale.x,
             Vec4(2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0) * scale.y,
             Vec4(2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0) * scale.z, Vec4(position, 1)}};
}

Mat4 Mat4::FromTranslation(Vec3 offset) {
    return Compose(offset, Quat::Identity(), Vec3::One());
}

Mat4 Mat4::FromRotation(Quat rotation) {
    return Compose(Vec3::Zero(), rotation, Vec3::One());
}

Mat4 Mat4::FromScale(Vec3 scale) {
    return Compose(Vec3::Zero(), Quat::Identity(), scale);
}

Mat4 Mat4::Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
    float zoom = 1 / std::tan(verticalDegrees * Math::RadiansPerDegree / 2);
    float depth = farPlane - nearPlane;
    // The 1 in the third column copies the viewer's z into w, by which ProjectPoint divides. With
    // planes at 1 and 3 the depth terms are 2 and -3, so z = 1 gives -1 / 1 and z = 3 gives 3 / 3.
    return {{{zoom / aspect, 0, 0, 0},
             {0, zoom, 0, 0},
             {0, 0, (farPlane + nearPlane) / depth, 1},
             {0, 0, -2 * farPlane * nearPlane / depth, 0}}};
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    Vec3 scale(2 / (right - left), 2 / (top - bottom), 2 / (farPlane - nearPlane));
    Vec3 center = Vec3(left + right, bottom + top, nearPlane + farPlane) / 2;
    // The offset is scaled too, because Compose moves after scaling: for 0..10 the scale is 0.2
    // and the offset -1, which gives -1..1.
    return Compose(-center * scale, Quat::Identity(), scale);
}

Mat4 Mat4::operator*(const Mat4& other) const {
    return {{*this * other.columns[0], *this * other.columns[1], *this * other.columns[2], *this * other.columns[3]}};
}

Vec3 Mat4::ProjectPoint(Vec3 point) const {
    Vec4 projected = *this * Vec4(point, 1);
    return projected.w == 0 ? Vec3::Zero() : projected.XYZ() / projected.w;
}

Quat Mat4::Rotation() const {
    // Scale drops out because Looking normalises the axes, and mirroring does because it rebuilds
    // x from the other two.
    return Quat::Looking(columns[2].XYZ(), columns[1].XYZ());
}

Vec3 Mat4::Scale() const {
    Vec3 right = columns[0].XYZ(), up = columns[1].XYZ(), forward = columns[2].XYZ();
    return {right.Length() * Math::Sign(Vec3::Dot(right, Vec3::Cross(up, forward))), up.Length(), forward.Length()};
}

float Mat4::Determinant() const {
    return glm::determinant(std::bit_cast<glm::mat4>(*this));
}

Mat4 Mat4::Inverse() const {
    // Subnormal, infinite and NaN determinants are turned away along with zero; a uniform scale of
    // 1e-13 already falls under this, with 1e-39.
    if (!std::isnormal(Determinant())) return {{Vec4(), Vec4(), Vec4(), Vec4()}};
    return std::bit_cast<Mat4>(glm::inverse(std::bit_cast<glm::mat4>(*this)));
}

Mat4 Mat4::Transposed() const {
    return std::bit_cast<Mat4>(glm::transpose(std::bit_cast<glm::mat4>(*this)));
}

std::string Mat4::ToString() const {
    return Format("[{0}, {1}, {2}, {3}]", columns[0], columns[1], columns[2], columns[3]);
}

}  // namespace engine
