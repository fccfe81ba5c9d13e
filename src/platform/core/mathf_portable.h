#pragma once
// Transcendental functions that give the same bits on every build. The C libraries of the desktop
// and of the browser round sinf, powf and the rest differently in the last place, which is enough
// for a seeded fight to end elsewhere after a few hundred steps. These use only IEEE basic
// operations (exactly rounded everywhere) on doubles, so their float results agree everywhere and
// are within an ulp of the true value. The simulation path (physics and the code that moves
// bodies) calls these rather than <cmath>.

namespace klonkaro::mathf {

float Sin(float radians);
float Cos(float radians);
float Tan(float radians);
float Asin(float v);  // v clamped to -1..1
float Acos(float v);  // v clamped to -1..1
float Atan(float v);
float Atan2(float y, float x);
float Exp(float v);
float Log(float v);
float Pow(float base, float exponent);

}  // namespace klonkaro::mathf
