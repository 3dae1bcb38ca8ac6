/*
 * Implements 4x4 transform arithmetic: checked element access, inversion, point transforms, and
 * the builders for placement and projection matrices. Access by index goes through a bounds check
 * and then the kEntries table, and the row and column methods, the matrix product and the text
 * output build on it; the determinant, the inverse and the point transforms read the fields
 * directly. Bad indices throw, whereas degenerate values return a fixed matrix: zero from the
 * inverse, identity from the projections. No state is shared beyond constants.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/Mathf.h"
#include "engine/math/internal/MathText.h"

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// The entries in storage order, so that indexing never does arithmetic on member addresses.
constexpr float Matrix4x4::*kEntries[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,  //
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,  //
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,  //
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

int CheckedIndex(int index)
{
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return index;
}

// Maps a row and column to a slot of kEntries: row 1, column 2 gives 2 * 4 + 1 = 9, which is m12.
int CheckedIndex(int row, int column)
{
    // Both are tested before they are combined, since row 4, column 0 would otherwise become index
    // 4 and silently select m01.
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid matrix index!");
    return column * 4 + row;
}

void CheckLine(int index)
{
    if (index < 0 || index > 3) throw std::out_of_range("Invalid column or row index!");
}

}  // namespace

float& Matrix4x4::operator[](int index)
{
    return this->*kEntries[CheckedIndex(index)];
}

float Matrix4x4::operator[](int index) const
{
    return this->*kEntries[CheckedIndex(index)];
}

float& Matrix4x4::operator()(int row, int column)
{
    return this->*kEntries[CheckedIndex(row, column)];
}

float Matrix4x4::operator()(int row, int column) const
{
    return this->*kEntries[CheckedIndex(row, column)];
}

Vector4 Matrix4x4::GetColumn(int index) const
{
    CheckLine(index);
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const
{
    CheckLine(index);
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column)
{
    CheckLine(index);
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row)
{
    CheckLine(index);
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = row[column];
}

float Matrix4x4::determinant() const
{
    // Laplace expansion along the first row, with the 2x2 minors of the lower two rows shared.
    const float s0 = m20 * m31 - m21 * m30;
    const float s1 = m20 * m32 - m22 * m30;
    const float s2 = m20 * m33 - m23 * m30;
    const float s3 = m21 * m32 - m22 * m31;
    const float s4 = m21 * m33 - m23 * m31;
    const float s5 = m22 * m33 - m23 * m32;
    // Each bracket is a 3x3 minor expanded along the second row. For a diagonal of 2, 3, 4, 1 only
    // s5 = 4 is nonzero, leaving 2 * (3 * 4) = 24.
    return m00 * (m11 * s5 - m12 * s4 + m13 * s3) - m01 * (m10 * s5 - m12 * s2 + m13 * s1) +
           m02 * (m10 * s4 - m11 * s2 + m13 * s0) - m03 * (m10 * s3 - m11 * s1 + m12 * s0);
}

Matrix4x4 Matrix4x4::inverse() const
{
    // The adjugate divided by the determinant, from the 2x2 minors of the upper and the lower two rows.
    const float a0 = m00 * m11 - m01 * m10;
    const float a1 = m00 * m12 - m02 * m10;
    const float a2 = m00 * m13 - m03 * m10;
    const float a3 = m01 * m12 - m02 * m11;
    const float a4 = m01 * m13 - m03 * m11;
    const float a5 = m02 * m13 - m03 * m12;
    const float b0 = m20 * m31 - m21 * m30;
    const float b1 = m20 * m32 - m22 * m30;
    const float b2 = m20 * m33 - m23 * m30;
    const float b3 = m21 * m32 - m22 * m31;
    const float b4 = m21 * m33 - m23 * m31;
    const float b5 = m22 * m33 - m23 * m32;
    // Each upper minor is paired with the lower minor of the two remaining columns: a0 uses
    // columns 0 and 1, b5 columns 2 and 3.
    const float det = a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0;
    // The test is for exactly zero because small determinants can be valid: a uniform scale of
    // 0.001 gives about 1e-9 and still inverts. NaN entries and overflow also end here.
    if (det == 0.0f || !std::isfinite(det)) return zero;
    const float k = 1.0f / det;

    Matrix4x4 r;
    r.m00 = (m11 * b5 - m12 * b4 + m13 * b3) * k;
    r.m01 = (-m01 * b5 + m02 * b4 - m03 * b3) * k;
    // The first two columns of the result combine upper-row entries with the b minors; the last
    // two combine lower-row entries with the a minors.
    r.m02 = (m31 * a5 - m32 * a4 + m33 * a3) * k;
    r.m03 = (-m21 * a5 + m22 * a4 - m23 * a3) * k;
    r.m10 = (-m10 * b5 + m12 * b2 - m13 * b1) * k;
    r.m11 = (m00 * b5 - m02 * b2 + m03 * b1) * k;
    r.m12 = (-m30 * a5 + m32 * a2 - m33 * a1) * k;
    r.m13 = (m20 * a5 - m22 * a2 + m23 * a1) * k;
    r.m20 = (m10 * b4 - m11 * b2 + m13 * b0) * k;
    r.m21 = (-m00 * b4 + m01 * b2 - m03 * b0) * k;
    r.m22 = (m30 * a4 - m31 * a2 + m33 * a0) * k;
    r.m23 = (-m20 * a4 + m21 * a2 - m23 * a0) * k;
    r.m30 = (-m10 * b3 + m11 * b1 - m12 * b0) * k;
    r.m31 = (m00 * b3 - m01 * b1 + m02 * b0) * k;
    r.m32 = (-m30 * a3 + m31 * a1 - m32 * a0) * k;
    r.m33 = (m20 * a3 - m21 * a1 + m22 * a0) * k;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const
{
    // Rows are passed where the constructor expects columns, and that swap is the whole
    // transposition.
    return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const
{
    const float x = m00 * point.x + m01 * point.y + m02 * point.z + m03;
    const float y = m10 * point.x + m11 * point.y + m12 * point.z + m13;
    const float z = m20 * point.x + m21 * point.y + m22 * point.z + m23;
    // After a Perspective matrix the divisor is -z, so a point at z = -5 has its sums scaled by
    // 0.2.
    const float w = 1.0f / (m30 * point.x + m31 * point.y + m32 * point.z + m33);
    return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const
{
    return {m00 * point.x + m01 * point.y + m02 * point.z + m03, m10 * point.x + m11 * point.y + m12 * point.z + m13,
            m20 * point.x + m21 * point.y + m22 * point.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& vector) const
{
    // Column 3 is left out, so translation has no effect; the result is not renormalized, so scale
    // still changes its length.
    return {m00 * vector.x + m01 * vector.y + m02 * vector.z, m10 * vector.x + m11 * vector.y + m12 * vector.z,
            m20 * vector.x + m21 * vector.y + m22 * vector.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    // The rotation's columns are the images of the axes; scaling first stretches each column by its axis' scale.
    const Vector3 right = rotation * Vector3::right * scale.x;
    const Vector3 up = rotation * Vector3::up * scale.y;
    const Vector3 forward = rotation * Vector3::forward * scale.z;
    // The w values make the last row 0, 0, 0, 1, as MultiplyPoint3x4 assumes. Position is not
    // scaled: with scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands on x =
    // 7.
    return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar)
{
    // The negated range also catches a NaN fov, for which both comparisons are false.
    if (!(fov > 0.0f && fov < 180.0f) || aspect == 0.0f || zNear == zFar) return identity;
    const float focal = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    const float depth = 1.0f / (zNear - zFar);
    // Starting from zero matters: the default identity would leave m33 at 1 and add 1 to every w.
    Matrix4x4 m = zero;
    m.m00 = focal / aspect;
    m.m11 = focal;
    // With zNear 1 and zFar 3, depth is -0.5, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1,
    // and z = -3 gives 3 / 3 = 1.
    m.m22 = (zFar + zNear) * depth;
    m.m23 = 2.0f * zFar * zNear * depth;
    m.m32 = -1.0f;  // w = -z: distance in front of the camera
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    if (left == right || bottom == top || zNear == zFar) return identity;
    // Here the identity start is needed, as its last row keeps w at 1.
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    // The offsets centre the box: left 0 and right 10 give m00 = 0.2 and m03 = -1, so x = 0 maps
    // to -1 and x = 10 to 1.
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs)
{
    Matrix4x4 product = Matrix4x4::zero;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += lhs(row, k) * rhs(k, column);
            product(row, column) = sum;
        }
    }
    return product;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v)
{
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int column = 0; column < 4; ++column) {
        if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix)
{
    // Collected first so the stream receives a single insertion, and a field width set on it pads
    // the whole block.
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (column > 0) text += '\t';
            text += internal::FormatFixed(matrix(row, column), 5);
        }
        text += '\n';
    }
    out << text;
    return out;
}

}  // namespace Engine
