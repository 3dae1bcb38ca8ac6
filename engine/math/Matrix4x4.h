#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <iosfwd>

namespace Engine {

/// A 4x4 float matrix for transforms and projections, stored column by column as in the engine.
///
/// `mRC` is the entry in row R and column C; `operator[](i)` walks the same storage, so index 4 is m01. Points
/// are columns multiplied on the right (`M * v`), so `A * B` applies B first. Projections map view space, which
/// looks down -z, to OpenGL-style clip space: x, y and z in [-1, 1] after the perspective divide, the near plane
/// at z = -1.
struct Matrix4x4 {
    // Declared column by column: the order is the storage order that `operator[]` and shaders see.
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;  ///< Column 0: the image of the x axis.
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;  ///< Column 1: the image of the y axis.
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;  ///< Column 2: the image of the z axis.
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;  ///< Column 3: the translation.

    static const Matrix4x4 identity;  ///< Ones on the diagonal.
    static const Matrix4x4 zero;      ///< All entries 0.

    /// Construct the identity (a zero matrix would collapse everything it touches).
    constexpr Matrix4x4() = default;
    /// Construct from four columns.
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2, const Vector4& column3)
        : m00(column0.x),
          m10(column0.y),
          m20(column0.z),
          m30(column0.w),
          m01(column1.x),
          m11(column1.y),
          m21(column1.z),
          m31(column1.w),
          m02(column2.x),
          m12(column2.y),
          m22(column2.z),
          m32(column2.w),
          m03(column3.x),
          m13(column3.y),
          m23(column3.z),
          m33(column3.w)
    {
    }

    /// Return the entry at storage `index` (column * 4 + row); throws std::out_of_range outside [0, 15].
    float& operator[](int index);
    /// Return the entry at storage `index` (column * 4 + row); throws std::out_of_range outside [0, 15].
    float operator[](int index) const;
    /// Return the entry in `row` and `column`; throws std::out_of_range outside [0, 3].
    float& operator()(int row, int column);
    /// Return the entry in `row` and `column`; throws std::out_of_range outside [0, 3].
    float operator()(int row, int column) const;

    /// Return column `index`; throws std::out_of_range outside [0, 3].
    [[nodiscard]] Vector4 GetColumn(int index) const;
    /// Return row `index`; throws std::out_of_range outside [0, 3].
    [[nodiscard]] Vector4 GetRow(int index) const;
    /// Set column `index`; throws std::out_of_range outside [0, 3].
    void SetColumn(int index, const Vector4& column);
    /// Set row `index`; throws std::out_of_range outside [0, 3].
    void SetRow(int index, const Vector4& row);

    /// Return the determinant.
    [[nodiscard]] float determinant() const;
    /// Return the inverse, or the zero matrix when this matrix is singular (a zero scale, say).
    [[nodiscard]] Matrix4x4 inverse() const;
    /// Return the transpose.
    [[nodiscard]] Matrix4x4 transpose() const;

    /// Return `point` transformed with the full matrix and divided by the resulting w: the one to use with
    /// projections. A point that lands on w = 0 (the camera plane of a perspective) comes out infinite.
    [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const;
    /// Return `point` transformed by an affine matrix (rotation, scale, translation; the last row is ignored).
    [[nodiscard]] Vector3 MultiplyPoint3x4(const Vector3& point) const;
    /// Return `vector` transformed without translation: for directions and offsets.
    [[nodiscard]] Vector3 MultiplyVector(const Vector3& vector) const;

    /// Return the matrix that scales by `scale`, then rotates by `rotation`, then moves by `position`.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    /// Return a perspective projection.
    ///
    /// @param fov Vertical field of view in degrees.
    /// @param aspect Width divided by height.
    /// @param zNear Distance to the near plane, positive.
    /// @param zFar Distance to the far plane, beyond `zNear`.
    /// @return The projection, or the identity when it would be degenerate: fov outside (0, 180), aspect 0 or
    ///         zNear == zFar.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    /// Return an orthographic projection of the box [left, right] x [bottom, top] between the distances
    /// `zNear` and `zFar`; the identity when any of the three ranges is empty.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

/// Return the product: the transform that applies `rhs` first, then `lhs`.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
/// Return `vector` transformed by `matrix`, with no divide.
Vector4 operator*(const Matrix4x4& matrix, const Vector4& vector);
/// Return whether every column is equal with the tolerance of Vector4's `==`.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

/// Write the matrix as four lines of tab-separated rows with five decimals, for logs and test messages.
std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace Engine
