#pragma once
// The enumerations that say how a text fits its rectangle.

namespace engine::ui {

// Wrap: lines break at the rectangle's width. Overflow: lines run past it.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines below the rectangle are not shown. Overflow: they are.
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

}  // namespace engine::ui
