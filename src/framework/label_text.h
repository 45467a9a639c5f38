// Text on a skinned label. Its accessible name is its entry's name, so what it says is its accessible description,
// whole even where the label shows it shortened; a shortened text is also whole in the label's tool tip.
#pragma once

#include <QLabel>

namespace framework {

// Shows `text`; with an elide mode each line is shortened to the label's width.
void ShowLabelText(QLabel& label, const QString& text, Qt::TextElideMode elide = Qt::ElideNone);

}  // namespace framework
