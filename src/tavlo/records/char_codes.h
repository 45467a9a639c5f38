// Text as digits, three for each of its bytes, so that it fits into an INI value or onto a command line.
#pragma once

#include <QString>

namespace records {

// The bytes are those of the text rule: the code page where the text fits it, else marked UTF-8.
QString TextToCodes(QStringView text);
// A group that names no byte is read as "?".
QString CodesToText(QStringView codes);
// True for exactly what TextToCodes can make.
bool IsCharCodes(QStringView codes);

}  // namespace records
