// Unicode values of the bytes 160..255 of the 8-bit codings (index byte - 160;
// 0 where the coding leaves a byte undefined).
#pragma once

#include <cstdint>

extern const uint16_t kIso2[96];
extern const uint16_t kIso3[96];
extern const uint16_t kIso5[96];
extern const uint16_t kIso7[96];
extern const uint16_t kKoi8[96];
