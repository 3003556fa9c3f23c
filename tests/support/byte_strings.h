// Byte strings for files built on the fly in tests: single bytes and
// little- and big-endian 16- and 32-bit fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

inline std::string bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(char(b));
  return s;
}
inline std::string le16(int v) { return bytes({v & 255, (v >> 8) & 255}); }
inline std::string le32(uint32_t v) { return le16(int(v & 0xffff)) + le16(int(v >> 16)); }
inline std::string be16(int v) { return bytes({(v >> 8) & 255, v & 255}); }
inline std::string be32(uint32_t v) { return be16(int(v >> 16)) + be16(int(v & 0xffff)); }
