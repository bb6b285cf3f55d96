#pragma once
// Where the AFM sensitivity window's controls stand, in twips.
#include "editors/element/AfmSensitivity.h"
#include "editors/shared/EditorGrid.h"

namespace corvane {

// Layout in twips. The window is 6105 x 2895; the cells 615 x 315, OP1's
// column at 2055 and each further operator 600 to the right, rows at 450,
// 750, 1050, 1350 and 1650.
inline constexpr TwipsRect AfmSensitivityForm{0, 0, 6105, 2895};
TwipsRect AfmSensitivityCellRect(int cell);
TwipsRect AfmSensitivityCaptionRect(int row);                                // Label1(row)
inline constexpr TwipsRect AfmSensitivityHeadingRect{2055, 150, 3855, 255};  // Label2
inline constexpr TwipsRect AfmSensitivityResetRect{240, 2175, 975, 375};     // Command1
inline constexpr const char* AfmSensitivityTag = "23";

}  // namespace corvane
