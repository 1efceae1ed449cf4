#pragma once

// The title strip moves its window only near its top edge and only in the normal state.
inline constexpr int TitleDragLimit = 28;

inline bool TitleDragAllowed(int pointerY, bool maximised)
{
    return pointerY <= TitleDragLimit && !maximised;
}
