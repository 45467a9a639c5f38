// The forms in which a number or a switch is read from the text of a skin, the settings store or a record. What cannot
// be converted comes back empty.
#pragma once

#include <QStringView>
#include <optional>

namespace platform {

// "True" or "False" in any letter case, or a number.
std::optional<bool> ParseSwitch(QStringView text);
std::optional<double> ParseDecimal(QStringView text);
std::optional<int> ParseWholeNumber(QStringView text);

// Blanks are ignored wherever they stand, "&H" and "&O" introduce other bases, and no number counts as 0.
double LeadingNumber(QStringView text);
int LeadingWholeNumber(QStringView text);

// Halves go to the even neighbour.
int RoundToWhole(double number);

}  // namespace platform
