#pragma once
// Spokeline maths: plain structs in the classic engine's shape, for a left-handed world
// (+X right, +Y up, +Z forward; metres, seconds, degrees).
//
//   Mathf           scalar helpers: Clamp, Lerp, LerpAngle, DeltaAngle, MoveTowards, SmoothDamp,
//                   Repeat, PingPong, Sign, Approximately, Round (halves to even), RoundToInt
//   Vector2         2D points and directions (UI, touches)
//   Vector3         points and directions: Dot, Cross, Angle, SignedAngle, Project, Lerp, ...
//   Vector4         homogeneous points, packed values
//   Quaternion      rotations: Euler (Z, then X, then Y), eulerAngles in [0, 360), AngleAxis,
//                   FromToRotation, LookRotation, Slerp, RotateTowards; q1 * q2 applies q2 first
//   Matrix4x4       column-major 4x4: TRS, inverse, View, Perspective and Ortho (left-handed view,
//                   OpenGL clip space)
//   AnimationCurve  keyed values with Hermite tangents (Keyframe), clamped outside the keys
//   FloatText       formatFloat (shortest round-trip text), roundToTenths (halves to even)
//   Color           linear RGBA in [0, 1]
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/FloatText.h"
#include "platform/engine/math/Color.h"
