#pragma once
// Forced in (-include) wherever the physics library is compiled or its headers are: its calls to
// the C library's transcendental functions become calls to the portable ones of mathf_portable.h,
// which round alike on every build (the desktop's and the browser's C libraries do not). The C
// headers come first under their own names, so the renaming touches calls only.

#include <math.h>

#ifdef __cplusplus
#include <cmath>
extern "C" {
#endif
float klonkaro_sinf(float x);
float klonkaro_cosf(float x);
float klonkaro_tanf(float x);
float klonkaro_asinf(float x);
float klonkaro_acosf(float x);
float klonkaro_atanf(float x);
float klonkaro_atan2f(float y, float x);
float klonkaro_expf(float x);
float klonkaro_logf(float x);
float klonkaro_powf(float x, float y);
#ifdef __cplusplus
}
#endif

#define sinf klonkaro_sinf
#define cosf klonkaro_cosf
#define tanf klonkaro_tanf
#define asinf klonkaro_asinf
#define acosf klonkaro_acosf
#define atanf klonkaro_atanf
#define atan2f klonkaro_atan2f
#define expf klonkaro_expf
#define logf klonkaro_logf
#define powf klonkaro_powf
