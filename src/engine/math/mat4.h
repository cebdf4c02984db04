// Transformation matrices. They act on column vectors, so in a product the right-hand matrix is applied first.
//
//   Mat4 toWorld = parentToWorld * Mat4::Compose(position, rotation, scale);
//   Vec3 tip = toWorld.TransformPoint(Vec3::Up());

#pragma once

#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/object/annotations.h"

namespace engine {

/// The identity unless set otherwise.
struct Mat4 {
    NO_SCRIPT Vec4 columns[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static constexpr Mat4 Identity() { return {}; }
    /// Scales, then rotates, then moves.
    static Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 FromTranslation(Vec3 offset);
    static Mat4 FromRotation(Quat rotation);
    static Mat4 FromScale(Vec3 scale);

    // Projections for a viewer who looks along +z. Depth runs from -1 at the near plane to 1 at the far one.
    static Mat4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr Vec4 operator*(Vec4 vector) const {
        return columns[0] * vector.x + columns[1] * vector.y + columns[2] * vector.z + columns[3] * vector.w;
    }
    Mat4 operator*(const Mat4& other) const;
    bool operator==(const Mat4& other) const = default;

    /// For a matrix without perspective; otherwise use `ProjectPoint`.
    constexpr Vec3 TransformPoint(Vec3 point) const { return (*this * Vec4(point, 1)).XYZ(); }
    /// Rotates and scales, but does not move.
    constexpr Vec3 TransformVector(Vec3 vector) const { return (*this * Vec4(vector, 0)).XYZ(); }
    /// With the division by w; zero for a point in the viewer's own plane.
    Vec3 ProjectPoint(Vec3 point) const;

    constexpr Vec3 Translation() const { return columns[3].XYZ(); }
    Quat Rotation() const;
    /// The lengths of the axes; x is negative if the matrix mirrors.
    Vec3 Scale() const;

    float Determinant() const;
    /// All zeros for a matrix that has none.
    Mat4 Inverse() const;
    Mat4 Transposed() const;

    /// The sixteen numbers, column by column.
    NO_SCRIPT const float* Data() const { return &columns[0].x; }

    std::string ToString() const;
};

}  // namespace engine
