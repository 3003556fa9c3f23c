// The emblem of the logo routine qxvopl, and the logo defaults.
#pragma once

#include <cstdint>

#include "kernel/state.h"

struct LogoPoint {
  int8_t x, y;  // grid of 52 x 52, y downwards
};
struct LogoStroke {
  int first;  // 1-based index of the first point
  int count;
};

constexpr int kLogoPointCount = 76;
constexpr int kLogoStrokeCount = 8;
// Points 1..4: the frame square; 8..76: the filled shape.
extern const LogoPoint kLogoPoints[kLogoPointCount];
extern const LogoStroke kLogoStrokes[kLogoStrokeCount];

// The logo settings restored at every kelini.
void logo_defaults(GlobalState *st);
