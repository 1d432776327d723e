#pragma once

namespace tv {

// Code page 437 bytes that the screens draw with; the terminal maps them to their glyphs.
inline constexpr char kBoxTopLeft = '\xDA';
inline constexpr char kBoxTopRight = '\xBF';
inline constexpr char kBoxBottomLeft = '\xC0';
inline constexpr char kBoxBottomRight = '\xD9';
inline constexpr char kBoxHorizontal = '\xC4';
inline constexpr char kBoxVertical = '\xB3';
inline constexpr char kBoxCross = '\xC5';
inline constexpr char kBlock254 = '\xFE';

}  // namespace tv
